/*
 * Drives the print detail dialog through its own child widgets, found by numeric id, and checks
 * what clicks, spin steps and typed text write into the sticker. Each test starts with one sticker
 * of known scale, position and fit, a one-sticker paper block and settings held in memory. A test
 * may change dialog fields first; Open() then hands over the sticker and block and shows the
 * window. The position and scale boxes stay disabled until the toggle 1156 is clicked, so tests
 * that type or step values click it first.
 */
#include "shell/PrintDetailDlg.h"

#include "PrintTestSupport.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/PrintImageDlg.h"
#include "shell/PrintSpinButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class PrintDetailDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto dib = std::make_unique<CDib>();
        // Colours are 0x00BBGGRR, so this is plain red, the colour the preview test looks for.
        dib->CreateBlank(560, 360, 0x0000FF);
        sticker.SetImage(std::move(dib));
        // 0.333 is deliberately not a whole percent: the box shows 33, and a vertical scale of
        // 0.33 afterwards proves that the dialog wrote to the sticker.
        sticker.SetScale(1.5f, 0.333f);
        sticker.SetPrintValues(3, -4, 7, 8);
        sticker.SetFitMode(1);
    }

    template <typename T>
    T* Control(int id)
    {
        // Each control's object name is its id in decimal. A fatal ASSERT cannot be used in a
        // function that returns a value, so a wrong id or widget type is reported here and the
        // caller gets null.
        T* control = dialog.findChild<T*>(QString::number(id));
        EXPECT_TRUE(control) << id;
        return control;
    }
    QLineEdit* Edit(int id) { return Control<QLineEdit>(id); }

    void Open()
    {
        dialog.SetTarget(&sticker, block.get());
        dialog.show();
    }

    // Declared first so that the settings store is installed before the dialog is built and
    // removed only after it is gone. The sticker and block also precede the dialog, which is
    // handed plain pointers to them.
    MemorySettings settings;
    ScriptedAnswerer answerer;
    CSheel sticker;
    std::unique_ptr<CPaperInfo> block = MakeBlock(1, 1);
    CPrintDetailDlg dialog;
};

} // namespace

TEST_F(PrintDetailDlgTest, OpensWithTheStickersValues)
{
    // The field is an index into the radio buttons 1109 to 1113, which stand for alignments -2 to
    // 2. Index 3 therefore checks 1112 and gives the sticker alignment 3 - 2 = 1.
    dialog.m_nAlign = 3;
    Open();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("詳細オプション"));
    EXPECT_FALSE(dialog.IsInitialising());
    EXPECT_EQ(Edit(1163)->text(), QStringLiteral("150"));
    EXPECT_EQ(Edit(1164)->text(), QStringLiteral("33"));  // truncated
    EXPECT_EQ(Edit(1158)->text(), QStringLiteral("3"));
    EXPECT_EQ(Edit(1159)->text(), QStringLiteral("-4"));
    EXPECT_TRUE(Control<QRadioButton>(1112)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(1107)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(1162)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(1165)->isChecked());
    // Positions may be negative, while a scale cannot be stepped below 1 percent.
    EXPECT_EQ(dialog.Spin(1124)->Lower(), -500);
    EXPECT_EQ(dialog.Spin(1122)->Lower(), 1);
    EXPECT_EQ(dialog.Spin(1123)->Upper(), 500);
    // The exchange on opening already writes the dialog's values into the sticker.
    EXPECT_EQ(sticker.GetPrintAlign(), 1);
    EXPECT_FLOAT_EQ(sticker.GetScaleY(), 0.33f);
    int top, left, v3, v4;
    sticker.GetPrintValues(top, left, v3, v4);
    // The third and fourth print values must survive the exchange unchanged.
    EXPECT_EQ(v3, 7);
    EXPECT_EQ(v4, 8);
}

TEST_F(PrintDetailDlgTest, OpensCompactAndTheToggleShowsTheDetails)
{
    Open();
    EXPECT_FALSE(dialog.IsDetailShown());
    auto* toggle = Control<QPushButton>(1156);
    EXPECT_EQ(toggle->text(), QStringLiteral("詳細>>"));
    const int compactWidth = dialog.width();
    // QRect::right() is the last column inside the rectangle, hence the + 1: the compact window
    // ends exactly at the right edge of control 1157.
    EXPECT_EQ(compactWidth, Control<QWidget>(1157)->geometry().right() + 1);
    for (int id : {1158, 1163, 1167, 1168, 1165})
        EXPECT_FALSE(Control<QWidget>(id)->isEnabled()) << id;
    for (int id : {1109, 1107, 1, 2, 1156})
        EXPECT_TRUE(Control<QWidget>(id)->isEnabled()) << id;

    toggle->click();
    EXPECT_TRUE(dialog.IsDetailShown());
    EXPECT_EQ(toggle->text(), QStringLiteral("<<簡易"));
    EXPECT_GT(dialog.width(), compactWidth);
    for (int id : {1158, 1163, 1167, 1168, 1165})
        EXPECT_TRUE(Control<QWidget>(id)->isEnabled()) << id;

    // Every new dialog starts compact again.
    CPrintDetailDlg next;
    next.SetTarget(&sticker, block.get());
    next.show();
    EXPECT_FALSE(next.IsDetailShown());
    EXPECT_EQ(next.width(), compactWidth);
}

