/*
 * Drives the colour dialog, its custom colour list and the colour box through their real widgets
 * and compares the results with exact colours and file bytes. Controls are found by object names
 * that are numbers, and mouse events are sent directly to the widgets. The dialog and the tests
 * meet in CustomColor.hst inside a temporary program folder, which has to exist before a dialog is
 * built. Modal parts are answered by a replaced name prompt, a queued timer or a scripted runner,
 * so nothing waits for a user.
 */
#include "common/ColorBox.h"
#include "common/ColorDialog.h"
#include "common/ColorRef.h"
#include "common/CustomColors.h"
#include "common/ColorSpectrum.h"
#include "common/LuminanceBar.h"
#include "common/ScreenColorPicker.h"
#include "platform/Archive.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The bytes of a list holding one colour. Tests cut it short to make damaged files, and compare it
// whole with what the dialog writes.
QByteArray skyFile()
{
    return Bytes().i32(0).i32(1).sjis(QStringLiteral("sky")).u32(RGB(10, 20, 30));
}

// Delivers the event synchronously, so its effects can be checked as soon as this returns. The
// position is in the target's own coordinates. A move carries no button, so it acts as hovering
// and not as dragging.
void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, const QPoint& pos)
{
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(CustomColorsTest, ReadsAndWritesByteForByte)
{
    QByteArray bytes = Bytes()
                           .i32(0)
                           .i32(2)
                           .sjis(QStringLiteral("sky"))
                           .u32(RGB(10, 20, 30))
                           .sjis(QStringLiteral("桜色"))
                           .u32(0x00E0D0FF);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    CArchive load(&in, CArchive::load);
    CCustomColors colors;
    colors.Read(load);
    ASSERT_EQ(colors.GetCount(), 2);
    EXPECT_EQ(colors.m_names, (QStringList{QStringLiteral("sky"), QStringLiteral("桜色")}));
    // RGB puts red in the lowest byte: 30, 20 and 10 are 0x1E, 0x14 and 0x0A, which read from the
    // top give 0x001E140A.
    EXPECT_EQ(colors.m_colors[0], 0x001E140Au);

    QByteArray out;
    QBuffer outBuffer(&out);
    outBuffer.open(QIODevice::WriteOnly);
    CArchive store(&outBuffer, CArchive::store);
    colors.Write(store);
    // The archive is closed before the comparison, so that its output is complete.
    store.Close();
    EXPECT_EQ(out, bytes);
}

TEST(CustomColorsDamaged, TruncatedOrHugeCountsLoadEmpty)
{
    TempProgramFolder folder;
    // The first three stop inside the data, the very first within its opening integer. The fourth
    // announces 0x7FFFFFFF entries with a single byte behind it, and the last a name of 0xFFFFFFF0
    // bytes. Neither count may be believed when space is set aside.
    const QByteArray cases[] = {
        skyFile().left(3),
        skyFile().left(10),
        skyFile().left(13),
        Bytes().i32(0).i32(0x7FFFFFFF).u8(0),
        Bytes().i32(0).i32(1).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0),
    };
    for (const QByteArray& bytes : cases) {
        folder.WriteFile("CustomColor.hst", bytes);
        CCustomColors colors;
        // The entry added beforehand shows that a failed load empties the list, and keeps neither
        // old colours nor part of the new ones.
        colors.Add(1, QStringLiteral("old"));
        EXPECT_FALSE(colors.LoadFile(folder.File("CustomColor.hst"))) << bytes.toHex().constData();
        EXPECT_EQ(colors.GetCount(), 0);
    }
    // A missing file, an empty file and a negative count are no failures: each loads as an empty
    // list and returns true.
    CCustomColors colors;
    EXPECT_TRUE(colors.LoadFile(folder.File("missing.hst")));
    folder.WriteFile("empty.hst", QByteArray());
    EXPECT_TRUE(colors.LoadFile(folder.File("empty.hst")));
    folder.WriteFile("negative.hst", Bytes().i32(0).i32(-4));
    EXPECT_TRUE(colors.LoadFile(folder.File("negative.hst")));
    EXPECT_EQ(colors.GetCount(), 0);
}

