/*
 * Builds the paper editor's window and keeps its lists, field pages and preview in step with a
 * private copy of the caller's papers. The paper index and the block index drive the rest:
 * SelectPaper refills the block list, which goes through SelectBlock to load the pages, and
 * SavePages carries field values back into the current paper and block. While m_bBusy is set, the
 * list and page handlers ignore changes the code itself makes. Menu bar, popups and keys meet in
 * OnCommand, and accept saves the pages before it swaps the copy into the caller's set.
 */
#include "paper/KemEditer.h"

#include "common/ProfileHelper.h"
#include "common/PopupMenu.h"
#include "common/TimeLog.h"
#include "paper/KemEditerMenus.h"
#include "paper/PaperInfo.h"
#include "paper/PaperPreview.h"
#include "paper/PolyPaper.h"
#include "paper/PropMultiLine.h"
#include "paper/PropPaper.h"
#include "paper/PropParts.h"
#include "paper/PropSpace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The leading space sorts this entry ahead of ordinary maker and use names, so it normally stands
// first, where selectEntry lands when it finds no match.
const QString kAllShown = QStringLiteral(" 全て表示");
const QString kPaperSection = QStringLiteral("Paper");

CKemEditer::SubDialogRunner& subDialogRunner()
{
    // Created on first use and shared by every editor and caller of RunPaperSubDialog; it starts
    // empty, which means a plain exec().
    static CKemEditer::SubDialogRunner runner;
    return runner;
}

QString Mm(double value)
{
    // %g drops trailing zeros and keeps six significant digits: 50.0 gives "50mm", and a
    // single-precision 25.4, held as 25.3999996, still gives "25.4mm".
    return QString::asprintf("%gmm", value);
}

QTreeWidget* makeList(const QString& id, const QStringList& columns, int firstWidth, int otherWidth)
{
    // Made without a parent; the layout it is added to hands it to the panel, which then owns it.
    auto* list = new QTreeWidget;
    list->setObjectName(id);
    list->setRootIsDecorated(false);
    // Several rows can be selected while one is current, so selectedBlocks and selectedPapers read
    // the selection and not just the current index.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAllColumnsShowFocus(true);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setHeaderLabels(columns);
    list->setColumnWidth(0, firstWidth);
    for (int c = 1; c < columns.size(); ++c)
        list->setColumnWidth(c, otherWidth);
    return list;
}

// The entry of that text, else the first one.
void selectEntry(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(std::max(0, int(combo->findText(text))));
}

}  // namespace

// The runner stays installed until it is replaced; passing an empty one brings back exec().
void CKemEditer::SetSubDialogRunner(SubDialogRunner runner)
{
    subDialogRunner() = std::move(runner);
}

int RunPaperSubDialog(QDialog& dialog)
{
    return subDialogRunner() ? subDialogRunner()(dialog) : dialog.exec();
}

CKemEditer::CKemEditer(CPaperSet* set, const QString& selectName, QWidget* parent)
    : QDialog(parent), m_target(set), m_selectName(selectName)
{
    setWindowTitle(QStringLiteral("用紙エディタ"));
    setObjectName(QStringLiteral("226"));
    // Read before buildControls, which sets the check box from this value.
    m_bRealtime = CProfileHelper::GetProfileInt(kPaperSection, QStringLiteral("RealtimeUpdate"), 1) != 0;
    // A null set is allowed and leaves the editor with no papers.
    if (set)
        for (const CPolyPaper* paper : *set)
            m_set.Add(paper->ExactCopy());
    buildControls();
    // Filling the combos and the list emits change signals; without the guard the handlers would
    // select and save before a current paper has been chosen.
    m_bBusy = true;
    // The filter boxes are still empty here, and fillPaperList takes an empty filter text as no
    // filter, so every paper is listed.
    fillPaperList();
    fillFilters();
    m_bBusy = false;
    const int found = findPaper(selectName);
    // The fallback 0 is the first paper of the set, not the top row, because the rows are sorted
    // by name. In an empty set SelectPaper turns 0 into -1.
    SelectPaper(found >= 0 ? found : 0);
    // Set again here because fillBlockList sets it only when the paper has a block.
    m_bBlockListLast = true;
    WriteLog(QStringLiteral("CKemEditer::OnInitDialog Exit"));
}

