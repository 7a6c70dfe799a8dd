#include "paper/KemEditer.h"

#include "common/ProfileHelper.h"
#include "paper/KemEditerPages.h"
#include "paper/KemwizPages.h"
#include "paper/PaperInfo.h"
#include "paper/PaperPreview.h"
#include "paper/PolyPaper.h"
#include "platform/UserPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString AllShown = QStringLiteral(" 全て表示");

QString Mm(double value)
{
    return QString::number(value, 'g', 6) + QStringLiteral("mm");
}

QPushButton* AddButton(QLayout* layout, const QString& id, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(id);
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

} // namespace

CKemEditer::CKemEditer(CPaperSet* set, const QString& selectName, QWidget* parent)
    : QDialog(parent), m_target(set), m_selectName(selectName)
{
    setWindowTitle(QStringLiteral("用紙エディタ"));
    setObjectName(QStringLiteral("226"));
    m_bRealtime = CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("RealtimeUpdate"), 1) != 0;
    if (set)
        for (const CPolyPaper* paper : *set)
            m_set.Add(paper->Clone());
    buildControls();
    m_bBusy = true;
    fillPaperList();
    fillFilters();
    m_bBusy = false;
    int index = 0;
    if (!m_set.FindIndexByName(selectName, index)) {
        const CPolyPaper* partial = m_set.FindByName(selectName, true);
        index = partial ? m_set.IndexOf(partial) : 0;
    }
    SelectPaper(index);
}

CKemEditer::~CKemEditer()
{
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("RealtimeUpdate"), m_bRealtime ? 1 : 0);
}

bool CKemEditer::Run(CPaperSet* set, QString& paperName, QWidget* parent)
{
    CKemEditer editor(set, paperName, parent);
    bool ok = editor.exec() == QDialog::Accepted;
    if (ok)
        paperName = editor.CurrentPaperName();
    return ok;
}

