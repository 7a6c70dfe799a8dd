/*
 * Builds a real CMainFrame and checks the pane arrangement, toolbars, status bar and the layout it
 * stores on closing. Each test creates an IniSettings object first and writes any profile entries
 * it needs before the frame, because the frame takes its start-up choices from them. Splitter
 * sizes are read only after showAndSettle has shown the window and let pending layout work run.
 * What the frame stored is then read back through readInt, whose odd default value tells a missing
 * entry from a stored zero.
 */
#include "FrameFakes.h"

#include "common/ProfileHelper.h"
#include "platform/CommandRouter.h"
#include "shell/DummyFrame2.h"
#include "shell/FrameStatusBar.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Walks the bar's actions in order and writes 0 for a separator, so one list comparison covers
// button order and grouping together.
QList<int> buttonsOf(QToolBar* bar)
{
    QList<int> ids;
    for (QAction* action : bar->actions())
        ids.append(action->isSeparator() ? 0 : CCommandRouter::CommandOf(action));
    return ids;
}

// Splitter sizes are final only once the window is exposed and its queued layout events have run.
// A failed ASSERT here leaves this helper only; the calling test still goes on to its next line.
void showAndSettle(QWidget& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

void writeInt(const char* section, const char* entry, int value)
{
    CProfileHelper::WriteProfileInt(QString::fromLatin1(section), QString::fromLatin1(entry), value);
}

// The default -12345 stands for an entry that was not written. Tests compare with it to prove that
// something was not saved, which 0 could not show because 0 is a real value of IsMax.
int readInt(const char* section, const char* entry)
{
    return CProfileHelper::GetProfileInt(QString::fromLatin1(section), QString::fromLatin1(entry), -12345);
}

}  // namespace

TEST(MainFrameLayout, TitleAndPanesOfANewFrame)
{
    IniSettings settings;
    CMainFrame frame;
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Nolu"));
    // The static accessor returns the frame just built, without any registration by the test.
    EXPECT_EQ(CMainFrame::MainFrame(), &frame);

    QSplitter* main = frame.MainSplitter();
    ASSERT_EQ(main->count(), 2);
    EXPECT_EQ(main->orientation(), Qt::Horizontal);
    EXPECT_EQ(main->widget(0)->objectName(), QStringLiteral("CNoluView"));
    EXPECT_EQ(main->widget(1), frame.RightFrame());
    QSplitter* right = frame.RightFrame()->Splitter();
    ASSERT_EQ(right->count(), 3);
    EXPECT_EQ(right->orientation(), Qt::Vertical);
    EXPECT_EQ(right->widget(0)->objectName(), QStringLiteral("CNoluPreView"));
    EXPECT_EQ(right->widget(1)->objectName(), QStringLiteral("CObjectView"));
    EXPECT_EQ(right->widget(2)->objectName(), QStringLiteral("CAlphaView"));
    EXPECT_TRUE(frame.RightFrame()->IsReady());
}

TEST(MainFrameLayout, WithoutSavedSizesTheEditColumnIsSixtyPercentAndThePreview400)
{
    IniSettings settings;
    // Saved sizes that must be ignored while saveWinsize is 0.
    writeInt("Nolu", "WindowSize1", 123);
    writeInt("Nolu", "WindowSize2", 77);
    CMainFrame frame;
    // Taken from the width before the window is shown, and cut to whole pixels: a width of 1001
    // gives 600, not 601.
    int expectedEdit = static_cast<int>(frame.width() * 0.6);
    showAndSettle(frame);
    EXPECT_EQ(frame.MainSplitter()->sizes().value(0), expectedEdit);
    QList<int> rows = frame.RightFrame()->Splitter()->sizes();
    EXPECT_EQ(rows.value(0), 400);
    // The bottom row has a fixed height, so the object list between it and the preview gets
    // whatever is left.
    EXPECT_EQ(rows.value(2), CDummyFrame2::transparencyHeightPx);
}

TEST(MainFrameLayout, TransparencyBarSnapsBackAndTheObjectListTakesTheDifference)
{
    IniSettings settings;
    CMainFrame frame;
    showAndSettle(frame);
    QSplitter* right = frame.RightFrame()->Splitter();
    QList<int> before = right->sizes();
    // Moves 15 pixels from the object list to the transparency bar. The total stays the same, so
    // QSplitter has no reason to scale the rows. Setting sizes from code does not emit
    // splitterMoved, hence the direct call of ResizeRows with the new bar height.
    right->setSizes({before[0], before[1] - 15, before[2] + 15});
    frame.RightFrame()->ResizeRows(right->sizes()[2]);
    QList<int> after = right->sizes();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], CDummyFrame2::transparencyHeightPx);
}