// The dialog is given no path, so it finds its colour file through the temporary program folder.
// GoogleTest builds a new fixture for each test, and with it a folder without colours left from
// the test before.
class ColorDialogTest : public ::testing::Test {
protected:
    QLineEdit* edit(CColorDialogEx& dialog, int id)
    {
        return dialog.findChild<QLineEdit*>(QString::number(id));
    }
    // Fills the red, green and blue edits, 706 to 708. QLineEdit::setText does not emit
    // textEdited, so the signal is emitted by hand to make the dialog react as it does to typing.
    void typeRgb(CColorDialogEx& dialog, int r, int g, int b)
    {
        const int values[] = {r, g, b};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* e = edit(dialog, 706 + i);
            e->setText(QString::number(values[i]));
            emit e->textEdited(e->text());
        }
    }
    // Replaces the prompt for a name with one that answers at once; returning true means the
    // prompt was confirmed. The name is captured by value because the dialog keeps the function
    // after this call has returned.
    static void answerName(CColorDialogEx& dialog, const QString& name)
    {
        dialog.m_askName = [name](QString& answer) {
            answer = name;
            return true;
        };
    }

    TempProgramFolder folder;
};

TEST_F(ColorDialogTest, ControlsOfTheDialog)
{
    CColorDialogEx dialog(RGB(1, 2, 3), CC_FULLOPEN);
    EXPECT_EQ(dialog.windowTitle(), "色の選択");
    // Only the requested bit is compared, so other flags may be set as well.
    EXPECT_EQ(dialog.GetFlags() & CC_FULLOPEN, DWORD(CC_FULLOPEN));
    for (int id : {703, 704, 705, 706, 707, 708})
        EXPECT_NE(edit(dialog, id), nullptr) << id;
    const struct {
        int id;
        const char* text;
    } buttons[] = {{1301, "追加(&A)"}, {1302, "削除(&D)"}, {713, "画面からキャプチャー(&A)"}, {1, "OK"}, {2, "キャンセル"}};
    for (const auto& b : buttons) {
        auto* button = dialog.findChild<QPushButton*>(QString::number(b.id));
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    }
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("1300"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->headerItem()->text(0), "作成した色");
    EXPECT_EQ(list->columnWidth(0), 170);
    EXPECT_EQ(list->headerItem()->text(1), "RGB");
    EXPECT_EQ(list->columnWidth(1), 80);
    EXPECT_EQ(edit(dialog, 706)->text(), "1");
    EXPECT_EQ(edit(dialog, 708)->text(), "3");
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(1, 2, 3));
}

TEST_F(ColorDialogTest, AddedColourIsListedAndWrittenAtTheEnd)
{
    {
        CColorDialogEx dialog(0);
        typeRgb(dialog, 10, 20, 30);
        answerName(dialog, QStringLiteral("sky"));
        dialog.OnAdd();
        CListCtrlEx& list = dialog.GetColorList();
        ASSERT_EQ(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemText(0, 0), "sky");
        EXPECT_EQ(list.GetItemText(0, 1), "(10,20,30)");
        // OnAdd changes the list in memory only; the file is written when the dialog ends.
        EXPECT_TRUE(folder.ReadFile("CustomColor.hst").isEmpty());   // not before the dialog ends
        dialog.reject();   // cancelled: the colour stays added
        // Cancelling gives back the initial colour 0, although typing had made (10,20,30) current.
        EXPECT_EQ(dialog.GetColor(), 0u);
    }
    EXPECT_EQ(folder.ReadFile("CustomColor.hst"), skyFile());
}

TEST_F(ColorDialogTest, SelectingARowMakesItCurrentAndDeleteRemovesIt)
{
    folder.WriteFile("CustomColor.hst",
                     Bytes().i32(0).i32(2).sjis(QStringLiteral("a")).u32(RGB(1, 1, 1)).sjis(QStringLiteral("b")).u32(RGB(200, 100, 50)));
    CColorDialogEx dialog(0);
    CListCtrlEx& list = dialog.GetColorList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Rows run opposite to the stored order: the file holds a then b, so row 0 is entry 1.
    // Selecting or deleting a row has to turn the row number round, or the wrong colour is hit.
    EXPECT_EQ(list.GetItemText(0, 0), "b");   // newest first
    dialog.OnDelete();                        // nothing selected: nothing changes
    EXPECT_EQ(dialog.GetNamedColors().GetCount(), 2);

    list.SelectOnly(0);
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(200, 100, 50));
    EXPECT_EQ(edit(dialog, 707)->text(), "100");
    // Deleting takes away the named entry but leaves the current colour, which is why accept still
    // returns (200,100,50) below.
    dialog.OnDelete();
    ASSERT_EQ(dialog.GetNamedColors().GetCount(), 1);
    EXPECT_EQ(dialog.GetNamedColors().m_names[0], "a");
    dialog.accept();
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
    EXPECT_EQ(folder.ReadFile("CustomColor.hst"), Bytes().i32(0).i32(1).sjis(QStringLiteral("a")).u32(RGB(1, 1, 1)).data());
}

