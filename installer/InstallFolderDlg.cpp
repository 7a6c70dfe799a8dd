/*
 * Lets the user set the install folder and two shortcut options. The public members hold the
 * values and the widgets only mirror them: UpdateControls copies members to widgets, TakeControls
 * copies them back, and the handlers call these around each change.
 */
#include "installer/InstallFolderDlg.h"

#include "common/FolderDialog.h"
#include "platform/UserPrompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CInstallFolderDlg::CInstallFolderDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));

    auto* folderGroup = new QGroupBox(QStringLiteral("インストールするフォルダ"), this);
    m_folderEdit = new QLineEdit(folderGroup);
    m_folderEdit->setObjectName(QStringLiteral("1001"));
    m_folderEdit->setMinimumWidth(320);
    m_browseButton = new QPushButton(QStringLiteral("参照"), folderGroup);
    m_browseButton->setObjectName(QStringLiteral("1002"));
    // Buttons in a dialog are auto-default unless told otherwise; this leaves Enter to the install
    // button.
    m_browseButton->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout(folderGroup);
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(m_browseButton);

    auto* settingsGroup = new QGroupBox(QStringLiteral("インストール設定"), this);
    m_desktopCheck = new QCheckBox(QStringLiteral("デスクトップのショートカットを置く"), settingsGroup);
    m_desktopCheck->setObjectName(QStringLiteral("1003"));
    m_startMenuCheck = new QCheckBox(QStringLiteral("スタートメニューに登録する"), settingsGroup);
    m_startMenuCheck->setObjectName(QStringLiteral("1004"));
    auto* settingsColumn = new QVBoxLayout(settingsGroup);
    settingsColumn->addWidget(m_desktopCheck);
    settingsColumn->addWidget(m_startMenuCheck);

    m_okButton = new QPushButton(QStringLiteral("インストール開始"), this);
    m_okButton->setObjectName(QString::number(IDOK));
    m_okButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderGroup);
    layout->addWidget(settingsGroup);
    layout->addWidget(m_okButton, 0, Qt::AlignRight);

    connect(m_browseButton, &QPushButton::clicked, this, &CInstallFolderDlg::OnBrowse);
    connect(m_okButton, &QPushButton::clicked, this, &CInstallFolderDlg::OnOK);
    // Shows the members' initial values: an empty folder and both boxes ticked. A caller that
    // changes the members afterwards has to call UpdateControls again.
    UpdateControls();
}

void CInstallFolderDlg::UpdateControls()
{
    m_folderEdit->setText(m_strInstallFolder);
    m_desktopCheck->setChecked(m_bDesktop);
    m_startMenuCheck->setChecked(m_bStartMenu);
}

void CInstallFolderDlg::TakeControls()
{
    m_strInstallFolder = m_folderEdit->text();
    m_bDesktop = m_desktopCheck->isChecked();
    m_bStartMenu = m_startMenuCheck->isChecked();
}

// /opt gives /opt/Nolu, the root gives /Nolu, and /opt/Nolu is kept. The comparison is
// case-sensitive, so /opt/nolu becomes /opt/nolu/Nolu.
QString CInstallFolderDlg::FolderForChoice(const QString& chosen)
{
    if (chosen.endsWith(QStringLiteral("/Nolu")))
        return chosen;
    // The root already ends with its separator.
    return chosen + (chosen.endsWith(u'/') ? QStringLiteral("Nolu") : QStringLiteral("/Nolu"));
}

// /opt/Nolu/ becomes /opt/Nolu. The root is left alone, as dropping its only character would leave
// an empty path.
QString CInstallFolderDlg::FolderForConfirm(const QString& folder)
{
    if (folder.endsWith(u'/') && folder != QStringLiteral("/"))
        return folder.chopped(1);
    return folder;
}

void CInstallFolderDlg::OnBrowse()
{
    // Typed text and ticks are taken first, because UpdateControls below rewrites every control
    // from the members. It also makes the dialog start from the folder typed, which stays if the
    // user cancels.
    TakeControls();
    CFolderDialog dialog(QStringLiteral("フォルダを選択してください"), m_strInstallFolder, parentWidget());
    if (dialog.DoModal())
        m_strInstallFolder = FolderForChoice(dialog.GetResult());
    UpdateControls();
}

void CInstallFolderDlg::OnOK()
{
    TakeControls();
    // Only the member gets the trimmed path, and it must have it before done ends the dialog.
    m_strInstallFolder = FolderForConfirm(m_strInstallFolder);
    done(IDOK);
}