void CKemEditer::buildControls()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    auto* filters = new QHBoxLayout;
    m_makerFilter = new QComboBox;
    m_makerFilter->setObjectName(QStringLiteral("1225"));
    m_useFilter = new QComboBox;
    m_useFilter->setObjectName(QStringLiteral("1226"));
    filters->addWidget(m_makerFilter);
    filters->addWidget(m_useFilter);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("1090"));
    filters->addWidget(m_search);
    QPushButton* search = AddButton(filters, QStringLiteral("1309"), QStringLiteral("検索"));
    search->setDefault(true);
    left->addLayout(filters);

    m_paperList = new QTreeWidget;
    m_paperList->setObjectName(QStringLiteral("1221"));
    m_paperList->setRootIsDecorated(false);
    m_paperList->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("メーカー"), QStringLiteral("用途")});
    m_paperList->setColumnWidth(0, 150);
    m_paperList->setColumnWidth(1, 75);
    left->addWidget(m_paperList, 1);

    m_blockList = new QTreeWidget;
    m_blockList->setObjectName(QStringLiteral("1220"));
    m_blockList->setRootIsDecorated(false);
    m_blockList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_blockList->setHeaderLabels({QStringLiteral("名前"), QStringLiteral("幅"), QStringLiteral("高さ"),
                                  QStringLiteral("位置横"), QStringLiteral("位置縦"), QStringLiteral("横の数"),
                                  QStringLiteral("縦の数"), QStringLiteral("距離横"), QStringLiteral("距離縦"),
                                  QStringLiteral("切取上"), QStringLiteral("切取左"), QStringLiteral("切取右"),
                                  QStringLiteral("切取下")});
    m_blockList->setColumnWidth(0, 150);
    for (int c = 1; c < 13; ++c)
        m_blockList->setColumnWidth(c, 50);
    left->addWidget(m_blockList, 1);

    auto* commands = new QHBoxLayout;
    connect(AddButton(commands, QStringLiteral("32871"), QStringLiteral("新規用紙追加(&P)")), &QPushButton::clicked,
            this, &CKemEditer::OnAddPaper);
    connect(AddButton(commands, QStringLiteral("32872"), QStringLiteral("新規シール追加(&S)")), &QPushButton::clicked,
            this, &CKemEditer::OnAddBlock);
    connect(AddButton(commands, QStringLiteral("32865"), QStringLiteral("削除(&D)")), &QPushButton::clicked, this,
            [this] { OnDelete(m_bBlockListLast); });
    connect(AddButton(commands, QStringLiteral("32873"), QStringLiteral("用紙追加ウィザード(&W)")), &QPushButton::clicked,
            this, &CKemEditer::OnWizard);
    left->addLayout(commands);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    m_preview = new CPaperPreview;
    m_preview->setObjectName(QStringLiteral("1222"));
    m_preview->setMinimumSize(320, 260);
    m_preview->SetPaintHandler([this](QPainter& painter) { paintPreview(painter); });
    right->addWidget(m_preview, 1);

    m_sheet = new QTabWidget;
    m_sheet->setObjectName(QStringLiteral("1219"));
    m_propPaper = new CPropPaper;
    m_propParts = new CPropParts;
    m_propSpace = new CPropSpace;
    m_propMultiLine = new CPropMultiLine;
    for (CKemEditerPage* page : std::initializer_list<CKemEditerPage*>{m_propPaper, m_propParts, m_propSpace,
                                                                        m_propMultiLine}) {
        m_sheet->addTab(page, page->windowTitle());
        connect(page, &CKemEditerPage::edited, this, &CKemEditer::onPageEdited);
    }
    right->addWidget(m_sheet);

    m_realtime = new QCheckBox(QStringLiteral("リアルタイム更新"));
    m_realtime->setObjectName(QStringLiteral("1224"));
    m_realtime->setChecked(m_bRealtime);
    right->addWidget(m_realtime);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CKemEditer::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CKemEditer::reject);
    right->addWidget(buttons);

    connect(search, &QPushButton::clicked, this, &CKemEditer::OnSearch);
    connect(m_makerFilter, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bBusy)
            return;
        fillPaperList();
        if (m_paperList->topLevelItemCount() > 0)
            m_paperList->setCurrentItem(m_paperList->topLevelItem(0));
    });
    connect(m_useFilter, &QComboBox::currentIndexChanged, m_makerFilter, &QComboBox::currentIndexChanged);
    connect(m_paperList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_bBusy || !item)
            return;
        SavePages();
        SelectPaper(m_set.IndexOf(static_cast<CPolyPaper*>(item->data(0, Qt::UserRole).value<void*>())));
        m_bBlockListLast = false;
    });
    connect(m_paperList, &QTreeWidget::itemClicked, this, [this] { m_bBlockListLast = false; });
    connect(m_blockList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_bBusy || !item)
            return;
        m_bBlockListLast = true;
        SelectBlock(blockOfRow(m_blockList->indexOfTopLevelItem(item)));
    });
    connect(m_blockList, &QTreeWidget::itemClicked, this, [this] { m_bBlockListLast = true; });
}

CPolyPaper* CKemEditer::CurrentPaper() const
{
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
    return paper ? paper->GetName() : m_selectName;
}

void CKemEditer::fillPaperList()
{
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_paperList->clear();
    const QString maker = m_makerFilter->currentText();
    const QString use = m_useFilter->currentText();
    for (CPolyPaper* paper : m_set) {
        if (!maker.isEmpty() && maker != AllShown && paper->m_strMaker != maker)
            continue;
        if (!use.isEmpty() && use != AllShown && paper->m_strUse != use)
            continue;
        auto* item = new QTreeWidgetItem({paper->GetName(), paper->m_strMaker, paper->m_strUse});
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(paper));
        m_paperList->addTopLevelItem(item);
    }
    m_paperList->sortItems(0, Qt::AscendingOrder);
    m_bBusy = busy;
}

void CKemEditer::fillFilters()
{
    QStringList makers, uses;
    m_set.GetMakers(makers);
    m_set.GetUses(uses);
    m_propPaper->SetChoices(makers, uses);
    makers.append(AllShown);
    uses.append(AllShown);
    makers.sort();
    uses.sort();
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_makerFilter->clear();
    m_makerFilter->addItems(makers);
    m_makerFilter->setCurrentText(AllShown);
    m_useFilter->clear();
    m_useFilter->addItems(uses);
    m_useFilter->setCurrentText(AllShown);
    m_bBusy = busy;
}

// The last block stands in the top row, block 0 in the bottom one.
int CKemEditer::blockOfRow(int row) const
{
    CPolyPaper* paper = CurrentPaper();
    return paper ? paper->GetBlockCount() - 1 - row : -1;
}