TEST_F(PrintDetailDlgTest, FillBoxOffWhenNotOffered)
{
    dialog.m_bFitEnabled = 0;
    Open();
    EXPECT_FALSE(Control<QWidget>(1107)->isEnabled());
    // Showing the details enables other controls; it must not enable the fill box along with them.
    Control<QPushButton>(1156)->click();
    EXPECT_FALSE(Control<QWidget>(1107)->isEnabled());
}

TEST_F(PrintDetailDlgTest, AlignmentRadioClearsTheUsePositionFlag)
{
    // Set beforehand so that the 0 expected below can only come from the click.
    sticker.SetUsePosition(1);
    Open();
    Control<QRadioButton>(1109)->click();
    EXPECT_EQ(sticker.GetUsePosition(), 0);
    EXPECT_EQ(sticker.GetPrintAlign(), -2);
    Control<QRadioButton>(1113)->click();
    EXPECT_EQ(sticker.GetPrintAlign(), 2);
}

TEST_F(PrintDetailDlgTest, SpinsSetTheUseFlagsAndTheFitFollowsTheBox)
{
    Open();
    Control<QPushButton>(1156)->click();
    dialog.Spin(1124)->Step(1);
    EXPECT_EQ(sticker.GetUsePosition(), 1);
    EXPECT_EQ(sticker.GetPrintTop(), 4);
    dialog.Spin(1119)->Step(-1);
    EXPECT_EQ(sticker.GetPrintLeft(), -5);

    // A scale spin asks for the scale and no fill, but the change that
    // follows exchanges the box again: the fill stays as the box shows.
    dialog.Spin(1122)->Step(1);
    EXPECT_EQ(sticker.GetUseSize(), 1);
    EXPECT_EQ(sticker.GetFitMode(), 1);
    // Unchecking the box clears the fit and the use-size flag that the spin has just set.
    Control<QCheckBox>(1107)->click();
    EXPECT_EQ(sticker.GetUseSize(), 0);
    EXPECT_EQ(sticker.GetFitMode(), 0);
    // With the box now off, a scale step sets the use-size flag again and the fit stays 0.
    dialog.Spin(1123)->Step(1);
    EXPECT_EQ(sticker.GetUseSize(), 1);
    EXPECT_EQ(sticker.GetFitMode(), 0);
}

TEST_F(PrintDetailDlgTest, KeepAspectCopiesOneScaleToTheOther)
{
    Open();
    Control<QPushButton>(1156)->click();
    // The box already shows 150, so this leaves its text unchanged; 120 is the first real change,
    // and it replaces the 33 in the other box.
    Edit(1163)->setText(QStringLiteral("150"));
    Edit(1163)->setText(QStringLiteral("120"));
    EXPECT_EQ(Edit(1164)->text(), QStringLiteral("120"));
    EXPECT_FLOAT_EQ(sticker.GetScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(sticker.GetScaleY(), 1.2f);
    Edit(1164)->setText(QStringLiteral("80"));
    EXPECT_EQ(Edit(1163)->text(), QStringLiteral("80"));

    Control<QCheckBox>(1162)->click();  // no longer kept
    Edit(1163)->setText(QStringLiteral("200"));
    EXPECT_EQ(Edit(1164)->text(), QStringLiteral("80"));
    EXPECT_FLOAT_EQ(sticker.GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sticker.GetScaleY(), 0.8f);
}

TEST_F(PrintDetailDlgTest, HalfTypedNumbersAskNothing)
{
    Open();
    Control<QPushButton>(1156)->click();
    // Neither an empty box nor a lone minus sign is a number yet, so the sticker keeps its top of
    // 3 and no message appears.
    Edit(1158)->setText(QString());
    Edit(1158)->setText(QStringLiteral("-"));
    EXPECT_EQ(sticker.GetPrintTop(), 3);
    Edit(1158)->setText(QStringLiteral("-12"));
    EXPECT_EQ(sticker.GetPrintTop(), -12);
    EXPECT_TRUE(answerer.messages.isEmpty());
}

TEST_F(PrintDetailDlgTest, EnlargedViewShowsTheSameSticker)
{
    int runs = 0;
    // Stands in for running the popup, so no modal loop blocks the test. The counter proves that
    // the callback ran; otherwise its expectations could be skipped unnoticed.
    dialog.m_runImageDialog = [&](CPrintImageDlg& image) {
        ++runs;
        image.show();
        EXPECT_EQ(image.Preview().Sticker(), &sticker);
        EXPECT_EQ(image.Preview().Block(), block.get());
    };
    Open();
    Control<QPushButton>(1156)->click();
    Control<QPushButton>(1168)->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(PrintDetailDlgTest, OkAndCancelEndTheDialog)
{
    Open();
    Control<QPushButton>(1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CPrintDetailDlg other;
    other.SetTarget(&sticker, block.get());
    other.show();
    // Control() searches only the fixture's dialog, so the second dialog is searched directly.
    other.findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST_F(PrintDetailDlgTest, PreviewPaintsTheStickerWhenTheDetailsShow)
{
    Open();
    Control<QPushButton>(1156)->click();
    const QImage shown = Control<QWidget>(1167)->grab().toImage();
    EXPECT_EQ(PixelAt(shown, shown.width() / 2, shown.height() / 2), 0x0000FFu);
}