CKemEditer::~CKemEditer()
{
    // The pages must not point into papers that go with the set.
    for (CPaperFieldPage* page : pages())
        page->blockSignals(true);
    // The pages are child widgets, deleted by the base class after the member m_set is gone, so
    // they have to drop their pointers now.
    detachPages();
    // Written on every way out, after Cancel as well as after OK.
    CProfileHelper::WriteProfileInt(kPaperSection, QStringLiteral("RealtimeUpdate"), m_bRealtime ? 1 : 0);
}

bool CKemEditer::Run(CPaperSet* set, QString& paperName, QWidget* parent, StatusPrompt prompt)
{
    CKemEditer editor(set, paperName, parent);
    editor.SetStatusPrompt(std::move(prompt));
    const bool ok = editor.exec() == QDialog::Accepted;
    if (ok)
        paperName = editor.CurrentPaperName();
    return ok;
}

// ---- building ---------------------------------------------------------------------------------------

void CKemEditer::buildControls()
{
    auto* top = new QHBoxLayout(this);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("228"));
    KemEditerMenus::FillMenuBar(*m_menuBar);
    // Entries are enabled or greyed each time a popup opens, so they follow the current paper
    // without updates elsewhere.
    for (QAction* popup : m_menuBar->actions())
        connect(popup->menu(), &QMenu::aboutToShow, this, [this, popup] { updateMenu(popup->menu()); });
    // The menu bar reports the actions of all its popups, so one connection serves them all; the
    // command number travels in the action's data.
    connect(m_menuBar, &QMenuBar::triggered, this, [this](QAction* action) { OnCommand(action->data().toInt()); });
    top->setMenuBar(m_menuBar);
    top->addWidget(buildLists(), 1);
    top->addWidget(buildPagesAndPreview(), 1);
    // Has to follow both build calls, since it connects widgets they create.
    connectLists();
    // The editor's keys act on its own controls; the pages keep theirs.
    for (QWidget* own : std::initializer_list<QWidget*>{m_paperList, m_blockList, m_makerFilter, m_useFilter,
                                                       m_realtime, m_preview})
        own->installEventFilter(this);
    // findChildren sees only widgets already placed in the dialog, so this too has to follow the
    // layout calls. Buttons on the pages are left out.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!m_sheet->isAncestorOf(button))
            button->installEventFilter(this);
    // In a scroll area mouse events go to the viewport while keys go to the list itself, so both
    // need the filter.
    m_paperList->viewport()->installEventFilter(this);
    m_blockList->viewport()->installEventFilter(this);
}

QWidget* CKemEditer::buildLists()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filters = new QHBoxLayout;
    m_makerFilter = new QComboBox;
    m_makerFilter->setObjectName(QStringLiteral("1225"));
    m_useFilter = new QComboBox;
    m_useFilter->setObjectName(QStringLiteral("1226"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("1090"));
    m_search->setPlaceholderText(QStringLiteral("用紙名で検索"));
    auto* search = new QPushButton(QStringLiteral("検索"));
    search->setObjectName(QStringLiteral("1309"));
    // Enter in the search field presses this button instead of closing the dialog through OK.
    search->setDefault(true);
    connect(search, &QPushButton::clicked, this, &CKemEditer::OnSearch);
    filters->addWidget(m_makerFilter, 1);
    filters->addWidget(m_useFilter, 1);
    filters->addWidget(m_search, 1);
    filters->addWidget(search);
    layout->addLayout(filters);

    m_paperList = makeList(QStringLiteral("1221"), {QStringLiteral("名前"), QStringLiteral("メーカー"), QStringLiteral("用途")},
                           150, 75);
    layout->addWidget(m_paperList, 3);
    // The column order has to match the texts put together in refreshBlockRows, which fills the
    // cells by position.
    m_blockList = makeList(QStringLiteral("1220"),
                           {QStringLiteral("名前"), QStringLiteral("幅"), QStringLiteral("高さ"), QStringLiteral("位置横"),
                            QStringLiteral("位置縦"), QStringLiteral("横の数"), QStringLiteral("縦の数"),
                            QStringLiteral("距離横"), QStringLiteral("距離縦"), QStringLiteral("切取上"),
                            QStringLiteral("切取左"), QStringLiteral("切取右"), QStringLiteral("切取下")},
                           150, 50);
    layout->addWidget(m_blockList, 2);
    return panel;
}