TEST_F(ColorDialogTest, EmptyNameIsAcceptedCancelAddsNothing)
{
    CColorDialogEx dialog(RGB(5, 6, 7));
    // A prompt that returns false stands for a cancelled one, and no entry is made.
    dialog.m_askName = [](QString&) { return false; };
    dialog.OnAdd();
    EXPECT_EQ(dialog.GetNamedColors().GetCount(), 0);
    // The answer decides and not the text: an empty name that was confirmed still adds the current
    // colour.
    answerName(dialog, QString());
    dialog.OnAdd();
    ASSERT_EQ(dialog.GetNamedColors().GetCount(), 1);
    EXPECT_EQ(dialog.GetNamedColors().m_colors[0], RGB(5, 6, 7));
}

TEST_F(ColorDialogTest, HueSaturationLuminanceFollowTheColour)
{
    CColorDialogEx dialog(RGB(255, 0, 0));
    // The three values run from 0 to 240. Pure red has hue 0, full saturation 240 and luminance
    // 120, halfway between black and white. Blue lies at 240 of 360 degrees, and 240 * 240 / 360 =
    // 160.
    EXPECT_EQ(edit(dialog, 703)->text(), "0");
    EXPECT_EQ(edit(dialog, 704)->text(), "240");
    EXPECT_EQ(edit(dialog, 705)->text(), "120");
    dialog.SetCurrentColor(RGB(0, 0, 255));
    EXPECT_EQ(edit(dialog, 703)->text(), "160");
    // Typing a luminance of 240 gives white.
    edit(dialog, 705)->setText(QStringLiteral("240"));
    // Emitted by hand, since setText alone does not count as typing.
    emit edit(dialog, 705)->textEdited(QStringLiteral("240"));
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, SpectrumAndLuminanceBarPick)
{
    // A middle grey has a luminance near 120, so choosing hue 0 at full saturation turns it into
    // pure red. Starting from black or white would hide the change.
    CColorDialogEx dialog(RGB(128, 128, 128));
    dialog.show();
    auto* spectrum = dialog.findChild<CColorSpectrum*>();
    auto* bar = dialog.findChild<CLuminanceBar*>();
    ASSERT_NE(spectrum, nullptr);
    ASSERT_NE(bar, nullptr);
    // A height of 241 gives each value from 0 to 240 its own pixel row, so the first and last rows
    // are exact extremes.
    spectrum->resize(240, 241);
    bar->resize(24, 241);
    sendMouse(spectrum, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(0, 0));   // hue 0, full saturation
    EXPECT_EQ(edit(dialog, 703)->text(), "0");
    EXPECT_EQ(edit(dialog, 704)->text(), "240");
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(255, 0, 0));
    sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 240));     // darkest
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(0, 0, 0));
    sendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 0));       // lightest
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(255, 255, 255));
}

TEST_F(ColorDialogTest, PickingPreviewsKeepsOrRestores)
{
    // The picker works on an image handed in, so the test does not depend on what the real screen
    // shows. Two single pixels differ from the black rest, so a position that is off by one is
    // noticed.
    QImage screen(QSize(640, 480), QImage::Format_RGB32);
    screen.fill(QColor(0, 0, 0));
    screen.setPixelColor(10, 10, QColor(11, 22, 33));
    screen.setPixelColor(20, 20, QColor(44, 55, 66));

    CColorDialogEx dialog(RGB(1, 2, 3));
    dialog.StartPicking(screen);
    ASSERT_TRUE(dialog.IsPicking());
    CScreenColorPicker* picker = dialog.GetPicker();
    ASSERT_NE(picker, nullptr);
    // With the picker as large as the image, widget positions and image pixels are the same.
    picker->setGeometry(0, 0, 640, 480);
    sendMouse(picker, QEvent::MouseMove, Qt::NoButton, QPoint(10, 10));
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(11, 22, 33));
    sendMouse(picker, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(10, 10));
    EXPECT_FALSE(dialog.IsPicking());
    // Moving only previewed (11,22,33); the right button ends picking and brings back the colour
    // from before it.
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(1, 2, 3));

    dialog.StartPicking(screen);
    // The picker is fetched again for the second round instead of reusing the earlier pointer.
    picker = dialog.GetPicker();
    picker->setGeometry(0, 0, 640, 480);
    sendMouse(picker, QEvent::MouseMove, Qt::NoButton, QPoint(10, 10));
    // The release is at another pixel than the last move, which shows that the colour is taken
    // where the button is let go and not from the preview.
    sendMouse(picker, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(20, 20));
    EXPECT_FALSE(dialog.IsPicking());
    EXPECT_EQ(dialog.GetCurrentColor(), RGB(44, 55, 66));
}

