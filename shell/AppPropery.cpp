#include "shell/AppPropery.h"

#include "common/DialogData.h"
#include "platform/UserPrompt.h"
#include "shell/AppProperyPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertyPage::CPropertyPage(const QString& title, QWidget* parent) : QWidget(parent), m_title(title) {}

bool CPropertyPage::UpdateData(bool saveAndValidate)
{
    return UpdateDialogData(this, saveAndValidate, [this](CDataExchange& dx) { DoDataExchange(dx); });
}

void CPropertyPage::OnSetActive()
{
    UpdateData(false);
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

namespace {

CAppPropery::Runner& CurrentRunner()
{
    static CAppPropery::Runner runner;
    return runner;
}

bool RunRealSheet(QWidget* owner)
{
    // While the user's questions are answered by a script, no one could
    // answer the modal sheet either: it counts as cancelled.
    if (!UserPrompt::IsInteractive())
        return false;
    CAppPropery sheet(owner);
    if (sheet.DoModal() != IDOK)
        return false;
    sheet.SaveSettings();
    return true;
}

}  // namespace

CAppPropery::CAppPropery(QWidget* parent)
    : QDialog(parent), m_page1(new CPropertyPage1), m_page2(new CPropertyPage2), m_page3(new CPropertyPage3),
      m_page4(new CPropertyPage4), m_page6(new CPropertyPage6), m_tabs(new QTabWidget)
{
    setWindowTitle(QStringLiteral("ノルク動作設定"));
    for (int i = 0; i < GetPageCount(); ++i)
        m_tabs->addTab(GetPage(i), GetPage(i)->Title());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    m_page1->OnSetActive();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CAppPropery::onTabChanged);
}

CAppPropery::~CAppPropery() = default;

int CAppPropery::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

CPropertyPage* CAppPropery::GetPage(int index) const
{
    switch (index) {
    case 0: return m_page1;
    case 1: return m_page2;
    case 2: return m_page3;
    case 3: return m_page4;
    case 4: return m_page6;
    default: return nullptr;
    }
}

int CAppPropery::GetActiveIndex() const
{
    return m_activeIndex;
}

bool CAppPropery::SetActivePage(int index)
{
    m_tabs->setCurrentIndex(index);
    return m_activeIndex == index;
}

void CAppPropery::onTabChanged(int index)
{
    if (m_switching || index == m_activeIndex)
        return;
    if (!GetPage(m_activeIndex)->OnKillActive()) {
        m_switching = true;
        m_tabs->setCurrentIndex(m_activeIndex);
        m_switching = false;
        return;
    }
    m_activeIndex = index;
    GetPage(index)->OnSetActive();
}

bool CAppPropery::OnOK()
{
    if (!GetPage(m_activeIndex)->OnKillActive())
        return false;
    accept();
    return true;
}

void CAppPropery::SaveSettings() const
{
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->SaveSettings();
}

bool CAppPropery::Run(QWidget* owner)
{
    const Runner& runner = CurrentRunner();
    return runner ? runner(owner) : RunRealSheet(owner);
}

void CAppPropery::SetRunner(Runner runner)
{
    CurrentRunner() = std::move(runner);
}