QWidget* CKemEditer::buildPagesAndPreview()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_preview = new CPaperPreview;
    m_preview->setObjectName(QStringLiteral("1222"));
    // An A4 sheet fits whole at one pixel per millimetre.
    m_preview->setMinimumSize(340, 380);
    m_preview->setMouseTracking(true);
    // A click gives the preview the keyboard focus, so the editor's command keys work there too.
    m_preview->setFocusPolicy(Qt::ClickFocus);
    m_preview->SetPaintHandler([this](QPainter& painter) { paintPreview(painter); });
    layout->addWidget(m_preview, 1);

    m_sheet = new QTabWidget;
    m_sheet->setObjectName(QStringLiteral("1219"));
    m_propPaper = new CPropPaper;
    m_propParts = new CPropParts;
    m_propSpace = new CPropSpace;
    m_propMultiLine = new CPropMultiLine;
    // pages() gives the tab order here and the save order in SavePages.
    for (CPaperFieldPage* page : pages()) {
        m_sheet->addTab(page, page->windowTitle());
        connect(page, &CPaperFieldPage::edited, this, &CKemEditer::onPageEdited);
        connect(page, &CPaperFieldPage::targetChanged, this, &CKemEditer::onPageTargetChanged);
    }
    layout->addWidget(m_sheet);

    m_realtime = new QCheckBox(QStringLiteral("リアルタイム更新"));
    m_realtime->setObjectName(QStringLiteral("1224"));
    m_realtime->setChecked(m_bRealtime);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // An auto-default OK or Cancel would take over the Enter key from the search button once it
    // had the focus.
    for (QAbstractButton* button : buttons->buttons())
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CKemEditer::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CKemEditer::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_realtime);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    return panel;
}

void CKemEditer::connectLists()
{
    connect(m_makerFilter, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bBusy)
            return;
        fillPaperList();
        // Making the first row current fires the list's own handler, which saves the pages and
        // selects that paper. When nothing passes the filter, the current paper stays as it was.
        if (QTreeWidgetItem* first = m_paperList->topLevelItem(0))
            m_paperList->setCurrentItem(first);
    });
    // Signal to signal: a change of the use filter re-emits the maker filter's signal, so both run
    // the handler above.
    connect(m_useFilter, &QComboBox::currentIndexChanged, m_makerFilter, &QComboBox::currentIndexChanged);
    connect(m_paperList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_bBusy || !item)
            return;
        // m_nPaper still names the paper being left, so the field values go there; after
        // SelectPaper they would be replaced by the new paper's.
        SavePages(true);
        // Rows are sorted and filtered, so a row number is not a set index; the paper pointer
        // stored in the row is looked up instead.
        SelectPaper(m_set.IndexOf(paperOf(item)));
        // Has to come after SelectPaper, whose refill of the block list sets the flag to true.
        m_bBlockListLast = false;
    });
    // Clicking the row that is already current emits no currentItemChanged, yet it still has to
    // make this the list last used.
    connect(m_paperList, &QTreeWidget::itemClicked, this, [this] { m_bBlockListLast = false; });
    connect(m_blockList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_bBusy || !item)
            return;
        m_bBlockListLast = true;
        SelectBlock(blockOfRow(m_blockList->indexOfTopLevelItem(item)));
    });
    connect(m_blockList, &QTreeWidget::itemClicked, this, [this] { m_bBlockListLast = true; });
    connect(m_paperList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showListMenu(m_paperList, at); });
    connect(m_blockList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showListMenu(m_blockList, at); });
}

QList<CPaperFieldPage*> CKemEditer::pages() const
{
    // Valid only once buildPagesAndPreview has created the pages. The order matters to SavePages,
    // which stops at the first refusal.
    return {m_propPaper, m_propParts, m_propSpace, m_propMultiLine};
}

// ---- the lists --------------------------------------------------------------------------------------

CPolyPaper* CKemEditer::paperOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<CPolyPaper*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

CPolyPaper* CKemEditer::CurrentPaper() const
{
    // Looked up by index at each call, so a paper put in at that index is picked up at once.
    // Callers have to test for null.
    return m_set.GetAt(m_nPaper);
}

CPaperInfo* CKemEditer::CurrentBlock() const
{
    CPolyPaper* paper = CurrentPaper();
    return paper ? paper->GetBlock(m_nBlock) : nullptr;
}

