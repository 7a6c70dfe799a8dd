#include "FrameFakes.h"

#include "common/ProfileHelper.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/DummyFrame2.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// A main frame with stand-in views, a document and an application, each
// handling its own set of commands.
struct RoutedFrame {
    IniSettings settings;
    FakeFrameDocument document{{32851, 57600, 32901, 200, 300}};
    FakeObjectView objects{{32853, 32851, 100}};
    FakeEditView edit{{57607, 400, 200}};
    RecordingTarget application{QStringLiteral("application"), {57606, 300, 400}};
    CMainFrame frame;

    RoutedFrame()
    {
        frame.InstallObjectView(&objects);
        frame.InstallEditView(&edit);
        frame.SetApplicationTarget(&application);
        frame.SetDocument(&document);
    }
    ~RoutedFrame()
    {
        frame.SetDocument(nullptr);
        // The views belong to the test, not to the frame's splitters.
        objects.setParent(nullptr);
        edit.setParent(nullptr);
    }

    // Who ran what since the last call.
    QStringList takeLog()
    {
        QStringList log = objects.log + document.calls + application.log + edit.log;
        objects.log.clear();
        document.calls.clear();
        application.log.clear();
        edit.log.clear();
        return log;
    }

    bool isChecked(int id)
    {
        frame.Router().RefreshAll();
        return frame.CommandAction(id)->isChecked();
    }
};

}  // namespace

TEST(MainFrameRouting, RightHandColumnIsAskedFirstThenTheEditingView)
{
    RoutedFrame f;
    struct Case {
        int id;
        QStringList ran;
    };
    const Case cases[] = {
        {32853, {"objects:32853"}},                // before the frame's own delete
        {32851, {"objects:32851"}},                // before the document
        {57600, {"execute 57600 at mode 2"}},      // the document
        {200, {"execute 200 at mode 2"}},          // the document comes before the editing view
        {300, {"execute 300 at mode 2"}},          // and before the application
        {400, {"application:400"}},                // the application before the editing view
        {57607, {"edit:57607"}},                   // the editing view
        {32799, {}},                               // nobody
    };
    for (const Case& c : cases) {
        f.frame.ExecuteCommand(c.id);
        EXPECT_EQ(f.takeLog(), c.ran) << c.id;
    }
}

TEST(MainFrameRouting, WithoutADocumentTheObjectListIsNotOnTheRoute)
{
    RoutedFrame f;
    f.frame.SetDocument(nullptr);
    std::vector<CCommandTarget*> chain = f.frame.CommandChain();
    std::vector<CCommandTarget*> expected{&f.application, &f.edit, &f.frame};
    EXPECT_EQ(chain, expected);
    f.frame.ExecuteCommand(32853);
    EXPECT_TRUE(f.takeLog().isEmpty());
}

TEST(MainFrameRouting, ToolCommandsSetTheEditModeFirst)
{
    RoutedFrame f;
    struct Case {
        int id;
        int mode;
    };
    const Case cases[] = {{32794, 1}, {32795, 2}, {32879, 3}, {32906, 5}, {32907, 6},
                          {1011, 1},  {1013, 3},  {1014, 4},  {1016, 6}};
    for (const Case& c : cases) {
        f.document.editMode = 0;
        f.frame.ExecuteCommand(c.id);
        EXPECT_EQ(f.document.editMode, c.mode) << c.id;
    }
    // 1011 to 1016 set the mode even though no target runs them.
    f.takeLog();
    f.frame.ExecuteCommand(1012);
    EXPECT_EQ(f.takeLog(), QStringList{"SetEditMode 2"});
}

TEST(MainFrameRouting, ToolButtonsAreCheckedByTheEditMode)
{
    RoutedFrame f;
    const int tools[] = {32794, 32795, 32879, 32901, 32906, 32907, 32968};
    const int modeOfTool[] = {1, 2, 3, 4, 5, 6, 8};
    for (int mode = 0; mode <= 8; ++mode) {
        f.document.editMode = mode;
        for (size_t i = 0; i < std::size(tools); ++i)
            EXPECT_EQ(f.isChecked(tools[i]), modeOfTool[i] == mode) << tools[i] << " at mode " << mode;
    }
}

TEST(MainFrameRouting, ShapeToolIsTheDocumentsCommandWithTheFramesCheckMark)
{
    RoutedFrame f;
    f.document.editMode = 4;
    f.frame.Router().RefreshAll();
    QAction* shape = f.frame.CommandAction(32901);
    EXPECT_TRUE(shape->isEnabled());
    EXPECT_TRUE(shape->isChecked());
    f.frame.ExecuteCommand(32901);
    EXPECT_EQ(f.takeLog(), QStringList{"execute 32901 at mode 4"});

    f.frame.SetDocument(nullptr);
    EXPECT_FALSE(shape->isEnabled());
    EXPECT_FALSE(shape->isChecked());
}

TEST(MainFrameRouting, RichTextToolSetsModeEightAndOffersItsHint)
{
    RoutedFrame f;
    QList<int> hints;
    f.frame.SetHintHandler([&](int id) { hints.append(id); });
    f.frame.ExecuteCommand(32968);
    EXPECT_EQ(f.document.editMode, 8);
    EXPECT_EQ(hints, QList<int>{62007});
}

