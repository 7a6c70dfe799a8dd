#include "paper/KemwizPages.h"

#include "common/ProfileHelper.h"
#include "paper/PaperInfo.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "platform/UserPrompt.h"
#include "support/TempProgramFolder.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class KemwizTest : public ::testing::Test {
protected:
    static void Type(QWidget* page, const char* id, const QString& text)
    {
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Walks to the group page with the given number of groups.
    void ToGroups(CNewPaperWizard& wizard, int groups)
    {
        wizard.Next();
        Type(wizard.PaperPageWidget(), "1078", QStringLiteral("名刺"));
        Type(wizard.PaperPageWidget(), "1015", QStringLiteral("100"));
        Type(wizard.PaperPageWidget(), "1016", QStringLiteral("148"));
        wizard.Next();
        Type(wizard.CountPageWidget(), "1090", QString::number(groups));
        answers.messageAnswers.enqueue(IDYES);
        wizard.Next();
    }
    QString Progress(CNewPaperWizard& wizard)
    {
        return wizard.SheelPageWidget()->findChild<QLabel*>(QStringLiteral("1178"))->text();
    }
    TempProgramFolder folder;
    bool storeSet = (CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini")))), true);
    ScriptedAnswerer answers;
    CPaperSet known;
};

} // namespace

TEST_F(KemwizTest, EmptyNameKeepsThePaperPage)
{
    CNewPaperWizard wizard(&known);
    wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::paperPage);
    wizard.Next();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::paperPage);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("用紙名を入力してください"));
}

TEST_F(KemwizTest, TwoGroupsAreWalkedInTurnAndMakeThePaper)
{
    CNewPaperWizard wizard(&known);
    ToGroups(wizard, 2);
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    EXPECT_EQ(Progress(wizard), QStringLiteral("現在、2グループ中、1個目のシールグループを作成中"));
    Type(wizard.SheelPageWidget(), "1013", QStringLiteral("3"));
    Type(wizard.SheelPageWidget(), "1014", QStringLiteral("4"));
    wizard.Next();
    wizard.Next();
    answers.messageAnswers.enqueue(IDYES);
    wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    EXPECT_EQ(wizard.CurrentGroup(), 1);
    EXPECT_EQ(Progress(wizard), QStringLiteral("現在、2グループ中、2個目のシールグループを作成中"));
    wizard.Next();
    wizard.Next();
    const int questions = answers.messages.size();
    wizard.Next();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::categoryPage);
    EXPECT_EQ(answers.messages.size(), questions);
    wizard.Next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    std::unique_ptr<CPolyPaper> paper = wizard.TakePaper();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetName(), QStringLiteral("名刺"));
    EXPECT_EQ(paper->GetBlockCount(), 2);
    EXPECT_EQ(paper->GetStickerCount(), 12 + 1);
    EXPECT_FLOAT_EQ(paper->m_fSheetHeight, 148.f);
    EXPECT_TRUE(wizard.Category().isEmpty());
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Paper"), QStringLiteral("LastPaper")),
              QStringLiteral("名刺"));
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("LastY"), 0), 148);
}

TEST_F(KemwizTest, GoingBackClearsTheGroups)
{
    CNewPaperWizard wizard(&known);
    ToGroups(wizard, 2);
    answers.messageAnswers.enqueue(IDNO);
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    answers.messageAnswers.enqueue(IDYES);
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::countPage);
    EXPECT_EQ(wizard.Paper()->GetStickerCount(), 0);
    Type(wizard.CountPageWidget(), "1090", QStringLiteral("3"));
    answers.messageAnswers.enqueue(IDYES);
    wizard.Next();
    EXPECT_EQ(wizard.Paper()->GetBlockCount(), 3);
    EXPECT_EQ(wizard.Paper()->GetStickerCount(), 3);
    EXPECT_EQ(wizard.Paper()->GetName(), QStringLiteral("名刺"));
}