QString CKemEditer::CurrentPaperName() const
{
    CPolyPaper* paper = CurrentPaper();
    // With no current paper, this falls back on the name last selected or the one passed to the
    // constructor.
    return paper ? paper->GetName() : m_selectName;
}

void CKemEditer::fillPaperList()
{
    // The earlier state is put back at the end instead of false, so a caller that already holds
    // the guard keeps it.
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_paperList->clear();
    const QString maker = m_makerFilter->currentText();
    const QString use = m_useFilter->currentText();
    for (CPolyPaper* paper : m_set) {
        if (!maker.isEmpty() && maker != kAllShown && paper->m_strMaker != maker)
            continue;
        if (!use.isEmpty() && use != kAllShown && paper->m_strUse != use)
            continue;
        auto* item = new QTreeWidgetItem({paper->GetName(), paper->m_strMaker, paper->m_strUse});
        // The row only borrows the paper. Once papers leave the set the list has to be refilled,
        // or paperOf would return a stale pointer.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(paper));
        m_paperList->addTopLevelItem(item);
    }
    // Sorts once and does not switch on automatic sorting, so later text changes leave the rows
    // where they are.
    m_paperList->sortItems(0, Qt::AscendingOrder);
    m_bBusy = busy;
}

void CKemEditer::fillFilters()
{
    QStringList makers, uses;
    m_set.GetMakers(makers);
    m_set.GetUses(uses);
    // The page gets the plain names; the loop below works on copies, so the show-all entry never
    // reaches the page's choices.
    m_propPaper->SetChoices(makers, uses);
    const bool busy = m_bBusy;
    m_bBusy = true;
    for (auto [combo, items] : {std::pair{m_makerFilter, makers}, std::pair{m_useFilter, uses}}) {
        // Read before clear() empties the box, so the user's filter survives the refill if its
        // entry still exists.
        const QString chosen = combo->currentText();
        items.append(kAllShown);
        items.sort();
        combo->clear();
        combo->addItems(items);
        selectEntry(combo, chosen.isEmpty() ? kAllShown : chosen);
    }
    m_bBusy = busy;
}

int CKemEditer::findPaper(const QString& text) const
{
    int32_t index = -1;
    if (m_set.FindIndexByName(text, index))
        return index;
    // Tried only after the exact name fails: with papers "A4-10" and "A4", the text "A4" finds the
    // second, although the first contains it too.
    const CPolyPaper* partial = text.isEmpty() ? nullptr : m_set.FindByName(text, true);
    return partial ? m_set.IndexOf(partial) : -1;
}

void CKemEditer::showEveryPaper()
{
    // Cleared outright at the end rather than restored, so call this only while the guard is not
    // held.
    m_bBusy = true;
    for (QComboBox* filter : {m_makerFilter, m_useFilter})
        selectEntry(filter, kAllShown);
    fillPaperList();
    m_bBusy = false;
}

QTreeWidgetItem* CKemEditer::paperRow(const CPolyPaper* paper) const
{
    for (int row = 0; row < m_paperList->topLevelItemCount(); ++row)
        if (paperOf(m_paperList->topLevelItem(row)) == paper)
            return m_paperList->topLevelItem(row);
    return nullptr;
}

void CKemEditer::refreshPaperRow(const CPolyPaper* paper)
{
    // A paper hidden by the filters has no row and is skipped. A renamed paper keeps its place
    // until the next fillPaperList, so its row does not jump while the name is typed.
    if (QTreeWidgetItem* item = paper ? paperRow(paper) : nullptr) {
        item->setText(0, paper->GetName());
        item->setText(1, paper->m_strMaker);
        item->setText(2, paper->m_strUse);
    }
}

// The last block stands in the top row, block 0 in the bottom one.
int CKemEditer::blockOfRow(int row) const
{
    CPolyPaper* paper = CurrentPaper();
    // With 3 blocks, row 0 gives block 2 and row 2 gives block 0. Without a paper, or for the row
    // -1 of an item not in the list, the result is -1.
    return paper && row >= 0 ? paper->GetBlockCount() - 1 - row : -1;
}

