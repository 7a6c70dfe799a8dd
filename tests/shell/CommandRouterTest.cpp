#include "FrameFakes.h"

#include "platform/ArchiveException.h"
#include "platform/CommandRouter.h"
#include "platform/ScriptedAnswerer.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A target that decides only the check mark of a command another target runs.
class CheckOnlyTarget : public CCommandTarget {
public:
    bool handles(int) const override { return false; }
    void execute(int) override {}
    bool updateState(int id, bool&, bool& checked) override
    {
        if (id != 7)
            return false;
        checked = true;
        return true;
    }
};

class DisablingTarget : public RecordingTarget {
public:
    DisablingTarget() : RecordingTarget(QStringLiteral("disabling"), {5}) {}
    bool updateState(int id, bool& enabled, bool&) override
    {
        if (id != 5)
            return false;
        enabled = allow;
        return true;
    }
    bool allow = false;
};

class ThrowingTarget : public CCommandTarget {
public:
    bool handles(int) const override { return true; }
    bool updateState(int, bool&, bool&) override { return false; }
    void execute(int id) override
    {
        if (id == 1)
            throw CArchiveException(CArchiveException::endOfFile);
        throw std::runtime_error("failed");
    }
};

}  // namespace

TEST(CommandRouter, FirstTargetThatHandlesACommandRunsIt)
{
    QStringList log;
    RecordingTarget first(QStringLiteral("first"), {1, 2});
    RecordingTarget second(QStringLiteral("second"), {2, 3});
    first.sharedLog = &log;
    second.sharedLog = &log;
    CCommandRouter router;
    router.SetChain([&] { return std::vector<CCommandTarget*>{&first, nullptr, &second}; });

    struct Case {
        int id;
        bool handled;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(router.Execute(c.id), c.handled) << c.id;
    EXPECT_EQ(log, (QStringList{"first:1", "first:2", "second:3"}));
}

TEST(CommandRouter, StateIsEnabledOnlyWhenSomeTargetHandlesTheCommand)
{
    RecordingTarget runner(QStringLiteral("runner"), {7, 8});
    CheckOnlyTarget checker;
    CCommandRouter router;
    router.SetChain([&] { return std::vector<CCommandTarget*>{&checker, &runner}; });

    struct Case {
        int id;
        bool enabled;
        bool checked;
    };
    // 7: run by one target, checked by another; 8: plain; 9: nobody's, so disabled.
    const Case cases[] = {{7, true, true}, {8, true, false}, {9, false, false}};
    for (const Case& c : cases) {
        CCommandRouter::State state = router.QueryState(c.id);
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
        EXPECT_EQ(state.checked, c.checked) << c.id;
    }
}

TEST(CommandRouter, CommandDisabledByItsTargetIsNotRun)
{
    DisablingTarget target;
    QList<int> before;
    CCommandRouter router;
    router.SetChain([&] { return std::vector<CCommandTarget*>{&target}; });
    router.SetBeforeExecute([&](int id) { before.append(id); });

    EXPECT_FALSE(router.Execute(5));
    EXPECT_TRUE(target.log.isEmpty());
    target.allow = true;
    EXPECT_TRUE(router.Execute(5));
    EXPECT_EQ(target.log, QStringList{"disabling:5"});
    // A command nobody handles still passes the hook, then ends unhandled.
    EXPECT_FALSE(router.Execute(6));
    EXPECT_EQ(before, (QList<int>{5, 6}));
}

TEST(CommandRouter, FailureInsideACommandIsReportedAndStopsThere)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    answers.messageAnswers.enqueue(IDOK);
    ThrowingTarget target;
    CCommandRouter router;
    router.SetChain([&] { return std::vector<CCommandTarget*>{&target}; });

    EXPECT_TRUE(router.Execute(1));
    EXPECT_TRUE(router.Execute(2));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].type & MB_ICONMASK, unsigned(MB_ICONSTOP));
}

