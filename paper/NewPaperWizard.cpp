#include "paper/NewPaperWizard.h"

#include "common/ProfileHelper.h"
#include "paper/KemwizCategory.h"
#include "paper/KemwizConfirm.h"
#include "paper/KemwizCut.h"
#include "paper/KemwizExplain.h"
#include "paper/KemwizMultiLine.h"
#include "paper/KemwizPaper.h"
#include "paper/KemwizSheel.h"
#include "paper/KemwizSheelnum.h"
#include "paper/PaperSet.h"
#include "paper/WizardPreview.h"
#include "platform/UserPrompt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kPaperSection = QStringLiteral("Paper");
const QString kNextText = QStringLiteral("次へ(&N) >");

QString profileString(const char* entry, const QString& fallback)
{
    return CProfileHelper::GetProfileString(kPaperSection, QString::fromLatin1(entry), fallback);
}

}  // namespace

CNewPaperWizard::CNewPaperWizard(const CPaperSet* known, QWidget* parent)
    : QDialog(parent), m_paper(std::make_unique<CPolyPaper>())
{
    setObjectName(QStringLiteral("160"));
    m_paper->m_strUse = profileString("LastUse", m_paper->m_strUse);
    m_paper->m_strMaker = profileString("LastMaker", m_paper->m_strMaker);
    m_paper->SetName(profileString("LastPaper", m_paper->GetName()));
    m_paper->SetSheetSize(float(CProfileHelper::GetProfileInt(kPaperSection, QStringLiteral("LastX"), 0)),
                          float(CProfileHelper::GetProfileInt(kPaperSection, QStringLiteral("LastY"), 0)));

    m_stack = new QStackedWidget;
    m_paperPage = new CKemwizPaper;
    m_countPage = new CKemwizSheelnum;
    m_sheelPage = new CKemwizSheel;
    m_cutPage = new CKemwizCut;
    m_confirmPage = new CKemwizConfirm;
    m_linePage = new CKemwizMultiLine;
    for (QWidget* page : std::initializer_list<QWidget*>{new CKemwizExplain, m_paperPage, m_countPage, m_sheelPage,
                                                         m_cutPage, m_confirmPage, m_linePage, new CKemwizCategory})
        m_stack->addWidget(page);
    QStringList makers, uses;
    if (known) {
        known->GetMakers(makers);
        known->GetUses(uses);
    }
    m_paperPage->SetChoices(makers, uses);
    m_paperPage->SetTarget(m_paper.get());
    for (int index = paperPage; index <= linePage; ++index) {
        CPaperFieldPage* page = fieldPage(index);
        connect(page, &CPaperFieldPage::edited, this, [this] {
            if (savePage(true))
                m_preview->update();
        });
        connect(page, &CPaperFieldPage::targetChanged, this, [this, page] {
            const QSignalBlocker blocker(page);
            page->UpdateData(false);
            m_paper->RecountStickers();
            m_preview->update();
        });
    }

    m_back = new QPushButton(QStringLiteral("< 戻る(&B)"));
    m_back->setObjectName(QStringLiteral("12323"));
    m_next = new QPushButton(kNextText);
    m_next->setObjectName(QStringLiteral("12324"));
    m_next->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("2"));
    connect(m_back, &QPushButton::clicked, this, &CNewPaperWizard::Back);
    connect(m_next, &QPushButton::clicked, this, &CNewPaperWizard::Next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);

    m_preview = new CWizardPreview;
    m_preview->SetPaper(m_paper.get());
    auto* left = new QVBoxLayout;
    left->addWidget(m_stack, 1);
    left->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(m_preview, 0, Qt::AlignTop);
    showPage(explainPage);
}

CNewPaperWizard::~CNewPaperWizard() = default;

std::unique_ptr<CPolyPaper> CNewPaperWizard::TakePaper()
{
    m_preview->SetPaper(nullptr);
    targetGroupPages(nullptr);
    m_paperPage->SetTarget(nullptr);
    return std::move(m_paper);
}

int CNewPaperWizard::CurrentPage() const
{
    return m_stack->currentIndex();
}

QWidget* CNewPaperWizard::Page(int index) const
{
    return m_stack->widget(index);
}

CPaperFieldPage* CNewPaperWizard::fieldPage(int index) const
{
    return qobject_cast<CPaperFieldPage*>(m_stack->widget(index));
}

CPaperInfo* CNewPaperWizard::group() const
{
    return m_paper ? m_paper->GetBlock(m_nGroup) : nullptr;
}