QList<CPaperInfo*> CKemEditer::selectedBlocks() const
{
    QList<CPaperInfo*> blocks;
    CPolyPaper* paper = CurrentPaper();
    // Walks from the top row down, so the blocks come out with falling indices, the newest first.
    for (int row = 0; paper && row < m_blockList->topLevelItemCount(); ++row)
        if (m_blockList->topLevelItem(row)->isSelected())
            if (CPaperInfo* block = paper->GetBlock(blockOfRow(row)))
                blocks.append(block);
    // With nothing selected the current block stands in, so the result is empty only when there is
    // no current block.
    if (blocks.isEmpty() && CurrentBlock())
        blocks.append(CurrentBlock());
    return blocks;
}

QList<CPolyPaper*> CKemEditer::selectedPapers() const
{
    QList<CPolyPaper*> papers;
    for (int row = 0; row < m_paperList->topLevelItemCount(); ++row)
        if (m_paperList->topLevelItem(row)->isSelected())
            papers.append(paperOf(m_paperList->topLevelItem(row)));
    if (papers.isEmpty() && CurrentPaper())
        papers.append(CurrentPaper());
    return papers;
}

void CKemEditer::fillBlockList()
{
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_blockList->clear();
    if (CPolyPaper* paper = CurrentPaper())
        for (int i = paper->GetBlockCount() - 1; i >= 0; --i)
            m_blockList->addTopLevelItem(new QTreeWidgetItem(QStringList(QString())));
    // The rows were added blank; the routine that updates them in place also writes their first
    // texts.
    refreshBlockRows();
    m_bBusy = busy;
    // A refill selects the top row: the paper's newest block becomes current.
    m_nBlock = -1;
    // The index was set to -1 just before, because SelectBlock returns early when asked for the
    // block it already has, and the pages would then keep the previous paper's values.
    if (QTreeWidgetItem* first = m_blockList->topLevelItem(0)) {
        // The row change is muted and SelectBlock called directly, so the pages load once whatever
        // signal the list sends.
        m_bBusy = true;
        m_blockList->setCurrentItem(first);
        m_bBusy = busy;
        m_bBlockListLast = true;
        SelectBlock(blockOfRow(0));
        return;
    }
    // Without rows SelectBlock never runs, so the pages and the preview are brought up to date
    // here.
    m_nBlock = 0;
    loadPages();
    m_preview->update();
}

void CKemEditer::refreshBlockRows()
{
    CPolyPaper* paper = CurrentPaper();
    for (int row = 0; row < m_blockList->topLevelItemCount(); ++row) {
        const CPaperInfo* block = paper ? paper->GetBlock(blockOfRow(row)) : nullptr;
        if (!block)
            continue;
        const QStringList texts = {block->m_strName, Mm(block->m_fWidth), Mm(block->m_fHeight), Mm(block->m_fLeft),
                                   Mm(block->m_fTop), QStringLiteral("%1個").arg(block->m_nCols),
                                   QStringLiteral("%1個").arg(block->m_nRows), Mm(block->m_fGapH),
                                   Mm(block->m_fGapV), Mm(block->m_fCutTop), Mm(block->m_fCutLeft),
                                   Mm(block->m_fCutRight), Mm(block->m_fCutBottom)};
        QTreeWidgetItem* item = m_blockList->topLevelItem(row);
        for (int c = 0; c < texts.size(); ++c)
            item->setText(c, texts[c]);
    }
}

void CKemEditer::refillPaperLists()
{
    m_bBusy = true;
    // Filters first: if the chosen maker or use has vanished, the box falls back to its first
    // entry before the list is filtered by it.
    fillFilters();
    fillPaperList();
    m_bBusy = false;
}

// After a paper was added (or came in): the lists show it, current, with its newest block.
void CKemEditer::refillAfterAdding(int index)
{
    // The refill has to come before SelectPaper, which looks for the new paper's row.
    refillPaperLists();
    SelectPaper(index);
    m_bBlockListLast = true;
}

void CKemEditer::SelectPaper(int index)
{
    // -1 (or any index outside the set): no current paper.
    m_nPaper = index >= 0 && index < m_set.GetCount() ? index : -1;
    m_nBlock = 0;
    if (CPolyPaper* paper = CurrentPaper()) {
        m_selectName = paper->GetName();
        const bool busy = m_bBusy;
        m_bBusy = true;
        // A paper the filters hide still becomes current; the list then simply keeps its former
        // current row.
        if (QTreeWidgetItem* item = paperRow(paper)) {
            m_paperList->setCurrentItem(item);
            m_paperList->scrollToItem(item);
        }
        m_bBusy = busy;
    }
    fillBlockList();
}