TEST(CommandRouter, BoundActionsFollowTheStateWhenTheirMenuOpens)
{
    RecordingTarget runner(QStringLiteral("runner"), {7, 8});
    CheckOnlyTarget checker;
    bool chainHasRunner = false;
    CCommandRouter router;
    router.SetChain([&] {
        std::vector<CCommandTarget*> chain{&checker};
        if (chainHasRunner)
            chain.push_back(&runner);
        return chain;
    });
    QMenu menu;
    QAction* checkedEntry = router.Bind(menu.addAction(QStringLiteral("seven")), 7);
    QAction* plainEntry = router.Bind(menu.addAction(QStringLiteral("eight")), 8);
    router.WatchMenu(&menu);
    EXPECT_EQ(CCommandRouter::CommandOf(checkedEntry), 7);
    EXPECT_EQ(CCommandRouter::CommandOf(nullptr), 0);

    emit menu.aboutToShow();
    EXPECT_FALSE(checkedEntry->isEnabled());
    EXPECT_FALSE(plainEntry->isEnabled());
    EXPECT_TRUE(checkedEntry->isChecked());

    chainHasRunner = true;
    emit menu.aboutToShow();
    EXPECT_TRUE(checkedEntry->isEnabled());
    EXPECT_TRUE(plainEntry->isEnabled());
    EXPECT_FALSE(plainEntry->isCheckable());

    plainEntry->trigger();
    EXPECT_EQ(runner.log, QStringList{"runner:8"});
}

TEST(CommandRouter, IdleRefreshUpdatesEveryBoundAction)
{
    RecordingTarget runner(QStringLiteral("runner"), {8});
    bool chainHasRunner = false;
    CCommandRouter router;
    router.SetChain([&] {
        return chainHasRunner ? std::vector<CCommandTarget*>{&runner} : std::vector<CCommandTarget*>{};
    });
    QAction action;
    router.Bind(&action, 8);
    router.RefreshAll();
    EXPECT_FALSE(action.isEnabled());

    int idles = 0;
    QObject::connect(&router, &CCommandRouter::idle, [&] { ++idles; });
    chainHasRunner = true;
    router.StartIdleRefresh(5);
    for (int i = 0; i < 100 && !action.isEnabled(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_GT(idles, 0);
}

TEST(CommandRouter, PopupEntriesTakeTheRoutesStatesUnlessTheirViewCarriesThemOut)
{
    RecordingTarget runner(QStringLiteral("runner"), {7, 8});
    CheckOnlyTarget checker;
    CCommandRouter router;
    router.SetChain([&] { return std::vector<CCommandTarget*>{&checker, &runner}; });
    QMenu popup;
    QAction* checked = popup.addAction(QStringLiteral("checked"));
    checked->setData(7);
    QAction* nowhere = popup.addAction(QStringLiteral("nowhere"));
    nowhere->setData(9);
    QAction* own = popup.addMenu(QStringLiteral("sub"))->addAction(QStringLiteral("the view's own"));
    own->setData(42);
    router.RefreshPopupMenu(popup, [](int id) { return id == 42; });
    EXPECT_TRUE(checked->isEnabled());
    EXPECT_TRUE(checked->isChecked());
    EXPECT_FALSE(nowhere->isEnabled());   // nothing would carry it out
    EXPECT_TRUE(own->isEnabled());

    // A key asks for the state when it is pressed, not at the idle refresh.
    QAction key;
    router.BindKey(&key, 9);
    router.RefreshAll();
    EXPECT_TRUE(key.isEnabled());
    int executed = 0;
    QObject::connect(&router, &CCommandRouter::commandExecuted, [&executed](int) { ++executed; });
    key.trigger();
    EXPECT_EQ(executed, 0);
    QAction runnable;
    router.BindKey(&runnable, 8);
    runnable.trigger();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(runner.log, QStringList{"runner:8"});
}
