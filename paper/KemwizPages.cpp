#include "paper/KemwizPages.h"

#include "common/ProfileHelper.h"
#include "paper/PaperInfo.h"
#include "paper/PaperPreview.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/UserPrompt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString PaperSection = QStringLiteral("Paper");

QLabel* AddText(QWidget* page, const QString& text)
{
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    layout->addWidget(label);
    layout->addStretch();
    return label;
}

} // namespace

CKemwizExplain::CKemwizExplain(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("用紙作成ウィザード"));
    AddText(this, QStringLiteral("新しい用紙を作成します。"));
}

CKemwizCategory::CKemwizCategory(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("用紙作成ウィザード 7/7"));
    AddText(this, QStringLiteral("「作成」を押すと用紙が作成されます。"));
}

CKemwizSheelnum::CKemwizSheelnum(QWidget* parent) : CKemEditerPage(parent)
{
    setWindowTitle(QStringLiteral("用紙作成ウィザード 2/7"));
    auto* form = new QFormLayout(this);
    m_count = addNumber(form, QStringLiteral("1090"), QStringLiteral("シールグループの数"));
    m_count->setText(QStringLiteral("1"));
}

int CKemwizSheelnum::Count() const
{
    int32_t count = 1;
    readNumber(m_count, count, 0, 200);
    return count;
}

template <class Page>
CKemwizGroupPage<Page>::CKemwizGroupPage(QWidget* parent) : Page(parent), m_progress(new QLabel)
{
    m_progress->setObjectName(QStringLiteral("1178"));
    if (auto* form = qobject_cast<QFormLayout*>(this->layout()))
        form->insertRow(0, m_progress);
}

template <class Page>
void CKemwizGroupPage<Page>::SetProgress(int groups, int current)
{
    m_progress->setText(QStringLiteral("現在、%1グループ中、%2個目のシールグループを作成中").arg(groups).arg(current));
}

template class CKemwizGroupPage<CPropParts>;
template class CKemwizGroupPage<CPropSpace>;
template class CKemwizGroupPage<CPropMultiLine>;

