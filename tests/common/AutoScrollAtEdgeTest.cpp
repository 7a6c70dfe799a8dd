// Scrolling a view while the mouse is held against its edge.

#include "common/AutoScrollAtEdge.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(AutoScrollAtEdge, FourLinesTowardsEachEdgeTouched)
{
    // The content is far larger than the view, so both scroll bars have a range to move in.
    QScrollArea view;
    view.resize(200, 200);
    auto* content = new QWidget;
    content->resize(2000, 2000);
    view.setWidget(content);
    view.show();
    QScrollBar* across = view.horizontalScrollBar();
    QScrollBar* down = view.verticalScrollBar();
    // With a single step of 10, four lines come to 40 units, the distance used in the table.
    across->setSingleStep(10);
    down->setSingleStep(10);
    const QSize client = view.viewport()->size();

    // Positions beyond an edge, such as y = -3, count as touching it, and the corner (0, 0)
    // scrolls both ways at once.
    struct Case {
        int x, y;
        bool scrolls;
        int dx, dy;
    } cases[] = {
        {0, 50, true, -40, 0},
        {50, -3, true, 0, -40},
        {client.width() - 1, 50, true, 40, 0},
        {50, client.height() + 5, true, 0, 40},
        {0, 0, true, -40, -40},
        {50, 50, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting each case at 500 keeps a move of 40 clear of both ends of the range, where it
        // would be clipped.
        across->setValue(500);
        down->setValue(500);
        EXPECT_EQ(AutoScrollAtEdge(&view, c.x, c.y), c.scrolls) << c.x << "," << c.y;
        EXPECT_EQ(across->value() - 500, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(down->value() - 500, c.dy) << c.x << "," << c.y;
    }
    EXPECT_FALSE(AutoScrollAtEdge(nullptr, 0, 0));
}
