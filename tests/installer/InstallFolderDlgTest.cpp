/*
 * Tests the installer's folder dialog, first the two static functions that turn a chosen or typed
 * path into the install folder, then the controls that use them. Values go from the members to the
 * controls through UpdateControls and come back when the OK button is clicked. The browse button
 * fills the edit from a scripted folder answer, so no real folder dialog needs a user.
 */
#include "installer/InstallFolderDlg.h"

#include "platform/ScriptedAnswerer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(InstallFolderDlg, ChosenFolderGetsAFolderNolu)
{
    struct Case {
        const char* chosen;
        const char* folder;
    };
    // The name is added unless the last part is already exactly Nolu. The comparison minds case,
    // so /home/u/Apps/nolu gains another level, and the root gives /Nolu with a single slash.
    const Case cases[] = {
        {"/home/u/Apps", "/home/u/Apps/Nolu"},
        {"/home/u/Apps/Nolu", "/home/u/Apps/Nolu"},
        {"/home/u/Apps/nolu", "/home/u/Apps/nolu/Nolu"},
        {"/", "/Nolu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInstallFolderDlg::FolderForChoice(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.folder));
}

TEST(InstallFolderDlg, ConfirmDropsOneTrailingSeparatorButNotTheRoot)
{
    struct Case {
        const char* typed;
        const char* folder;
    };
    // Just one slash goes: /home/u// keeps its other one and becomes /home/u/. The root is left
    // whole, since dropping its slash would leave an empty path, and an empty input stays empty.
    const Case cases[] = {
        {"/home/u/Apps/Nolu/", "/home/u/Apps/Nolu"},
        {"/home/u/Apps/Nolu", "/home/u/Apps/Nolu"},
        {"/home/u//", "/home/u/"},
        {"/", "/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInstallFolderDlg::FolderForConfirm(QString::fromUtf8(c.typed)), QString::fromUtf8(c.folder));
}

TEST(InstallFolderDlg, ControlsShowAndTakeTheValues)
{
    CInstallFolderDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));
    // The controls are looked up by object name, which is a number written as text. A wrong name
    // or type gives null, hence the assertion before the first use.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("1001"));
    auto* desktop = dialog.findChild<QCheckBox*>(QStringLiteral("1003"));
    auto* startMenu = dialog.findChild<QCheckBox*>(QStringLiteral("1004"));
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("1002"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("1"));
    ASSERT_TRUE(edit && desktop && startMenu && browse && ok);
    EXPECT_EQ(desktop->text(), QStringLiteral("デスクトップのショートカットを置く"));
    EXPECT_EQ(startMenu->text(), QStringLiteral("スタートメニューに登録する"));
    EXPECT_EQ(browse->text(), QStringLiteral("参照"));
    EXPECT_EQ(ok->text(), QStringLiteral("インストール開始"));
    EXPECT_TRUE(desktop->isChecked());
    EXPECT_TRUE(startMenu->isChecked());

    // Setting the member alone is not expected to reach the edit; UpdateControls carries it there.
    dialog.m_strInstallFolder = QStringLiteral("/preset/Nolu");
    dialog.UpdateControls();
    EXPECT_EQ(edit->text(), QStringLiteral("/preset/Nolu"));

    edit->setText(QStringLiteral("/typed/Nolu/"));
    startMenu->setChecked(false);
    // The click takes the typed text and the check marks into the members. The typed path ends in
    // a slash, so the member also shows that the confirm rule was applied. Result 1 is
    // QDialog::Accepted.
    ok->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.m_strInstallFolder, QStringLiteral("/typed/Nolu"));
    EXPECT_TRUE(dialog.m_bDesktop);
    EXPECT_FALSE(dialog.m_bStartMenu);
}

TEST(InstallFolderDlg, BrowseFillsTheEditAndKeepsItOnCancel)
{
    QTemporaryDir dir;
    ScriptedAnswerer answers;
    CInstallFolderDlg dialog;
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("1001"));
    auto* desktop = dialog.findChild<QCheckBox*>(QStringLiteral("1003"));
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("1002"));
    edit->setText(QStringLiteral("/before"));
    // The box starts checked, so a browse that put every control back to its starting state would
    // show up below.
    desktop->setChecked(false);

    // The answer is queued before the click because the click runs its handler before it returns.
    answers.folderAnswers.enqueue(dir.path());
    browse->click();
    EXPECT_EQ(edit->text(), dir.path() + QStringLiteral("/Nolu"));
    // The check box the user cleared stays cleared.
    EXPECT_FALSE(desktop->isChecked());

    // A null string plays the cancelled dialog. The edit must keep the earlier choice and not
    // become empty or gain a second Nolu.
    answers.folderAnswers.enqueue(QString());
    browse->click();
    EXPECT_EQ(edit->text(), dir.path() + QStringLiteral("/Nolu"));
    EXPECT_EQ(answers.unexpected, 0);
}