TEST(MainFrameLayout, ToolbarsHoldTheirButtonsInOrder)
{
    struct Case {
        int miniToolBar;
        QString fileBar;
        QList<int> fileButtons;
        QString editBar;
        QList<int> editButtons;
    };
    // Both toolbar sizes share this file list; 0 marks a separator. The edit lists differ: the
    // small bar ends after 32907, without the last separator and the two buttons behind it.
    const QList<int> fileButtons{57600, 57601, 0, 32771, 32841, 0, 57607};
    const Case cases[] = {
        {0, "129", fileButtons, "271", {32794, 32906, 0, 32795, 32879, 32968, 0, 32901, 32907, 0, 32976, 32977}},
        {1, "287", fileButtons, "288", {32794, 32906, 0, 32795, 32879, 32968, 0, 32901, 32907}},
    };
    for (const Case& c : cases) {
        // Settings and frame are made anew for each case, since MiniToolBar has to be in place
        // when the frame builds its bars.
        IniSettings settings;
        writeInt("Nolu", "MiniToolBar", c.miniToolBar);
        CMainFrame frame;
        EXPECT_EQ(frame.FileToolBar()->objectName(), c.fileBar);
        EXPECT_EQ(frame.EditModeToolBar()->objectName(), c.editBar);
        EXPECT_EQ(buttonsOf(frame.FileToolBar()), c.fileButtons);
        EXPECT_EQ(buttonsOf(frame.EditModeToolBar()), c.editButtons);
        EXPECT_EQ(frame.FileToolBar()->windowTitle(), QStringLiteral("ツールバー"));
        // Small bars are checked for a 16 pixel picture and large ones for 24. A null pixmap means
        // the button has no icon; the command id in the failure message tells which one.
        int iconPx = c.miniToolBar ? 16 : 24;
        for (QAction* action : frame.EditModeToolBar()->actions()) {
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->icon().pixmap(iconPx).isNull()) << CCommandRouter::CommandOf(action);
            }
        }
    }
}

TEST(MainFrameLayout, StatusBarHasTheMessagePaneAndTwoInformationPanes)
{
    IniSettings settings;
    CMainFrame frame;
    CFrameStatusBar* bar = frame.StatusBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("59393"));
    EXPECT_EQ(bar->MessageText(), QStringLiteral("待機中･･･"));
    ASSERT_NE(bar->findChild<QLabel*>(QStringLiteral("131")), nullptr);
    ASSERT_NE(bar->findChild<QLabel*>(QStringLiteral("132")), nullptr);

    // A pane is never narrower than its sample, and widens for a longer text.
    QFontMetrics metrics(bar->font());
    // Measured in the bar's own font, so the expected minimum follows whatever font the platform
    // supplies.
    int sampleWidth = metrics.horizontalAdvance(QStringLiteral("画像: 1000 × 1000 × 24bit (80000KB)"));
    EXPECT_GE(bar->InfoPane(1)->minimumWidth(), sampleWidth);
    QString longText(80, u'W');
    bar->SetPaneText(2, longText);
    EXPECT_GE(bar->InfoPane(2)->minimumWidth(), metrics.horizontalAdvance(longText));
    EXPECT_EQ(bar->PaneText(2), longText);

    frame.ShowStatusMessage(1015);
    EXPECT_EQ(bar->MessageText(),
              QStringLiteral("オブジェクトの移動モード。キーボードの方向キーも使えます。CtrlとShiftキーで移動量を調節できます。"));
    // Message 0 brings back the idle text.
    frame.ShowStatusMessage(0);
    EXPECT_EQ(bar->MessageText(), QStringLiteral("待機中･･･"));
}

// Menu prompts nest. After two begins, the first end closes only the submenu and the information
// panes stay hidden; the second end matches the outer menu and shows them again.
TEST(MainFrameLayout, OpenMenuGivesTheMessagePaneTheWholeWidth)
{
    IniSettings settings;
    CMainFrame frame;
    showAndSettle(frame);
    CFrameStatusBar* bar = frame.StatusBar();
    bar->BeginMenuPrompt();
    bar->BeginMenuPrompt();   // a submenu
    EXPECT_FALSE(bar->InfoPane(1)->isVisible());
    bar->EndMenuPrompt();
    EXPECT_FALSE(bar->InfoPane(2)->isVisible());
    bar->EndMenuPrompt();
    EXPECT_TRUE(bar->InfoPane(1)->isVisible());
    EXPECT_TRUE(bar->InfoPane(2)->isVisible());
}

