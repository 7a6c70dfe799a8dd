#include "paper/PaperBrowse.h"


#include "common/HistoryCombo.h"
#include "common/HistoryEntry.h"
#include "common/LibraryVersion.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "common/TimeLog.h"
#include "paper/PaperBrowseDocument.h"
#include "paper/PolyPaper.h"
#include "platform/UserPrompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kPaper = QStringLiteral("Paper");
const QString kShowAll = QStringLiteral(" 全て表示");
constexpr int kStatusPromptId = 61449;

QString setting(const QString& entry)
{
    return CProfileHelper::GetProfileString(kPaper, entry, {});
}

QPushButton* makeButton(const QString& text, const char* id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(id));
    // Enter must not press a button of this window (it searches instead).
    button->setAutoDefault(false);
    return button;
}

// The first item whose text begins with `text`, as the dialog data of a combo does.
int indexBeginningWith(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(text))
            return i;
    return -1;
}

}  // namespace

CPaperBrowse::CPaperBrowse(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("用紙の選択"));
    setObjectName(QStringLiteral("294"));
    m_nDispWay = CProfileHelper::GetProfileInt(kPaper, QStringLiteral("DispWay"), alwaysShown);
    if (m_nDispWay < alwaysShown || m_nDispWay > hidden)
        m_nDispWay = alwaysShown;
    createControls();
    m_modeButtons[m_nDispWay]->setChecked(true);
}

CPaperBrowse::~CPaperBrowse()
{
    readDialogData();
    CProfileHelper::WriteProfileInt(kPaper, QStringLiteral("DispWay"), m_nDispWay);
}

void CPaperBrowse::createControls()
{
    auto* layout = new QVBoxLayout(this);
    // The roll-up shrinks the window below what its controls ask for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* filters = new QGridLayout;
    m_makerCombo = new QComboBox(this);
    m_makerCombo->setObjectName(QStringLiteral("1225"));
    m_useCombo = new QComboBox(this);
    m_useCombo->setObjectName(QStringLiteral("1226"));
    filters->addWidget(new QLabel(QStringLiteral("メーカー"), this), 0, 0);
    filters->addWidget(m_makerCombo, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("用途"), this), 1, 0);
    filters->addWidget(m_useCombo, 1, 1);
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("1090"));
    auto* searchButton = makeButton(QStringLiteral("検索"), "1309", this);
    auto* showAllButton = makeButton(QStringLiteral("全表示"), "1310", this);
    filters->addWidget(new QLabel(QStringLiteral("型番で検索"), this), 2, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchEdit, 1);
    searchRow->addWidget(searchButton);
    searchRow->addWidget(showAllButton);
    filters->addLayout(searchRow, 2, 1);
    layout->addLayout(filters);

    m_listControl = new QTreeWidget(this);
    m_listControl->setObjectName(QStringLiteral("1221"));
    m_listControl->setRootIsDecorated(false);
    m_listControl->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listControl->setSortingEnabled(true);
    m_listControl->sortByColumn(0, Qt::AscendingOrder);
    // The selection stays visible while another control has the focus.
    QPalette palette = m_listControl->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_listControl->setPalette(palette);
    m_list.AttachTo(m_listControl);
    layout->addWidget(m_listControl, 1);

    auto* favouriteRow = new QHBoxLayout;
    m_favourites = new CHistoryCombo(this);
    m_favourites->setObjectName(QStringLiteral("1023"));
    favouriteRow->addWidget(m_favourites, 1);
    auto* addButton = makeButton(QStringLiteral("現在の用紙をお気に入りに追加"), "1227", this);
    auto* deleteButton = makeButton(QStringLiteral("削除"), "1228", this);
    favouriteRow->addWidget(addButton);
    favouriteRow->addWidget(deleteButton);
    layout->addLayout(favouriteRow);
    m_onlyFavouritesBox = new QCheckBox(QStringLiteral("お気に入りのみリストに表示する"), this);
    m_onlyFavouritesBox->setObjectName(QStringLiteral("1324"));
    layout->addWidget(m_onlyFavouritesBox);

    auto* modeRow = new QHBoxLayout;
    auto* modeGroup = new QButtonGroup(this);
    const struct {
        const char* id;
        const char* text;
    } modes[] = {{"1311", "常に表示"}, {"1313", "小さく畳む"}, {"1314", "隠す"}};
    for (int i = 0; i < 3; ++i) {
        m_modeButtons[i] = new QRadioButton(QString::fromUtf8(modes[i].text), this);
        m_modeButtons[i]->setObjectName(QString::fromLatin1(modes[i].id));
        modeGroup->addButton(m_modeButtons[i], i);
        modeRow->addWidget(m_modeButtons[i]);
    }
    layout->addLayout(modeRow);
    resize(330, 420);

    connect(m_listControl, &QTreeWidget::itemSelectionChanged, this, &CPaperBrowse::OnListSelectionChanged);
    connect(m_listControl, &QTreeWidget::itemDoubleClicked, this, [this] { OnListDoubleClick(); });
    connect(m_makerCombo, &QComboBox::activated, this, [this] { OnFilterChanged(); });
    connect(m_useCombo, &QComboBox::activated, this, [this] { OnFilterChanged(); });
    connect(m_favourites, &QComboBox::activated, this, [this] { OnFavouriteChosen(); });
    connect(searchButton, &QPushButton::clicked, this, &CPaperBrowse::OnSearch);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &CPaperBrowse::OnSearch);
    connect(showAllButton, &QPushButton::clicked, this, &CPaperBrowse::OnShowAll);
    connect(m_onlyFavouritesBox, &QCheckBox::clicked, this, &CPaperBrowse::OnOnlyFavouritesClicked);
    connect(addButton, &QPushButton::clicked, this, &CPaperBrowse::OnAddFavourite);
    connect(deleteButton, &QPushButton::clicked, this, &CPaperBrowse::OnDeleteFavourite);
    connect(modeGroup, &QButtonGroup::idClicked, this, &CPaperBrowse::OnDisplayModeClicked);
}