void CKemEditer::fillBlockList()
{
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_blockList->clear();
    if (CPolyPaper* paper = CurrentPaper())
        for (int i = paper->GetBlockCount() - 1; i >= 0; --i)
            m_blockList->addTopLevelItem(new QTreeWidgetItem(QStringList(QString())));
    refreshBlockRows();
    m_bBusy = busy;
    // A refill selects the top row: the paper's newest block becomes current.
    if (m_blockList->topLevelItemCount() > 0) {
        m_bBusy = true;
        m_blockList->setCurrentItem(m_blockList->topLevelItem(0));
        m_bBusy = busy;
        m_nBlock = -1;
        SelectBlock(blockOfRow(0));
        m_bBlockListLast = true;
    } else {
        m_nBlock = 0;
        loadPages();
        m_preview->update();
    }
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

void CKemEditer::SelectPaper(int index)
{
    if (index < 0 || index >= m_set.GetCount())
        index = m_set.IsEmpty() ? 0 : qBound(0, index, m_set.GetCount() - 1);
    m_nPaper = index;
    m_nBlock = 0;
    CPolyPaper* paper = CurrentPaper();
    if (paper) {
        m_selectName = paper->GetName();
        const bool busy = m_bBusy;
        m_bBusy = true;
        for (int row = 0; row < m_paperList->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = m_paperList->topLevelItem(row);
            if (item->data(0, Qt::UserRole).value<void*>() == paper)
                m_paperList->setCurrentItem(item);
        }
        m_bBusy = busy;
    }
    fillBlockList();
}

void CKemEditer::SelectBlock(int index)
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper || index < 0 || index >= paper->GetBlockCount() || index == m_nBlock)
        return;
    m_nBlock = index;
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_blockList->setCurrentItem(m_blockList->topLevelItem(paper->GetBlockCount() - 1 - index));
    m_bBusy = busy;
    m_preview->update();
    loadPages();
}

void CKemEditer::loadPages()
{
    const bool busy = m_bBusy;
    m_bBusy = true;
    m_propPaper->Load(CurrentPaper());
    if (const CPaperInfo* block = CurrentBlock()) {
        m_propParts->Load(block);
        m_propSpace->Load(block);
        m_propMultiLine->Load(block);
    }
    m_bBusy = busy;
}

void CKemEditer::SavePages()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    if (const CPaperInfo* block = CurrentBlock()) {
        auto copy = std::make_unique<CPaperInfo>(*block);
        m_propParts->Save(copy.get());
        m_propSpace->Save(copy.get());
        m_propMultiLine->Save(copy.get());
        // Storing the block again keeps the paper's sticker count in step with its columns and rows.
        paper->SetBlock(std::move(copy), m_nBlock, true);
    }
    m_propPaper->Save(paper);
    refreshBlockRows();
    if (QTreeWidgetItem* item = m_paperList->currentItem()) {
        item->setText(0, paper->GetName());
        item->setText(1, paper->m_strMaker);
        item->setText(2, paper->m_strUse);
    }
    m_preview->update();
}

void CKemEditer::onPageEdited(bool focusLost)
{
    // Typing updates at once only in real-time mode; leaving an edit always does.
    if (m_bBusy || (!focusLost && !m_bRealtime))
        return;
    SavePages();
}

void CKemEditer::OnAddPaper()
{
    SavePages();
    auto paper = std::make_unique<CPolyPaper>();
    paper->SetName(QStringLiteral("新規用紙"));
    auto block = std::make_unique<CPaperInfo>();
    block->m_strName = QStringLiteral("新規シール");
    paper->AddBlock(std::move(block), QString(), true);
    int index = m_set.Add(std::move(paper));
    m_bBusy = true;
    fillPaperList();
    fillFilters();
    m_bBusy = false;
    SelectPaper(index);
    m_bBlockListLast = true;
}

void CKemEditer::OnAddBlock()
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    SavePages();
    auto block = std::make_unique<CPaperInfo>();
    block->m_strName = QStringLiteral("新規シール");
    block->m_fSheetWidth = paper->m_fSheetWidth;
    block->m_fSheetHeight = paper->m_fSheetHeight;
    paper->AddBlock(std::move(block), QString(), true);
    fillBlockList();
}

