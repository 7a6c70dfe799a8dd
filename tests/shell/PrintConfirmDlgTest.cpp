#include "shell/PrintConfirmDlg.h"

#include "PrintTestSupport.h"
#include "common/ColorBox.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/PrintSpinButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_TRUE(control) << id;
    return control;
}

QString Text(CPrintConfirmDlg& dialog, int id)
{
    return Control<QLineEdit>(dialog, id)->text();
}

void SetText(CPrintConfirmDlg& dialog, int id, const QString& text)
{
    Control<QLineEdit>(dialog, id)->setText(text);
}

class PrintConfirmDlgTest : public ::testing::Test {
protected:
    PrintSettingsFolder settings;
    ScriptedAnswerer answerer;
};

} // namespace

TEST_F(PrintConfirmDlgTest, ShowsTheStoredSettingsAndTheirDefaults)
{
    CPrintConfirmDlg dialog;
    dialog.LoadOptions();
    dialog.m_strPaperName = QStringLiteral("名刺10面");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷確認"));
    EXPECT_EQ(Control<QLabel>(dialog, 1246)->text(), QStringLiteral("名刺10面"));
    EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), QStringLiteral("プリンタの設定へ"));
    EXPECT_EQ(Control<QPushButton>(dialog, 2)->text(), QStringLiteral("いいえ"));
    const std::pair<int, const char*> edits[] = {{1354, "1"}, {1357, "5"}, {1018, "1"}, {1090, "5"}, {1289, "0"}, {1290, "0"}};
    for (const auto& [id, text] : edits)
        EXPECT_EQ(Text(dialog, id), QLatin1String(text)) << id;
    const std::pair<int, bool> checks[] = {{1271, true}, {1276, false}, {1340, false}, {1247, false},
                                           {1248, false}, {1249, false}, {1264, true},  {1326, false}};
    for (const auto& [id, checked] : checks)
        EXPECT_EQ(Control<QCheckBox>(dialog, id)->isChecked(), checked) << id;
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1355)->isChecked());
    EXPECT_EQ(Control<CColorBox>(dialog, 1250)->GetColor(), 0x969696u);
    EXPECT_EQ(Control<CColorBox>(dialog, 1251)->GetColor(), 0x6464F0u);
    EXPECT_EQ(Control<CColorBox>(dialog, 1252)->GetColor(), 0x969696u);
    EXPECT_EQ(dialog.PageSpin()->Upper(), 100);
    EXPECT_EQ(dialog.StepSpin()->Upper(), 200);
    EXPECT_EQ(dialog.WidthSpin()->Upper(), 10);
}

TEST_F(PrintConfirmDlgTest, UpdateModeNamesItsButtonsForUpdating)
{
    CPrintConfirmDlg dialog;
    dialog.LoadOptions();
    dialog.m_nUpdateMode = 1;
    dialog.show();
    EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), QStringLiteral("更新"));
    EXPECT_EQ(Control<QPushButton>(dialog, 2)->text(), QStringLiteral("キャンセル"));
}

TEST_F(PrintConfirmDlgTest, ValuesGoToThePrintSectionAndComeBack)
{
    {
        CPrintConfirmDlg dialog;
        dialog.LoadOptions();
        dialog.show();
        const std::pair<int, const char*> edits[] = {{1354, "3"}, {1357, "12"}, {1018, "4"},
                                                     {1090, "7"}, {1289, "20"}, {1290, "-15"}};
        for (const auto& [id, text] : edits)
            SetText(dialog, id, QLatin1String(text));
        for (int id : {1276, 1340, 1247, 1248, 1249, 1326})
            Control<QCheckBox>(dialog, id)->setChecked(true);
        for (int id : {1271, 1264})
            Control<QCheckBox>(dialog, id)->setChecked(false);
        Control<QRadioButton>(dialog, 1356)->click();
        Control<CColorBox>(dialog, 1250)->SetColor(0x112233);
        Control<CColorBox>(dialog, 1251)->SetColor(0x445566);
        Control<CColorBox>(dialog, 1252)->SetColor(0x778899);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        dialog.SaveOptions();
    }
    EXPECT_TRUE(settings.IniText().contains(QStringLiteral("[Print]")));
    EXPECT_TRUE(settings.IniText().contains(QStringLiteral("ExtraY=-15")));
    const PrintSettings s = PrintSettings::Load();
    EXPECT_EQ(s.nPage, 3);
    EXPECT_EQ(s.nIncre, 12);
    EXPECT_EQ(s.nIndexIncre, 1);
    EXPECT_EQ(s.nWidthLomm, 4);
    EXPECT_EQ(s.nTyottoLomm, 7);
    EXPECT_EQ(s.nExtraXLomm, 20);
    EXPECT_EQ(s.nExtraYLomm, -15);
    EXPECT_EQ(s.nLittleHami, 1);
    EXPECT_EQ(s.nMirror, 1);
    EXPECT_EQ(s.bWaku, 1);
    EXPECT_EQ(s.bCut, 1);
    EXPECT_EQ(s.bMultiline, 1);
    EXPECT_EQ(s.nOnlyCorner, 1);
    EXPECT_EQ(s.nQulifyObject, 0);
    EXPECT_EQ(s.nOnlyValid, 0);
    EXPECT_EQ(s.crWaku, 0x112233u);
    EXPECT_EQ(s.crCut, 0x445566u);
    EXPECT_EQ(s.crMultiline, 0x778899u);
    EXPECT_EQ(PrintSettings::StoredPageCount(), 3);

    CPrintConfirmDlg again;
    again.LoadOptions();
    again.show();
    EXPECT_EQ(Text(again, 1290), QStringLiteral("-15"));
    EXPECT_TRUE(Control<QRadioButton>(again, 1356)->isChecked());
}