TEST(MainFrameRouting, PaperInformationBarFlipsAndRedrawsThePreview)
{
    RoutedFrame f;
    EXPECT_EQ(f.frame.PaperInfoFlag(), 1);
    EXPECT_TRUE(f.isChecked(32862));
    f.frame.ExecuteCommand(32862);
    EXPECT_EQ(f.frame.PaperInfoFlag(), 0);
    EXPECT_FALSE(f.isChecked(32862));
    EXPECT_EQ(f.takeLog(), QStringList{"RedrawPreview 1"});
}

TEST(MainFrameRouting, SmallToolbarChoiceTakesEffectAtTheNextStartOnly)
{
    RoutedFrame f;
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    answers.messageAnswers.enqueue(IDOK);
    EXPECT_FALSE(f.isChecked(32944));
    f.frame.ExecuteCommand(32944);
    EXPECT_EQ(CProfileHelper::GetProfileInt("Nolu", "MiniToolBar", -1), 1);
    EXPECT_TRUE(f.isChecked(32944));
    EXPECT_EQ(f.frame.FileToolBar()->objectName(), QStringLiteral("129"));
    f.frame.ExecuteCommand(32944);
    EXPECT_EQ(CProfileHelper::GetProfileInt("Nolu", "MiniToolBar", -1), 0);
    EXPECT_EQ(answers.MessageTexts(), (QStringList{"次回の起動から有効になります。", "次回の起動から有効になります。"}));
}

TEST(MainFrameRouting, BarCommandsShowAndHideTheirBars)
{
    RoutedFrame f;
    f.frame.show();
    struct Case {
        int id;
        QWidget* bar;
    };
    const Case cases[] = {
        {32830, f.frame.FileToolBar()},
        {32844, f.frame.EditModeToolBar()},
        {59393, f.frame.statusBar()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(f.isChecked(c.id)) << c.id;
        f.frame.ExecuteCommand(c.id);
        EXPECT_TRUE(c.bar->isHidden()) << c.id;
        EXPECT_FALSE(f.isChecked(c.id)) << c.id;
        f.frame.ExecuteCommand(c.id);
        EXPECT_FALSE(c.bar->isHidden()) << c.id;
    }
}

TEST(MainFrameRouting, DeleteFallsToTheFrameWhenTheObjectListDoesNotTakeIt)
{
    IniSettings settings;
    FakeFrameDocument document;
    CMainFrame frame;
    frame.SetDocument(&document);
    frame.ExecuteCommand(32853);
    EXPECT_EQ(document.calls, QStringList{"DeleteObjects selection"});
    frame.SetDocument(nullptr);
}

TEST(MainFrameRouting, EntriesWithoutAHandlerAreDisabled)
{
    RoutedFrame f;
    f.frame.Router().RefreshAll();
    // Help, links and the retouch program have no handler yet; Ctrl+D and Ctrl+W never have one.
    for (int id : {57670, 32816, 32817, 32818, 32861, 32772, 15000})
        EXPECT_FALSE(f.frame.CommandAction(id)->isEnabled()) << id;
    // Keys ask for the state when pressed: Ctrl+D and Ctrl+W reach nothing.
    for (QAction* accelerator : f.frame.AcceleratorActions()) {
        int id = CCommandRouter::CommandOf(accelerator);
        if (id == 32799 || id == 32845) {
            EXPECT_EQ(f.frame.Router().FindHandler(id), nullptr) << id;
            EXPECT_FALSE(f.frame.Router().Execute(id)) << id;
        }
    }
    for (int id : {57600, 57607, 32853, 57665, 32830})
        EXPECT_TRUE(f.frame.CommandAction(id)->isEnabled()) << id;
}

TEST(MainFrameRouting, ExitClosesTheWindowAndRecordsTheMaximisedState)
{
    IniSettings settings;
    CMainFrame frame;
    frame.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(frame.isMaximized());
    frame.ExecuteCommand(57665);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(CProfileHelper::GetProfileInt("Nolu", "IsMax", -1), 1);
    EXPECT_EQ(CProfileHelper::GetProfileInt("Window", "ShowCmd", -1), 3);
}

TEST(MainFrameRouting, NextAndPreviousPaneMoveTheFocusAcrossThePanes)
{
    RoutedFrame f;
    f.frame.show();
    f.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    f.edit.setFocusPolicy(Qt::StrongFocus);
    f.objects.setFocusPolicy(Qt::StrongFocus);
    f.edit.setFocus();
    QWidget* preview = f.frame.RightFrame()->RowWidget(CDummyFrame2::previewRow);
    preview->setFocusPolicy(Qt::StrongFocus);

    f.frame.ExecuteCommand(57680);
    EXPECT_EQ(QApplication::focusWidget(), preview);
    f.frame.ExecuteCommand(57680);
    EXPECT_EQ(QApplication::focusWidget(), &f.objects);
    f.frame.ExecuteCommand(57681);
    f.frame.ExecuteCommand(57681);
    EXPECT_EQ(QApplication::focusWidget(), &f.edit);
}
