#include "NoluViewTestFakes.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

const Qt::KeyboardModifiers kBoth = Qt::ControlModifier | Qt::ShiftModifier;

struct KeyFixture : ViewFixture {
    BoxObject* first = nullptr;
    BoxObject* second = nullptr;
    KeyFixture()
    {
        doc.mode = 5;
        first = doc.AddBox({20, 20, 40, 40});
        second = doc.AddBox({100, 50, 110, 70});
        doc.Objects()->SetSelection({0, 1});
        view->setFocus();
    }
    // One key event as the keyboard sends it (QTest would press the modifier keys again each time).
    void Send(QEvent::Type type, int key, Qt::KeyboardModifiers m)
    {
        QKeyEvent event(type, key, m);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    void Press(int key, Qt::KeyboardModifiers m = {}) { Send(QEvent::KeyPress, key, m); }
    void Release(int key, Qt::KeyboardModifiers m = {}) { Send(QEvent::KeyRelease, key, m); }
};

} // namespace

TEST(NoluViewKeys, CtrlShiftRightFiveTimesMovesTheSelectionTwoHundredFiftyPixels)
{
    KeyFixture f;
    for (int i = 0; i < 5; ++i)
        f.Press(Qt::Key_Right, kBoth);
    // Nothing moves before the release; the outlines show where it goes.
    EXPECT_EQ(f.first->m_rcPosition, (Rect{20, 20, 40, 40}));
    ASSERT_EQ(f.view->ShownOutlines().size(), 2u);
    EXPECT_EQ(f.view->ShownOutlines()[1].GetRect(), (Rect{350, 50, 360, 70}));
    f.Release(Qt::Key_Right, kBoth);
    EXPECT_EQ(f.first->m_rcPosition, (Rect{270, 20, 290, 40}));
    EXPECT_EQ(f.second->m_rcPosition, (Rect{350, 50, 360, 70}));
    EXPECT_EQ(f.doc.Calls(QStringLiteral("undo ")).size(), 1);
    EXPECT_TRUE(f.doc.modified);
    EXPECT_FALSE(f.view->IsKeyboardMoveRunning());
    EXPECT_TRUE(f.view->ShownOutlines().empty());
}

TEST(NoluViewKeys, ShiftAloneDropsTheMoveUnderWay)
{
    KeyFixture f;
    f.Press(Qt::Key_Right, kBoth);
    f.Press(Qt::Key_Right, kBoth);
    f.Press(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_FALSE(f.view->IsKeyboardMoveRunning());
    for (int i = 0; i < 3; ++i)
        f.Press(Qt::Key_Down);
    f.Release(Qt::Key_Down);
    EXPECT_EQ(f.first->m_rcPosition, (Rect{20, 23, 40, 43}));
}

TEST(NoluViewKeys, StepsOfEachArrowAndModifier)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        Rect moved;
    };
    const Case cases[] = {
        {Qt::Key_Left, {}, {19, 20, 39, 40}},
        {Qt::Key_Up, Qt::ControlModifier, {20, 15, 40, 35}},
        {Qt::Key_Down, Qt::ShiftModifier, {20, 30, 40, 50}},
        {Qt::Key_Left, kBoth, {-30, 20, -10, 40}},
    };
    for (const Case& c : cases) {
        KeyFixture f;
        f.Press(c.key, c.modifiers);
        f.Release(c.key, c.modifiers);
        EXPECT_EQ(f.first->m_rcPosition, c.moved) << c.key;
    }
}

TEST(NoluViewKeys, NoSelectionNoMove)
{
    KeyFixture f;
    f.doc.Objects()->SetSelection({});
    f.Press(Qt::Key_Right);
    f.Release(Qt::Key_Right);
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("undo")).isEmpty());
    EXPECT_FALSE(f.doc.modified);
}

TEST(NoluViewKeys, PrintRangeModeMovesThePlacementAsAnUndoableChange)
{
    KeyFixture f;
    f.doc.mode = 1;
    f.doc.Current()->SetRect({10, 10, 110, 60});
    f.Press(Qt::Key_Down, Qt::ShiftModifier);
    f.Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(f.view->ShownOutlines().empty());  // no feedback in this mode
    f.Release(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(f.doc.Current()->GetRect(), (Rect{20, 20, 120, 70}));
    EXPECT_EQ(f.first->m_rcPosition, (Rect{20, 20, 40, 40}));
    EXPECT_EQ(f.doc.Calls(QStringLiteral("undo ")).size(), 1);
    EXPECT_TRUE(f.doc.modified);
    EXPECT_EQ(f.doc.Calls(QStringLiteral("redrawPreview")), QStringList{QStringLiteral("redrawPreview 1")});
}

TEST(NoluViewKeys, AnyOtherKeyReleaseEndsTheMoveWithoutChange)
{
    KeyFixture f;
    f.Press(Qt::Key_Right);
    f.Release(Qt::Key_A);
    EXPECT_FALSE(f.view->IsKeyboardMoveRunning());
    f.Release(Qt::Key_Right);
    EXPECT_EQ(f.first->m_rcPosition, (Rect{20, 20, 40, 40}));
    EXPECT_FALSE(f.doc.modified);
}