void CKemEditer::SelectBlock(int index)
{
    CPolyPaper* paper = CurrentPaper();
    // Out-of-range indices, including the -1 of blockOfRow, change nothing.
    if (!paper || index < 0 || index >= paper->GetBlockCount() || index == m_nBlock)
        return;
    m_nBlock = index;
    const bool busy = m_bBusy;
    m_bBusy = true;
    // The inverse of blockOfRow: with 3 blocks, block 0 stands in row 2.
    QTreeWidgetItem* row = m_blockList->topLevelItem(paper->GetBlockCount() - 1 - index);
    if (row && m_blockList->currentItem() != row)
        m_blockList->setCurrentItem(row);
    m_bBusy = busy;
    m_preview->update();
    loadPages();
}

// ---- the pages --------------------------------------------------------------------------------------

void CKemEditer::retargetPages()
{
    // Called before each load and save, so the pages point at the current paper and block even
    // after either was switched or replaced.
    m_propPaper->SetTarget(CurrentPaper());
    CPaperInfo* block = CurrentBlock();
    m_propParts->SetTarget(block);
    m_propSpace->SetTarget(block);
    m_propMultiLine->SetTarget(block);
}

void CKemEditer::detachPages()
{
    m_propPaper->SetTarget(nullptr);
    m_propParts->SetTarget(nullptr);
    m_propSpace->SetTarget(nullptr);
    m_propMultiLine->SetTarget(nullptr);
}

void CKemEditer::loadPages()
{
    retargetPages();
    const bool busy = m_bBusy;
    m_bBusy = true;
    // UpdateData(false) fills the fields from the targets. The guard keeps any edit signals this
    // sets off from starting a save halfway through the load.
    for (CPaperFieldPage* page : pages())
        page->UpdateData(false);
    m_bBusy = busy;
}

bool CKemEditer::SavePages(bool quiet)
{
    // Counted even if nothing is saved; onPageEdited compares this number to see whether a refusal
    // has been reported meanwhile.
    if (!quiet)
        ++m_nLoudSaves;
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return true;
    retargetPages();
    const bool busy = m_bBusy;
    m_bBusy = true;
    bool saved = true;
    // Pages after the one that refuses are not written, while those before it already have been.
    for (CPaperFieldPage* page : pages())
        if (!(saved = page->UpdateData(true, quiet)))
            break;
    m_bBusy = busy;
    // Columns and rows changed in place change the paper's sticker count.
    paper->RecountStickers();
    // Runs after a refusal too, because earlier pages may have changed the paper or the block.
    refreshBlockRows();
    refreshPaperRow(paper);
    m_preview->update();
    return saved;
}

void CKemEditer::onPageEdited(bool focusLost)
{
    if (m_bBusy)
        return;
    // Typing updates at once only in real-time mode; leaving a field always does.
    if (!focusLost) {
        if (m_bRealtime)
            SavePages(true);
        return;
    }
    if (SavePages(true))
        return;
    // The field was left with a value that cannot be taken: say so once the
    // focus has settled, unless another save has said it meanwhile.
    QTimer::singleShot(0, this, [this, loudSaves = m_nLoudSaves] {
        // Clicking a list row, for example, takes the focus from the field and queues this call
        // with count 2; the press then reaches eventFilter, whose loud save makes it 3, so the
        // message is not shown twice. A closed editor stays silent as well.
        if (loudSaves == m_nLoudSaves && isVisible())
            SavePages(false);
    });
}

void CKemEditer::onPageTargetChanged()
{
    if (CPolyPaper* paper = CurrentPaper())
        paper->RecountStickers();
    // Loads instead of saving: the change is already in the target, and a save could write older
    // field texts over it.
    loadPages();
    refreshBlockRows();
    m_preview->update();
}

// A click that would change the current paper or block waits for the pages' values.
void CKemEditer::reportRefusedValue()
{
    SavePages(false);
}

void CKemEditer::accept()
{
    m_bRealtime = m_realtime->isChecked();
    // A refused value is reported and keeps the editor open, with the caller's set still
    // unchanged.
    if (!SavePages(false))
        return;
    if (m_target)
        m_target->Swap(m_set);
    // The papers just edited now belong to the caller's set, so the pages must stop pointing at
    // them.
    retargetPages();
    QDialog::accept();
}

