/*
 * Checks the hints that ask whether they should be shown again, and the plain message box.
 * ScriptedAnswerer records each box and supplies the queued answers in order, while the settings
 * go to an ini file in a temporary folder. ShowHint reads two settings under "Hint": one for the
 * hint's own number and a shared "NoError" that marks a box as still open.
 */
#include "common/Hint.h"
#include "common/HintTexts.h"
#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

class HintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is replaced before every test, so an answer saved by one test cannot silence a
        // hint in the next.
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    }
    static int setting(const QString& entry)
    {
        // The default -1 tells an entry that was never written from a stored 0.
        return CProfileHelper::GetProfileInt(QStringLiteral("Hint"), entry, -1);
    }

    TempProgramFolder folder;
    ScriptedAnswerer answers;
};

TEST_F(HintTest, YesTurnsTheHintOffForGood)
{
    answers.messageAnswers << IDYES;
    EXPECT_EQ(ShowHint(hintWelcome), 1);
    ASSERT_EQ(answers.messages.size(), 1);
    const UserPrompt::Message& box = answers.messages[0];
    EXPECT_EQ(box.text, HintText(62005) + QStringLiteral("\n\n次回からこのメッセージを表示しないようにしますか?"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("ノルクを使用していただき、ありがとうございます。\n\n")));
    EXPECT_EQ(box.type & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(box.type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(setting(QStringLiteral("Hint62005")), 0);
    // Back at 0 once the box is closed; a 1 left here would block later hints.
    EXPECT_EQ(setting(QStringLiteral("NoError")), 0);

    EXPECT_EQ(ShowHint(hintWelcome), 0);
    EXPECT_EQ(answers.messages.size(), 1);   // not shown again
}

TEST_F(HintTest, NoKeepsShowingAndEachHintIsRememberedApart)
{
    // Four answers serve five calls, because the last call shows no box.
    answers.messageAnswers << IDNO << IDNO << IDYES << IDNO;
    EXPECT_EQ(ShowHint(hintRotationHandle), 1);
    EXPECT_EQ(ShowHint(hintRotationHandle), 1);
    EXPECT_EQ(setting(QStringLiteral("Hint62010")), 1);
    EXPECT_EQ(ShowHint(hintSlowCommand), 1);     // yes: 62009 is off
    EXPECT_EQ(ShowHint(hintRotationHandle), 1);  // 62010 still due
    EXPECT_EQ(ShowHint(hintSlowCommand), 0);
    EXPECT_EQ(answers.messages.size(), 4);
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(HintTest, BlockedWhileABoxWasLeftOpen)
{
    // Imitates a run that ended with a box open. The hint stays silent and the flag is not
    // cleared.
    CProfileHelper::WriteProfileInt(QStringLiteral("Hint"), QStringLiteral("NoError"), 1);
    EXPECT_EQ(ShowHint(hintWelcome), 0);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(setting(QStringLiteral("NoError")), 1);
}

TEST_F(HintTest, UnknownHintShowsNothingAndKeepsItsSetting)
{
    // Returns 1 although no box appears, so the result alone does not prove that the user saw
    // something.
    EXPECT_EQ(ShowHint(61999), 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(setting(QStringLiteral("Hint61999")), -1);
    EXPECT_EQ(setting(QStringLiteral("NoError")), 0);
}

TEST_F(HintTest, EveryNamedHintHasItsText)
{
    struct Case {
        int id;
        const char* start;
    } cases[] = {{62000, "環境によっては"}, {62003, "ノルクでは、印刷する"}, {62004, "背景に画像を"}, {62006, "回転処理の変更"},
                 {62007, "複数のフォントや色"}, {62008, "従来の文字"}, {62009, "この処理には時間がかかる場合があります。"},
                 {62010, "この小さな青い枠"}, {62011, "シフトキーを押しながら"}};
    for (const Case& c : cases)
        EXPECT_TRUE(HintText(c.id).startsWith(QString::fromUtf8(c.start))) << c.id;
    // A number without a text gives an empty string.
    EXPECT_TRUE(HintText(62001).isEmpty());
}

TEST_F(HintTest, ShowMessageIsAPlainOkBox)
{
    ShowMessage(QStringLiteral("テスト"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, "テスト");
    EXPECT_EQ(answers.messages[0].type, unsigned(MB_OK));
}

}  // namespace