void CKemEditer::OnDelete(bool blocks)
{
    CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return;
    if (UserPrompt::MessageBox(QStringLiteral("削除してよろしいですか？"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (blocks) {
        QList<const CPaperInfo*> chosen;
        for (QTreeWidgetItem* item : m_blockList->selectedItems())
            chosen.append(paper->GetBlock(blockOfRow(m_blockList->indexOfTopLevelItem(item))));
        if (chosen.isEmpty())
            chosen.append(CurrentBlock());
        for (const CPaperInfo* block : chosen)
            if (block)
                paper->RemoveBlock(block);
        fillBlockList();
        return;
    }
    int row = m_paperList->indexOfTopLevelItem(m_paperList->currentItem());
    m_set.Remove(paper);
    delete paper;
    m_bBusy = true;
    fillPaperList();
    fillFilters();
    m_bBusy = false;
    // The paper whose row now stands at the deleted one's place becomes current.
    QTreeWidgetItem* item = m_paperList->topLevelItem(qMin(row, m_paperList->topLevelItemCount() - 1));
    SelectPaper(item ? m_set.IndexOf(static_cast<CPolyPaper*>(item->data(0, Qt::UserRole).value<void*>()))
                     : m_nPaper);
}

void CKemEditer::OnSearch()
{
    m_bRealtime = m_realtime->isChecked();
    const QString text = m_search->text();
    int index = -1;
    if (!m_set.FindIndexByName(text, index)) {
        const CPolyPaper* partial = text.isEmpty() ? nullptr : m_set.FindByName(text, true);
        index = partial ? m_set.IndexOf(partial) : -1;
    }
    if (index < 0) {
        if (UserPrompt::MessageBox(
                QStringLiteral("[%1]で検索しましたが、見つかりませんでした。\n新規に追加しますか?").arg(text),
                MB_YESNO) == IDYES)
            OnWizard();
        return;
    }
    SavePages();
    m_bBusy = true;
    m_makerFilter->setCurrentText(AllShown);
    m_useFilter->setCurrentText(AllShown);
    fillPaperList();
    m_bBusy = false;
    SelectPaper(index);
}

void CKemEditer::OnWizard()
{
    SavePages();
    CNewPaperWizard wizard(&m_set, this);
    if (wizard.exec() != QDialog::Accepted || !wizard.Paper() || wizard.Paper()->GetBlockCount() == 0)
        return;
    std::unique_ptr<CPolyPaper> paper = wizard.TakePaper();
    paper->m_strCategory = wizard.Category();
    const int index = m_set.Add(std::move(paper));
    m_bBusy = true;
    fillPaperList();
    fillFilters();
    m_bBusy = false;
    SelectPaper(index);
}

void CKemEditer::paintPreview(QPainter& painter)
{
    const QRect client = m_preview->rect();
    const QColor face = m_preview->palette().color(QPalette::Button);
    painter.fillRect(client, face);
    CPolyPaper* paper = CurrentPaper();
    m_preview->SetPaper(paper);
    m_preview->SetHighlightedBlock(m_nBlock);
    if (paper) {
        const Size sheet = paper->GetSheetSize(1);
        const int dx = std::max(5, (client.width() - int(sheet.cx) - 5) / 2);
        const int dy = std::max(20, (client.height() - int(sheet.cy) - 40) / 2);
        m_preview->DrawPaper(painter, 5 + dx, 40 + dy, 5 + dx + sheet.cx, 40 + dy + sheet.cy, dx + 5, dy + 40);
    }
    painter.fillRect(QRect(1, 1, client.width() - 2, 36), face);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, client.width() - 1, 0);
    painter.drawLine(0, 0, 0, 37);
    painter.setPen(Qt::black);
    painter.drawLine(0, 37, client.width() - 1, 37);
    painter.drawLine(client.width() - 1, 0, client.width() - 1, 37);
    const CPaperInfo* block = CurrentBlock();
    if (!paper || !block) {
        painter.drawText(10, 14, QStringLiteral("用紙が選択されていません"));
        return;
    }
    painter.drawText(10, 14, QStringLiteral("用紙NO %1 / %2：%3").arg(m_nPaper + 1).arg(m_set.GetCount()).arg(paper->GetName()));
    painter.drawText(10, 32, QStringLiteral("シールNO %1 / %2：%3")
                                 .arg(m_nBlock + 1)
                                 .arg(paper->GetBlockCount())
                                 .arg(block->m_strName));
}

void CKemEditer::accept()
{
    SavePages();
    m_bRealtime = m_realtime->isChecked();
    if (m_target)
        m_target->Swap(m_set);
    QDialog::accept();
}