TEST_F(PrintConfirmDlgTest, ValueOutOfRangeKeepsTheDialogOpen)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {1354, "101", "1 から 100 までの整数を入力してください。"},
        {1354, "0", "1 から 100 までの整数を入力してください。"},
        {1357, "201", "1 から 200 までの整数を入力してください。"},
        {1018, "11", "1 から 10 までの整数を入力してください。"},
        {1290, "abc", "整数を入力してください。"},
    };
    for (const Case& c : cases) {
        CPrintConfirmDlg dialog;
        dialog.LoadOptions();
        dialog.show();
        SetText(dialog, c.id, QLatin1String(c.text));
        answerer.messages.clear();
        answerer.messageAnswers.enqueue(IDOK);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << c.id << " " << c.text;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(answerer.messages.size(), 1) << c.id;
        EXPECT_EQ(answerer.messages[0].text, QString::fromUtf8(c.message));
    }
}

TEST_F(PrintConfirmDlgTest, PageStepControlsFollowThePageCountAndTheChoice)
{
    CPrintConfirmDlg dialog;
    dialog.LoadOptions();
    dialog.show();
    auto* byCount = Control<QRadioButton>(dialog, 1355);
    auto* given = Control<QRadioButton>(dialog, 1356);
    auto* step = Control<QLineEdit>(dialog, 1357);
    // One page: the data never advances, so there is no step to choose.
    EXPECT_FALSE(byCount->isEnabled());
    EXPECT_FALSE(given->isEnabled());
    EXPECT_FALSE(step->isEnabled());

    dialog.PageSpin()->Step(1);
    EXPECT_EQ(Text(dialog, 1354), QStringLiteral("2"));
    EXPECT_TRUE(byCount->isEnabled());
    EXPECT_TRUE(given->isEnabled());
    EXPECT_FALSE(step->isEnabled());

    given->click();
    EXPECT_TRUE(step->isEnabled());
    byCount->click();
    EXPECT_FALSE(step->isEnabled());

    // A half-typed count changes nothing and asks nothing.
    given->click();
    SetText(dialog, 1354, QString());
    EXPECT_TRUE(step->isEnabled());
    EXPECT_TRUE(answerer.messages.isEmpty());
    SetText(dialog, 1354, QStringLiteral("1"));
    EXPECT_FALSE(step->isEnabled());
    EXPECT_FALSE(given->isEnabled());
}

TEST_F(PrintConfirmDlgTest, SpinsStayInTheirRanges)
{
    CPrintConfirmDlg dialog;
    dialog.LoadOptions();
    dialog.show();
    dialog.PageSpin()->Step(-1);
    EXPECT_EQ(Text(dialog, 1354), QStringLiteral("1"));
    SetText(dialog, 1018, QStringLiteral("10"));
    dialog.WidthSpin()->Step(1);
    EXPECT_EQ(Text(dialog, 1018), QStringLiteral("10"));
    dialog.WidthSpin()->Step(-1);
    EXPECT_EQ(Text(dialog, 1018), QStringLiteral("9"));
}
