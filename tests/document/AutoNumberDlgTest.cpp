#include "document/AutoNumberDlg.h"

#include "common/ProfileHelper.h"
#include "platform/ScriptedAnswerer.h"
#include "DocumentTestSupport.h"

#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    int first;
    int last;
    int formatIndex;
    int number;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    {1, 10, 1, 1, "01"},  {1, 10, 1, 9, "09"}, {1, 10, 1, 10, "10"}, {1, 10, 1, 11, ""},
    {1, 10, 0, 7, "7"},   {5, 8, 0, 4, ""},    {5, 8, 0, 5, "5"},    {5, 8, 1, 8, "08"},
    {0, 99, 1, 0, "00"},  {0, 99, 0, 99, "99"},
};

void setNumbers(CAutoNumberDlg& dlg, int first, int last)
{
    dlg.findChild<QSpinBox*>(QStringLiteral("1090"))->setValue(first);
    dlg.findChild<QSpinBox*>(QStringLiteral("1262"))->setValue(last);
}

}  // namespace

TEST(AutoNumberDlg, FormatsNumbersWithinTheRange)
{
    SettingsFolder folder;
    for (const FormatCase& c : kFormatCases) {
        CAutoNumberDlg dlg;
        dlg.findChild<QComboBox*>(QStringLiteral("1182"))->setCurrentIndex(c.formatIndex);
        setNumbers(dlg, c.first, c.last);
        ASSERT_TRUE(dlg.ReadControls());
        EXPECT_EQ(dlg.FormatNumber(c.number), QString::fromUtf8(c.expected)) << c.first << ".." << c.last << " " << c.number;
    }
}

TEST(AutoNumberDlg, SuffixIsTheFirstCharacterOfTheItem)
{
    SettingsFolder folder;
    const char* const expected[] = {";", ":", ".", ",", " "};
    for (int i = 0; i < 5; ++i) {
        CAutoNumberDlg dlg;
        dlg.findChild<QComboBox*>(QStringLiteral("1225"))->setCurrentIndex(i);
        setNumbers(dlg, 1, 2);
        ASSERT_TRUE(dlg.ReadControls());
        EXPECT_EQ(dlg.GetSuffix(), QString::fromLatin1(expected[i]));
    }
    CAutoNumberDlg dlg;
    dlg.m_strSuffix = QStringLiteral(";");
    EXPECT_TRUE(dlg.GetSuffix().isEmpty());
}

TEST(AutoNumberDlg, OkRemembersChoicesAndRefusesLastNumberZero)
{
    SettingsFolder folder;
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    {
        CAutoNumberDlg dlg;
        dlg.findChild<QComboBox*>(QStringLiteral("1225"))->setCurrentIndex(4);
        dlg.findChild<QComboBox*>(QStringLiteral("1182"))->setCurrentIndex(1);
        dlg.accept();  // last number still 0
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Ans"), QStringLiteral("Add"), 0), 4);
        EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Ans"), QStringLiteral("Pattern"), 0), 1);
        setNumbers(dlg, 1, 12);
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    CAutoNumberDlg again;
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("1225"))->currentIndex(), 4);
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("1182"))->currentIndex(), 1);
}

TEST(AutoNumberDlg, RunnerReplacesTheModalRun)
{
    SettingsFolder folder;
    int runs = 0;
    SetAutoNumberRunner([&](CAutoNumberDlg&) { ++runs; return true; });
    CAutoNumberDlg dlg;
    EXPECT_TRUE(RunAutoNumberDialog(dlg));
    SetAutoNumberRunner(nullptr);
    EXPECT_EQ(runs, 1);
}