// ---- keys and popups --------------------------------------------------------------------------------

bool CKemEditer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The search field is exempt, so letters such as C or V can be typed there.
        if (watched != m_search && handleKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A value that cannot be taken is reported before the selection may move on.
        if ((watched == m_paperList->viewport() || watched == m_blockList->viewport() || watched == m_preview)
            && !m_drag.active && CurrentPaper() && !SavePages(true)) {
            // The quiet attempt above has stored what it could; this loud one shows the message.
            // Swallowing the press keeps the selection on the paper or block with the refused
            // value.
            reportRefusedValue();
            return true;
        }
        break;
    default:
        break;
    }
    // Comes after the save above, so a press that may pick another block or start a drag finds the
    // field values already stored.
    if (watched == m_preview && dynamic_cast<QMouseEvent*>(event) && previewMouse(static_cast<QMouseEvent*>(event)))
        return true;
    if (watched == m_preview && event->type() == QEvent::Leave)
        prompt(0);
    return QDialog::eventFilter(watched, event);
}

bool CKemEditer::handleKey(QKeyEvent* key)
{
    namespace menus = KemEditerMenus;
    int command = 0;
    // Only the key code is compared, not the modifiers, so C and Ctrl+C both copy.
    switch (key->key()) {
    case Qt::Key_C: command = menus::copy; break;
    case Qt::Key_V: command = menus::paste; break;
    case Qt::Key_Delete: command = menus::remove; break;
    case Qt::Key_R: command = menus::rotate; break;
    case Qt::Key_W: command = menus::wizard; break;
    default: return false;
    }
    // The key counts as handled even when the command is disabled, so the list does not use the
    // letter for its own row search.
    OnCommand(command);
    return true;
}

bool CKemEditer::IsCommandEnabled(int command) const
{
    namespace menus = KemEditerMenus;
    if (menus::DoesNothing(command))
        return false;
    switch (command) {
    // These need a paper to act on. The others, such as paste or adding a paper, stay enabled in
    // an empty set.
    case menus::copy:
    case menus::remove:
    case menus::rotate:
    case menus::exportPaper:
    case menus::addBlock:
        return CurrentPaper() != nullptr;
    default:
        return true;
    }
}

void CKemEditer::updateMenu(QMenu* menu) const
{
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            action->setEnabled(IsCommandEnabled(action->data().toInt()));
}

void CKemEditer::showListMenu(QTreeWidget* list, const QPoint& position)
{
    namespace menus = KemEditerMenus;
    QTreeWidgetItem* item = list->itemAt(position);
    menus::Popup popup = menus::blockListElsewhere;
    if (list == m_paperList) {
        if (!item)
            return;
        // The paper under the click becomes current first.
        if (paperOf(item) != CurrentPaper())
            m_paperList->setCurrentItem(item);
        // Set here as well because the list's handler does not run when the clicked paper was
        // already current.
        m_bBlockListLast = false;
        popup = menus::paperRow;
    } else if (item) {
        m_bBlockListLast = true;
        popup = menus::blockRow;
    }
    std::unique_ptr<QMenu> menu = menus::ContextMenu(popup);
    updateMenu(menu.get());
    // The click position is in viewport coordinates, below the header, while the popup is placed
    // relative to the list widget.
    const QPoint at = list->viewport()->mapTo(list, position);
    // A result of 0 means that nothing is to be run.
    if (const int command = TrackPopupMenu(list, *menu, at.x(), at.y(), false))
        OnCommand(command);
}

void CKemEditer::OnCommand(int command)
{
    namespace menus = KemEditerMenus;
    // Checked again here because keys arrive without passing through a menu whose entries were
    // greyed.
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case menus::copy: OnCopy(); break;
    case menus::paste: OnPaste(); break;
    case menus::remove: OnDelete(); break;
    case menus::rotate: OnRotate(); break;
    case menus::exportPaper: OnExportPaper(); break;
    case menus::importPaper: OnImportPaper(); break;
    case menus::mergeFile: OnMergePaperFile(); break;
    case menus::addPaper: OnAddPaper(); break;
    case menus::addBlock: OnAddBlock(); break;
    case menus::wizard: OnWizard(); break;
    case menus::paperLists: OnWritePaperLists(); break;
    case menus::pasteRenamed: OnPasteRenamed(); break;
    default: break;
    }
}