TEST_F(ColorDialogTest, DamagedFileIsNotOverwrittenUnlessChanged)
{
    QByteArray damaged = skyFile().left(12);
    folder.WriteFile("CustomColor.hst", damaged);
    {
        CColorDialogEx dialog(0);
        // The cut-off file loads as an empty list, and ending the dialog without a change must not
        // write that empty list over it.
        EXPECT_EQ(dialog.GetNamedColors().GetCount(), 0);
        dialog.accept();
    }
    EXPECT_EQ(folder.ReadFile("CustomColor.hst"), damaged);
    {
        CColorDialogEx dialog(RGB(10, 20, 30));
        answerName(dialog, QStringLiteral("sky"));
        dialog.OnAdd();
        dialog.accept();
    }
    // Adding a colour is a change, so the damaged bytes are now replaced by a complete file with
    // just that entry.
    EXPECT_EQ(folder.ReadFile("CustomColor.hst"), skyFile());
}

TEST(ColorBoxTest, PaintsItsColour)
{
    CColorBox box;
    box.resize(30, 20);
    EXPECT_EQ(box.GetColor(), 0u);
    box.SetColor(RGB(10, 200, 30));
    QImage image = box.grab().toImage();
    // The middle pixel is sampled to stay clear of anything drawn along the border.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(10, 200, 30));
    // The lowest byte is red, so 0x0000FF paints red and not blue.
    box.SetColor(0x0000FF);
    image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(255, 0, 0));
}

TEST(ColorBoxTest, ClickOpensTheDialogAndTakesTheChoice)
{
    TempProgramFolder folder;
    CColorBox box;
    box.resize(30, 20);
    box.SetColor(RGB(1, 2, 3));
    COLORREF seenInitial = 0xFFFFFFFF;
    int changes = 0;
    QObject::connect(&box, &CColorBox::colorChanged, [&](COLORREF) { ++changes; });
    // Queues the reply before the click. The click opens a modal dialog with its own event loop,
    // and the timer fires inside that loop, where the dialog is the active modal widget. Queued
    // after the click, it would come too late, as sendMouse returns only once the dialog has
    // closed.
    auto answer = [&](bool ok) {
        QTimer::singleShot(0, [&seenInitial, ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* colorDialog = dynamic_cast<CColorDialogEx*>(dialog);
            ASSERT_NE(colorDialog, nullptr);
            seenInitial = colorDialog->GetCurrentColor();
            colorDialog->SetCurrentColor(RGB(100, 150, 200));
            ok ? colorDialog->accept() : colorDialog->reject();
        });
    };
    answer(false);
    sendMouse(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(seenInitial, RGB(1, 2, 3));
    EXPECT_EQ(box.GetColor(), RGB(1, 2, 3));
    answer(true);
    sendMouse(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(box.GetColor(), RGB(100, 150, 200));
    // Only the accepted dialog emits colorChanged; the cancelled one leaves both the colour and
    // the count alone.
    EXPECT_EQ(changes, 1);
}

TEST(ColorBoxTest, ScriptedRunnerStandsInForTheDialog)
{
    CColorBox box;
    box.SetColor(RGB(9, 9, 9));
    DWORD seenFlags = 0;
    // The colour is passed by reference and works both ways: it arrives as the box's colour and
    // leaves as the choice, which the box takes when the runner returns true.
    SetColorDialogRunner([&](COLORREF& color, DWORD flags, QWidget*) {
        seenFlags = flags;
        EXPECT_EQ(color, RGB(9, 9, 9));
        color = RGB(1, 2, 3);
        return true;
    });
    EXPECT_TRUE(box.ChooseColor());
    // The runner outlives the call and refers to a local variable, so it has to be removed before
    // the test ends.
    SetColorDialogRunner(nullptr);
    EXPECT_EQ(box.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(seenFlags, DWORD(CC_FULLOPEN));
}

}  // namespace
