#include "common/PopupMenu.h"
#include "common/ResourceLookup.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Menu 300: two popups, the second with the commands 57634 and 57637.
std::unique_ptr<QMenu> testMenu(int id)
{
    if (id != 300)
        return nullptr;
    auto bar = std::make_unique<QMenu>();
    QMenu* first = bar->addMenu(QStringLiteral("first"));
    first->addAction(QStringLiteral("x"))->setData(1);
    QMenu* second = bar->addMenu(QStringLiteral("second"));
    second->addAction(QStringLiteral("コピー"))->setData(57634);
    second->addAction(QStringLiteral("貼り付け"))->setData(57637);
    return bar;
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMenuResourceLoader(testMenu);
        SetPopupMenuRunner([this](QMenu& menu, const QPoint& at) -> QAction* {
            shownAt = at;
            shownTitles.clear();
            for (QAction* a : menu.actions())
                shownTitles << a->text();
            return pick < 0 ? nullptr : menu.actions().value(pick);
        });
        window.setGeometry(100, 50, 200, 200);
    }
    void TearDown() override
    {
        SetPopupMenuRunner(nullptr);
        SetMenuResourceLoader(nullptr);
    }

    QWidget window;
    int pick = -1;
    QPoint shownAt;
    QStringList shownTitles;
};

TEST_F(PopupMenuTest, ReturnsTheChosenCommand)
{
    pick = 1;
    EXPECT_EQ(TrackContextMenu(&window, 300, 10, 20, false, 1), 57637);
    EXPECT_EQ(shownTitles, (QStringList{QStringLiteral("コピー"), QStringLiteral("貼り付け")}));
    EXPECT_EQ(shownAt, window.mapToGlobal(QPoint(10, 20)));
    pick = -1;
    EXPECT_EQ(TrackContextMenu(&window, 300, 10, 20, false, 1), 0);
}

TEST_F(PopupMenuTest, NotifyTriggersTheAction)
{
    int triggered = 0;
    SetMenuResourceLoader([&](int id) {
        auto menu = testMenu(id);
        QObject::connect(menu->actions()[1]->menu()->actions()[0], &QAction::triggered, [&] { ++triggered; });
        return menu;
    });
    pick = 0;
    EXPECT_EQ(TrackContextMenu(&window, 300, 0, 0, true, 1), 1);
    EXPECT_EQ(triggered, 1);
}

TEST_F(PopupMenuTest, MissingMenuOrPopupShowsNothing)
{
    pick = 0;
    EXPECT_EQ(TrackContextMenu(&window, 999, 0, 0, false, 0), 0);
    EXPECT_EQ(TrackContextMenu(&window, 300, 0, 0, false, 5), 0);
    EXPECT_TRUE(shownTitles.isEmpty());
}

}  // namespace