void CPaperBrowse::SetDocument(std::unique_ptr<CPaperBrowseDocument> document)
{
    m_document = std::move(document);
}

CPaperSet* CPaperBrowse::documentSet() const
{
    return m_document ? m_document->GetPaperSet() : nullptr;
}

void CPaperBrowse::readDialogData()
{
    for (int i = 0; i < 3; ++i)
        if (m_modeButtons[i]->isChecked())
            m_nDispWay = i;
    m_bOnlyFavourites = m_onlyFavouritesBox->isChecked() ? 1 : 0;
}

// --- set-up ---------------------------------------------------------------

void CPaperBrowse::OnInitialUpdate()
{
    if (m_bInitialised || !m_document)
        return;
    m_bInitialised = true;
    // Grid lines and whole-row selection came with common controls 4.71.
    const CDllVersion controls(QStringLiteral("comctl32.dll"));
    if (controls.m_nMajor > 4 || (controls.m_nMajor == 4 && controls.m_nMinor > 70)) {
        m_listControl->setSelectionBehavior(QAbstractItemView::SelectRows);
        // A style for the items replaces the style's own drawing of them, the
        // selection included: it is given its colours back, or the chosen row
        // shows white on white.
        m_listControl->setStyleSheet(QStringLiteral(
            "QTreeView::item { border: 1px solid #d4d4d4; }"
            "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    }
    m_list.AddColumn(QStringLiteral("名前"), 150);
    m_list.AddColumn(QStringLiteral("メーカー"), 75);
    m_list.AddColumn(QStringLiteral("用途"), 75);
    m_list.CreateColumns();
    FillMakerUseCombos();

    m_document->SetLoading(true);
    FillPaperList(nullptr, true);
    m_document->SetLoading(false);
    SelectPaperByName(setting(QStringLiteral("LastSelected")));

    if (m_document->GetCurrentPaper())
        m_document->ApplyCurrentPaper();
    m_document->SyncStickerCount(1);
    m_document->SelectSticker(0);

    m_favourites->Load(favouritesKind);
    m_favourites->setCurrentIndex(0);
    if (m_nDispWay != folded)
        m_autoHide.m_bEnabled = 0;
    m_autoHide.Attach(this);
    WriteLog(QStringLiteral("CPaperBrowse::OnInitialUpdate() 用紙リストウインドウ初期更新終了"));
}

void CPaperBrowse::fillCombo(QComboBox* combo, QStringList entries, const QString& saved)
{
    // The list keeps its entries in order; the leading blank puts "show all" first.
    entries.removeDuplicates();
    entries.append(kShowAll);
    std::sort(entries.begin(), entries.end());
    QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(std::max(0, indexBeginningWith(combo, saved)));
}

void CPaperBrowse::FillMakerUseCombos()
{
    QStringList makers;
    QStringList uses;
    if (const CPaperSet* set = documentSet()) {
        set->GetMakers(makers);
        set->GetUses(uses);
    }
    fillCombo(m_makerCombo, makers, setting(QStringLiteral("Maker")));
    fillCombo(m_useCombo, uses, setting(QStringLiteral("Use")));
}

// --- the list ---------------------------------------------------------------

QString CPaperBrowse::filterText(const QComboBox* combo) const
{
    return combo->currentIndex() <= 0 ? QString() : combo->currentText();
}

void CPaperBrowse::FillPaperList(const CPaperSet* set, bool reselect)
{
    if (!m_bRefillAllowed || !m_document)
        return;
    if (!set)
        set = documentSet();
    const QString maker = filterText(m_makerCombo);
    const QString use = filterText(m_useCombo);

    QStringList favouriteNames;
    m_favourites->GetNames(favouriteNames);
    CPolyPaper* current = m_document->GetCurrentPaper();
    QString reselectName = current ? current->GetName() : QString();
    if (reselectName.isEmpty())
        reselectName = setting(QStringLiteral("LastSelected"));

    bool reselectListed = false;
    {
        // Rows come and go without telling the document; the choice below does.
        QSignalBlocker blocker(m_listControl);
        m_listControl->setUpdatesEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_list.DeleteAllItems();
        if (set) {
            for (CPolyPaper* paper : *set) {
                if (!maker.isEmpty() && paper->m_strMaker != maker)
                    continue;
                if (!use.isEmpty() && paper->m_strUse != use)
                    continue;
                if (m_bOnlyFavourites && !favouriteNames.contains(paper->GetName()))
                    continue;
                m_list.AddRow({paper->GetName(), paper->m_strMaker, paper->m_strUse}, quintptr(paper));
                reselectListed = reselectListed || paper->GetName() == reselectName;
            }
        }
        m_listControl->setUpdatesEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    }

    if (reselect) {
        if (reselectListed && !reselectName.isEmpty()) {
            SelectPaperByName(reselectName);
        } else if (!current) {
            m_list.SelectOnly(0);
        } else {
            // Narrowing the list is no choice of paper: the document's paper,
            // on which its stickers are laid out, stays; it is just not listed.
            QSignalBlocker blocker(m_listControl);
            m_listControl->clearSelection();
        }
    }
    if (CPolyPaper* paper = m_document->GetCurrentPaper())
        m_document->SyncStickerCount(paper->GetStickerCount());
}

CPolyPaper* CPaperBrowse::GetSelectedPaper() const
{
    QList<DWORD> rows;
    if (m_list.GetSelectedItems(rows, true) == 0)
        return nullptr;
    return reinterpret_cast<CPolyPaper*>(m_list.GetItemData(int(rows.first())));
}

CPolyPaper* CPaperBrowse::SelectPaperByName(const QString& name)
{
    const CPaperSet* set = documentSet();
    if (!set)
        return nullptr;
    CPolyPaper* paper = set->FindByName(name, false);
    if (!paper)
        paper = set->FindByName(name, true);
    if (paper)
        SelectPaper(paper);
    return paper;
}

void CPaperBrowse::SelectPaper(CPolyPaper* paper)
{
    if (!m_document)
        return;
    int row = paper ? m_list.FindItemData(quintptr(paper)) : -1;
    if (row < 0) {
        m_bRefillAllowed = false;
        m_makerCombo->setCurrentIndex(m_makerCombo->count() > 0 ? 0 : -1);
        m_useCombo->setCurrentIndex(m_useCombo->count() > 0 ? 0 : -1);
        m_bRefillAllowed = true;
        FillPaperList(nullptr, true);
        row = paper ? m_list.FindItemData(quintptr(paper)) : -1;
    }
    if (row < 0) {
        // No row shows it: nothing is chosen. The document keeps the paper it
        // has, since its stickers are laid out on it.
        m_listControl->clearSelection();
        return;
    }
    m_list.SelectOnly(row);
    m_listControl->scrollToItem(m_listControl->topLevelItem(row));
    m_document->SetCurrentPaper(paper);
}

void CPaperBrowse::OnListSelectionChanged()
{
    if (!m_document)
        return;
    CPolyPaper* paper = GetSelectedPaper();
    const bool loading = m_document->IsLoading();
    if (!loading)
        CProfileHelper::WriteProfileString(kPaper, QStringLiteral("LastSelected"), paper ? paper->GetName() : QString());
    if (!paper || paper->GetName().isEmpty())
        return;
    m_document->SetCurrentPaper(paper);
    m_document->SyncStickerCount(paper->GetStickerCount());
    // The current sticker is made one of the new paper's before the sheet is
    // drawn: drawn first, the frame of a sticker the paper no longer has
    // would stay outside the sheet, under the old paper's header.
    m_document->ValidateCurrentSticker();
    m_document->SetStickerPaperName(paper->GetName());
    if (!loading)
        m_document->RedrawPreview(true);
}

void CPaperBrowse::OnListDoubleClick()
{
    if (!m_document)
        return;
    if (CPolyPaper* paper = GetSelectedPaper())
        m_document->SetCurrentPaper(paper);
    m_document->OpenPaperEditor();
}

// --- filters and search -----------------------------------------------------

void CPaperBrowse::writeFilterTexts()
{
    CProfileHelper::WriteProfileString(kPaper, QStringLiteral("Maker"), filterText(m_makerCombo));
    CProfileHelper::WriteProfileString(kPaper, QStringLiteral("Use"), filterText(m_useCombo));
}

void CPaperBrowse::OnFilterChanged()
{
    writeFilterTexts();
    FillPaperList(m_pFilterSet, true);
}

void CPaperBrowse::OnSearch()
{
    const CPaperSet* set = documentSet();
    if (!set)
        return;
    const QString text = m_searchEdit->text();
    CPolyPaper* found = set->FindByName(text, false);
    if (!found)
        found = set->FindByName(text, true);
    if (!found)
        found = set->FindByName(text.toUpper(), false);

    m_searchResult.RemoveAll(false);
    set->FilterByName(text, m_searchResult);
    if (m_searchResult.GetCount() > 0) {
        FillPaperList(&m_searchResult, false);
        if (!found)
            found = m_searchResult.GetAt(0);
        m_pFilterSet = &m_searchResult;
    }
    if (found)
        SelectPaper(found);
    else
        notifyMissingPaper(text);
}

void CPaperBrowse::notifyMissingPaper(const QString& text)
{
    const QString question =
        QStringLiteral("標準用紙セットに[%1]を含む用紙ファイルが見つかりませんでした。このことを作者に通知してくれますか?").arg(text);
    if (UserPrompt::MessageBox(question, MB_YESNO) != IDYES)
        return;
    if (MakerAddresses::Open(MakerAddresses::Address::makerMail, QStringLiteral("追加希望"),
                             QStringLiteral("%1がないよ～。").arg(text)))
        UserPrompt::MessageBox(QStringLiteral("御協力ありがとうございました。"), MB_OK);
}

void CPaperBrowse::OnShowAll()
{
    m_pFilterSet = nullptr;
    FillPaperList(nullptr, true);
}

void CPaperBrowse::OnOnlyFavouritesClicked()
{
    readDialogData();
    CProfileHelper::WriteProfileInt(kPaper, QStringLiteral("OnlyFav"), m_bOnlyFavourites);
    FillPaperList(nullptr, true);
}

// --- favourites -------------------------------------------------------------

void CPaperBrowse::OnAddFavourite()
{
    CPolyPaper* paper = m_document ? m_document->GetCurrentPaper() : nullptr;
    if (!paper)
        return;
    const Size sheet = paper->GetSheetSize(1);
    m_favourites->AddEntry(paper->GetName(), sheet.cx, sheet.cy, 0xFFFFFF);
    m_favourites->Save();
}

void CPaperBrowse::OnDeleteFavourite()
{
    const int index = m_favourites->currentIndex();
    if (index > 0)
        m_favourites->DeleteEntry(index);
    m_favourites->setCurrentIndex(0);
    m_favourites->Save();
}

void CPaperBrowse::OnFavouriteChosen()
{
    const CHistoryEntry* entry = m_favourites->GetEntry(m_favourites->currentIndex());
    const CPaperSet* set = documentSet();
    if (!entry || !set)
        return;
    CPolyPaper* paper = set->FindByName(entry->m_strName, false);
    if (!paper)
        paper = set->FindByName(entry->m_strName, true);
    SelectPaper(paper);
}

// --- display mode -----------------------------------------------------------

void CPaperBrowse::OnDisplayModeClicked(int mode)
{
    m_autoHide.m_bEnabled = mode == folded ? 1 : 0;
    if (mode == folded)
        m_autoHide.RollUp();
    readDialogData();
    if (m_document)
        m_document->RedrawPreview(true);
    if (mode == hidden)
        hide();
}

void CPaperBrowse::UpdateFold()
{
    if (m_nDispWay == folded) {
        m_autoHide.m_bKeepOpen = 1;
        m_autoHide.OnTimer();
    } else if (m_nDispWay == hidden) {
        show();
    }
}

void CPaperBrowse::closeEvent(QCloseEvent* event)
{
    m_nDispWay = hidden;
    QDialog::closeEvent(event);
}

void CPaperBrowse::enterEvent(QEnterEvent* event)
{
    if (m_document)
        m_document->ShowStatusMessage(kStatusPromptId, QStringLiteral("クリックで用紙選択、ダブルクリックで編集"));
    QDialog::enterEvent(event);
}

void CPaperBrowse::accept() {}

void CPaperBrowse::reject()
{
    m_nDispWay = hidden;
    QDialog::reject();
}