CNewPaperWizard::CNewPaperWizard(const CPaperSet* known, QWidget* parent)
    : QDialog(parent), m_paper(std::make_unique<CPolyPaper>())
{
    setWindowTitle(QStringLiteral("用紙作成ウィザード"));
    m_paper->m_strUse = CProfileHelper::GetProfileString(PaperSection, QStringLiteral("LastUse"), m_paper->m_strUse);
    m_paper->m_strMaker =
        CProfileHelper::GetProfileString(PaperSection, QStringLiteral("LastMaker"), m_paper->m_strMaker);
    m_paper->SetName(CProfileHelper::GetProfileString(PaperSection, QStringLiteral("LastPaper"), m_paper->GetName()));
    m_paper->SetSheetSize(float(CProfileHelper::GetProfileInt(PaperSection, QStringLiteral("LastX"), 0)),
                          float(CProfileHelper::GetProfileInt(PaperSection, QStringLiteral("LastY"), 0)));

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    m_stack = new QStackedWidget;
    left->addWidget(m_stack);
    m_paperPage = new CKemwizPaper;
    m_paperPage->setWindowTitle(QStringLiteral("用紙作成ウィザード 1/7"));
    QStringList makers, uses;
    if (known) {
        known->GetMakers(makers);
        known->GetUses(uses);
    }
    makers.sort();
    uses.sort();
    m_paperPage->SetChoices(makers, uses);
    m_countPage = new CKemwizSheelnum;
    m_sheelPage = new CKemwizSheel;
    m_sheelPage->setWindowTitle(QStringLiteral("用紙作成ウィザード 3/7"));
    m_cutPage = new CKemwizCut;
    m_cutPage->setWindowTitle(QStringLiteral("用紙作成ウィザード 4/7"));
    m_linePage = new CKemwizMultiLine;
    m_linePage->setWindowTitle(QStringLiteral("用紙作成ウィザード 6/7"));
    for (QWidget* page : std::initializer_list<QWidget*>{new CKemwizExplain, m_paperPage, m_countPage, m_sheelPage,
                                                         m_cutPage, m_linePage, new CKemwizCategory})
        m_stack->addWidget(page);
    for (CKemEditerPage* page : std::initializer_list<CKemEditerPage*>{m_paperPage, m_sheelPage, m_cutPage, m_linePage})
        connect(page, &CKemEditerPage::edited, this, [this] {
            savePage();
            m_preview->update();
        });

    auto* buttons = new QHBoxLayout;
    m_back = new QPushButton(QStringLiteral("< 戻る(&B)"));
    m_back->setObjectName(QStringLiteral("12323"));
    m_next = new QPushButton(QStringLiteral("次へ(&N) >"));
    m_next->setObjectName(QStringLiteral("12324"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("2"));
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    left->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, &CNewPaperWizard::Back);
    connect(m_next, &QPushButton::clicked, this, &CNewPaperWizard::Next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_preview = new CPaperPreview;
    m_preview->setObjectName(QStringLiteral("4096"));
    m_preview->setFixedSize(450, 410);
    m_preview->SetPaintHandler([this](QPainter& painter) {
        const QRect client = m_preview->rect();
        painter.setPen(Qt::black);
        painter.drawLine(0, 0, client.width() - 1, 0);
        painter.drawLine(0, 0, 0, client.height() - 1);
        painter.setPen(Qt::white);
        painter.drawLine(0, client.height() - 1, client.width() - 1, client.height() - 1);
        painter.drawLine(client.width() - 1, 0, client.width() - 1, client.height() - 1);
        if (!m_paper)
            return;
        m_preview->SetPaper(m_paper.get());
        m_preview->SetHighlightedBlock(m_nGroup);
        const Size sheet = m_paper->GetSheetSize(1);
        const int l = client.width() / 2 - sheet.cx / 2;
        const int t = client.height() / 2 - sheet.cy / 2;
        m_preview->DrawPaper(painter, l, t, l + sheet.cx, t + sheet.cy, l, t);
    });
    top->addWidget(m_preview);
    showPage(explainPage);
}

CNewPaperWizard::~CNewPaperWizard() = default;

int CNewPaperWizard::CurrentPage() const
{
    return m_stack->currentIndex();
}

CPaperInfo* CNewPaperWizard::group() const
{
    return m_paper ? m_paper->GetBlock(m_nGroup) : nullptr;
}

void CNewPaperWizard::showPage(int index)
{
    m_stack->setCurrentIndex(index);
    if (QWidget* page = m_stack->currentWidget())
        setWindowTitle(page->windowTitle());
    m_back->setEnabled(index > explainPage);
    m_next->setText(index == categoryPage ? QStringLiteral("作成") : QStringLiteral("次へ(&N) >"));
    if (index == paperPage)
        m_paperPage->Load(m_paper.get());
    if (index >= sheelPage && index <= linePage)
        loadGroupPages();
    m_preview->update();
}

void CNewPaperWizard::loadGroupPages()
{
    const int groups = m_paper->GetBlockCount();
    m_sheelPage->SetProgress(groups, m_nGroup + 1);
    m_cutPage->SetProgress(groups, m_nGroup + 1);
    m_linePage->SetProgress(groups, m_nGroup + 1);
    const QSignalBlocker a(m_sheelPage), b(m_cutPage), c(m_linePage);
    m_sheelPage->Load(group());
    m_cutPage->Load(group());
    m_linePage->Load(group());
}

void CNewPaperWizard::savePage()
{
    const int page = CurrentPage();
    if (page == paperPage) {
        m_paperPage->Save(m_paper.get());
        CProfileHelper::WriteProfileString(PaperSection, QStringLiteral("LastPaper"), m_paper->GetName());
        CProfileHelper::WriteProfileString(PaperSection, QStringLiteral("LastMaker"), m_paper->m_strMaker);
        CProfileHelper::WriteProfileString(PaperSection, QStringLiteral("LastUse"), m_paper->m_strUse);
        CProfileHelper::WriteProfileInt(PaperSection, QStringLiteral("LastX"), int(m_paper->m_fSheetWidth));
        CProfileHelper::WriteProfileInt(PaperSection, QStringLiteral("LastY"), int(m_paper->m_fSheetHeight));
        return;
    }
    const CPaperInfo* current = group();
    if (!current || page < sheelPage || page > linePage)
        return;
    auto copy = std::make_unique<CPaperInfo>(*current);
    if (page == sheelPage)
        m_sheelPage->Save(copy.get());
    else if (page == cutPage)
        m_cutPage->Save(copy.get());
    else
        m_linePage->Save(copy.get());
    // Storing the group again keeps the sticker count in step with its columns and rows.
    m_paper->SetBlock(std::move(copy), m_nGroup, true);
}

void CNewPaperWizard::Next()
{
    const int page = CurrentPage();
    savePage();
    switch (page) {
    case paperPage:
        if (m_paper->GetName().isEmpty()) {
            UserPrompt::MessageBox(QStringLiteral("用紙名を入力してください"), MB_OK | MB_ICONEXCLAMATION);
            if (auto* name = m_paperPage->findChild<QLineEdit*>(QStringLiteral("1078")))
                name->setFocus();
            return;
        }
        break;
    case countPage: {
        const int count = m_countPage->Count();
        if (UserPrompt::MessageBox(
                QStringLiteral("%1個のシールグループを作成します。\nよろしいですか?").arg(count), MB_YESNO) != IDYES)
            return;
        m_nGroup = 0;
        m_paper->CreateBlocks(count, true);
        if (count == 0) {
            showPage(categoryPage);
            return;
        }
        break;
    }
    case linePage:
        if (m_nGroup + 1 < m_paper->GetBlockCount()) {
            if (UserPrompt::MessageBox(QStringLiteral("続いて次のシールグループの作成に移ります。\nよろしいですか?"),
                                       MB_YESNO) != IDYES)
                return;
            ++m_nGroup;
            showPage(sheelPage);
            return;
        }
        break;
    case categoryPage:
        accept();
        return;
    default:
        break;
    }
    showPage(page + 1);
}

void CNewPaperWizard::Back()
{
    const int page = CurrentPage();
    if (page == explainPage)
        return;
    if (page == sheelPage) {
        if (UserPrompt::MessageBox(QStringLiteral("いったん戻ると今まで作成したシールが消去されます。\n戻りますか?"),
                                   MB_YESNO) != IDYES)
            return;
        const QString name = m_paper->GetName();
        const float width = m_paper->m_fSheetWidth, height = m_paper->m_fSheetHeight;
        m_paper->RemoveAllBlocks();
        // Removing the groups must not lose what page 1/7 set.
        m_paper->SetName(name);
        m_paper->SetSheetSize(width, height);
        m_nGroup = 0;
    }
    if (page == categoryPage && m_paper->GetBlockCount() == 0) {
        showPage(countPage);
        return;
    }
    showPage(page - 1);
}