TEST(MainFrameLayout, SavedLayoutComesBackAtTheNextStart)
{
    IniSettings settings;
    writeInt("Nolu", "saveWinsize", 1);
    {
        CMainFrame frame;
        frame.setGeometry(40, 50, 900, 700);
        showAndSettle(frame);
        // The two columns and the handle add up to 900 exactly. With another sum QSplitter would
        // spread the difference over the columns and 333 would not survive to be saved.
        frame.MainSplitter()->setSizes({333, 900 - 333 - frame.MainSplitter()->handleWidth()});
        QSplitter* right = frame.RightFrame()->Splitter();
        QList<int> rows = right->sizes();
        // Only the border between preview and object list moves: the first two rows keep their sum
        // and the bar keeps its height.
        right->setSizes({222, rows[0] + rows[1] - 222, rows[2]});
        // Closing the frame writes the layout. The block then destroys this frame, so the second
        // one starts from the stored entries alone.
        EXPECT_TRUE(frame.close());
    }
    EXPECT_EQ(readInt("Nolu", "IsMax"), 0);
    EXPECT_EQ(readInt("Nolu", "WindowSize1"), 333);
    EXPECT_EQ(readInt("Nolu", "WindowSize2"), 222);
    EXPECT_EQ(readInt("Window", "ShowCmd"), 1);
    EXPECT_EQ(readInt("Window", "Width"), 900);
    EXPECT_EQ(readInt("Window", "Height"), 700);
    EXPECT_EQ(readInt("Window", "PosX"), 40);
    EXPECT_EQ(readInt("Window", "PosY"), 50);
    EXPECT_EQ(readInt("Bar", "EditBar"), 1);
    EXPECT_EQ(readInt("Bar", "PaperInfo"), 1);
    EXPECT_EQ(readInt("Bar", "AutoHide"), 1);

    CMainFrame again;
    // The window geometry is already restored before the frame is shown; the splitter sizes are
    // compared only after layout.
    EXPECT_EQ(again.geometry(), QRect(40, 50, 900, 700));
    showAndSettle(again);
    EXPECT_EQ(again.MainSplitter()->sizes().value(0), 333);
    EXPECT_EQ(again.RightFrame()->Splitter()->sizes().value(0), 222);
}

// With saveWinsize on but no WindowSize2 stored, the preview falls back to 150, not to the 400
// used when saveWinsize is off.
TEST(MainFrameLayout, SavedSizesOnWithNothingSavedGiveThePreview150)
{
    IniSettings settings;
    writeInt("Nolu", "saveWinsize", 1);
    CMainFrame frame;
    showAndSettle(frame);
    EXPECT_EQ(frame.RightFrame()->Splitter()->sizes().value(0), 150);
}

TEST(MainFrameLayout, CancelledCloseRecordsOnlyTheMaximisedState)
{
    IniSettings settings;
    // Declared outside the block so that it outlives the frame that holds a pointer to it.
    FakeFrameDocument document;
    document.allowClose = false;
    {
        CMainFrame frame;
        frame.SetDocument(&document);
        showAndSettle(frame);
        EXPECT_FALSE(frame.close());
        EXPECT_TRUE(frame.isVisible());
        // IsMax is written even though the document refused the close. The other entries still
        // give the marker value, so the rest of the layout is saved only by a close that goes
        // through.
        EXPECT_EQ(readInt("Nolu", "IsMax"), 0);
        EXPECT_EQ(readInt("Nolu", "WindowSize1"), -12345);
        EXPECT_EQ(readInt("Window", "Width"), -12345);
        EXPECT_EQ(readInt("Bar", "EditBar"), -12345);
        document.allowClose = true;
        EXPECT_TRUE(frame.close());
        // One question per close attempt: the refused one and the accepted one.
        EXPECT_EQ(document.calls, (QStringList{"CanCloseFrame", "CanCloseFrame"}));
        EXPECT_NE(readInt("Nolu", "WindowSize1"), -12345);
    }
}