void CNewPaperWizard::showPage(int index)
{
    m_stack->setCurrentIndex(index);
    setWindowTitle(m_stack->currentWidget()->windowTitle());
    m_back->setEnabled(index > explainPage);
    m_next->setText(index == categoryPage ? QStringLiteral("作成") : kNextText);
    if (index == paperPage) {
        const QSignalBlocker blocker(m_paperPage);
        m_paperPage->UpdateData(false);
    }
    if (index >= sheelPage && index <= linePage)
        loadGroupPages();
    m_preview->SetHighlightedBlock(m_nGroup);
    m_preview->update();
}

void CNewPaperWizard::loadGroupPages()
{
    const int groups = m_paper->GetBlockCount();
    targetGroupPages(group());
    for (int index = sheelPage; index <= linePage; ++index) {
        CPaperFieldPage* page = fieldPage(index);
        page->SetProgress(groups, m_nGroup + 1);
        const QSignalBlocker blocker(page);
        page->UpdateData(false);
    }
}

void CNewPaperWizard::targetGroupPages(CPaperInfo* block)
{
    for (CPaperTargetPage<CPaperInfo>* page :
         std::initializer_list<CPaperTargetPage<CPaperInfo>*>{m_sheelPage, m_cutPage, m_confirmPage, m_linePage})
        page->SetTarget(block);
}

bool CNewPaperWizard::savePage(bool quiet)
{
    CPaperFieldPage* page = fieldPage(CurrentPage());
    if (!page || !m_paper)
        return true;
    if (!page->UpdateData(true, quiet))
        return false;
    // A change of columns or rows changes the paper's sticker count.
    m_paper->RecountStickers();
    if (page == m_paperPage)
        rememberPaper();
    return true;
}

// The next run of the wizard starts from this paper's name, maker, use and size.
void CNewPaperWizard::rememberPaper() const
{
    CProfileHelper::WriteProfileString(kPaperSection, QStringLiteral("LastPaper"), m_paper->GetName());
    CProfileHelper::WriteProfileString(kPaperSection, QStringLiteral("LastMaker"), m_paper->m_strMaker);
    CProfileHelper::WriteProfileString(kPaperSection, QStringLiteral("LastUse"), m_paper->m_strUse);
    CProfileHelper::WriteProfileInt(kPaperSection, QStringLiteral("LastX"), int(m_paper->m_fSheetWidth));
    CProfileHelper::WriteProfileInt(kPaperSection, QStringLiteral("LastY"), int(m_paper->m_fSheetHeight));
}

bool CNewPaperWizard::confirmGroups()
{
    const int count = m_countPage->m_nCount;
    if (UserPrompt::MessageBox(QStringLiteral("%1個のシールグループを作成します。\nよろしいですか?").arg(count),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_nGroup = 0;
    m_paper->CreateBlocks(count, true);
    loadGroupPages();
    return true;
}

void CNewPaperWizard::Next()
{
    const int page = CurrentPage();
    if (!savePage(false))
        return;
    switch (page) {
    case paperPage:
        if (m_paper->GetName().isEmpty()) {
            UserPrompt::MessageBox(QStringLiteral("用紙名を入力してください"), MB_OK | MB_ICONEXCLAMATION);
            m_paperPage->findChild<QLineEdit*>(QStringLiteral("1078"))->setFocus();
            return;
        }
        break;
    case countPage:
        if (!confirmGroups())
            return;
        // Without groups there is nothing to set up: the paper cannot be made.
        if (m_paper->GetBlockCount() == 0) {
            showPage(categoryPage);
            return;
        }
        break;
    case linePage:
        if (m_nGroup + 1 < m_paper->GetBlockCount()) {
            if (UserPrompt::MessageBox(QStringLiteral("続いて次のシールグループの作成に移ります。\nよろしいですか?"),
                                       MB_YESNO | MB_ICONQUESTION) != IDYES)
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
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Only the groups go: the name and sheet of page 1/7 stay.
        const QString name = m_paper->GetName();
        const float width = m_paper->m_fSheetWidth, height = m_paper->m_fSheetHeight;
        m_paper->RemoveAllBlocks();
        m_paper->SetName(name);
        m_paper->SetSheetSize(width, height);
        m_nGroup = 0;
        loadGroupPages();
    }
    if (page == categoryPage && m_paper->GetBlockCount() == 0) {
        showPage(countPage);
        return;
    }
    showPage(page - 1);
}
