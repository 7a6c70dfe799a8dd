#include "objects/NolImage.h"
#include "objects/ObjectList.h"
#include "objects/ObjectListMenu.h"
#include "objects/ViewContext.h"

#include "support/RecordingHost.h"
#include "TestKind.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// The list drawn 1:1 onto a white picture of the size, cut to it.
QImage DrawnOnWhite(CObjectList& list, int width, int height)
{
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::white);
    CViewContext ctx;
    ctx.m_rcDest = ctx.m_rcSource = {0, 0, width, height};
    QPainter p(&target);
    p.setClipRect(0, 0, width, height);
    list.Draw(&p, &ctx);
    return target;
}

bool NearRgb(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A list of test objects side by side: object i at (i * 100, 0)-(i * 100 + 50, 50).
void Fill(CObjectList& list, int count)
{
    for (int i = 0; i < count; ++i)
        list.Add(MakeTestObject({i * 100, 0, i * 100 + 50, 50}, 0x0000FF, QStringLiteral("o%1").arg(i)));
}

std::vector<QString> Names(const CObjectList& list)
{
    std::vector<QString> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list.GetAt(i)->m_strName);
    return names;
}

} // namespace

TEST(ObjectList, AddSelectsNamesAndAnnounces)
{
    RecordingHost main;
    MainWindowScope scope(&main);
    CObjectList list;
    EXPECT_EQ(list.Add(MakeTestObject({0, 0, 10, 10})), 0);
    EXPECT_EQ(list.Add(MakeTestObject({0, 0, 10, 10})), 1);
    EXPECT_EQ(list.Add(MakeTestObject({0, 0, 10, 10}, 0, QStringLiteral("名前付き"))), 2);
    EXPECT_EQ(list.InsertAt(0, MakeTestObject({0, 0, 10, 10})), 0);
    EXPECT_EQ(Names(list), (std::vector<QString>{QStringLiteral("テスト4"), QStringLiteral("テスト1"),
                                                 QStringLiteral("テスト2"), QStringLiteral("名前付き")}));
    EXPECT_EQ(list.Selection(), (std::vector<int>{0}));
    EXPECT_EQ(main.selectionNotices, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(main.lastSelected, list.GetAt(0));
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.CountType(CTestKind::Tag()), 4);

    // A non-owning list neither names nor announces.
    CObjectList temp(false);
    CTestKind loose;
    temp.Add(&loose);
    EXPECT_TRUE(loose.m_strName.isEmpty());
    EXPECT_TRUE(temp.Selection().empty());
    temp.DetachAll();
}

TEST(ObjectList, SelectionTable)
{
    CObjectList list;
    Fill(list, 4);
    struct Step {
        int index;
        int mode;
        std::vector<int> expected;
        int previous;
    };
    list.SetSelection({});
    const Step steps[] = {
        {2, 0, {2}, -1},     {1, 1, {2, 1}, 2},  {2, 1, {2, 1}, 2},     {7, 1, {2, 1, 7}, 2},
        {7, 1, {2, 1, 7, 7}, 2}, {7, 2, {2, 1}, 2}, {2, 2, {1}, 2},    {-1, 0, {-1}, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(list.Select(s.index, s.mode), s.previous);
        EXPECT_EQ(list.Selection(), s.expected) << s.index << " " << s.mode;
    }
    // A selection of [-1] selects nothing.
    EXPECT_EQ(list.GetSelectedObject(), nullptr);
    EXPECT_FALSE(list.HasValidSelection());
    list.SetSelection({3});
    EXPECT_EQ(list.GetSelectMode(3, {}), 0);
    EXPECT_EQ(list.GetSelectMode(3, Qt::ControlModifier), 2);
    EXPECT_EQ(list.GetSelectMode(1, Qt::ControlModifier), 1);
    EXPECT_FALSE(list.IsSelected(9));
}

TEST(ObjectList, RemoveAtSelectsOneBelow)
{
    CObjectList list;
    Fill(list, 4);
    list.SetSelection({2, 3});
    list.RemoveAt(1);
    EXPECT_EQ(Names(list), (std::vector<QString>{"o0", "o2", "o3"}));
    EXPECT_EQ(list.Selection(), (std::vector<int>{1}));
    list.SetSelection({});
    list.RemoveAt(0);
    EXPECT_TRUE(list.Selection().empty());
    list.RemoveAt(5);
    EXPECT_EQ(list.GetSize(), 2);
}

TEST(ObjectList, DeletingAnyNumberOfSelectedObjectsDeletesThemAll)
{
    RecordingHost view;
    CObjectList list;
    Fill(list, 200);
    std::vector<int> selection;
    for (int i = 0; i < 150; ++i)
        selection.push_back(i + 25);
    selection.push_back(25);  // twice
    selection.push_back(-1);  // nothing
    selection.push_back(999); // nothing
    list.SetSelection(selection);
    list.DeleteSelected(&view);
    ASSERT_EQ(list.GetSize(), 50);
    EXPECT_EQ(list.GetAt(24)->m_strName, QStringLiteral("o24"));
    EXPECT_EQ(list.GetAt(25)->m_strName, QStringLiteral("o175"));
    EXPECT_EQ(view.deletedNotices, 1);
    EXPECT_TRUE(list.Selection().empty());
}

TEST(ObjectList, StackingOrderTable)
{
    struct Case {
        int index, target;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {0, CObjectList::kToTop, {"o1", "o2", "o3", "o0"}},
        {3, CObjectList::kToBottom, {"o3", "o0", "o1", "o2"}},
        {1, 2, {"o0", "o2", "o1", "o3"}},
        {2, -7, {"o2", "o1", "o0", "o3"}},
        {1, 9, {"o0", "o1", "o2", "o3"}},
        {8, 0, {"o0", "o1", "o2", "o3"}},
    };
    for (const Case& c : cases) {
        CObjectList list;
        Fill(list, 4);
        EXPECT_EQ(list.MoveInZOrder(c.index, c.target), 1);
        EXPECT_EQ(Names(list), c.expected) << c.index << " -> " << c.target;
    }
}

TEST(ObjectList, AlignKeepsSizes)
{
    struct Case {
        int side;
        Rect first, second;
    };
    const Case cases[] = {
        {0, {5, 0, 55, 50}, {5, 0, 55, 50}},     {1, {0, 7, 50, 57}, {100, 7, 150, 57}},
        {2, {250, 0, 300, 50}, {250, 0, 300, 50}}, {3, {0, 350, 50, 400}, {100, 350, 150, 400}},
        {9, {300, 400, 350, 450}, {400, 400, 450, 450}},
    };
    for (const Case& c : cases) {
        CObjectList list;
        Fill(list, 2);
        EXPECT_EQ(list.AlignObjects(5, 7, 300, 400, c.side, {0, 1, 5}), 3);
        EXPECT_EQ(list.GetAt(0)->m_rcPosition, c.first) << c.side;
        EXPECT_EQ(list.GetAt(1)->m_rcPosition, c.second) << c.side;
    }
    CObjectList list;
    Fill(list, 3);
    EXPECT_EQ(list.GetBoundsOf({0, 2, 7}), (Rect{0, 0, 250, 50}));
}

TEST(ObjectList, SelectInRectAndHitTests)
{
    CObjectList list;
    Fill(list, 3);
    list.GetAt(2)->m_bLock = 1;
    CViewContext ctx;
    ctx.m_rcDest = ctx.m_rcSource = {0, 0, 400, 100};
    ctx.m_ptScroll = {50, 0};
    // Client rectangle (-60, -5)-(160, 60) holds objects 0 and 1 (view minus scroll).
    list.SelectInRect({-60, -5, 160, 60}, &ctx);
    EXPECT_EQ(list.Selection(), (std::vector<int>{0, 1}));
    list.SelectInRect({150, -5, 300, 60}, &ctx);
    EXPECT_TRUE(list.Selection().empty()); // the locked one is not picked

    // At zoom 2 object 1 covers (200, 0)-(300, 100), widened by 20.
    EXPECT_TRUE(list.HitTest(250, 50, 2.0));
    EXPECT_TRUE(list.HitTest(315, 50, 2.0));
    EXPECT_FALSE(list.HitTest(330, 50, 2.0));
    EXPECT_FALSE(list.HitTest(450, 50, 2.0)); // object 2 is locked

    list.SetSelection({1});
    ctx.m_dScale = 2.0;
    EXPECT_TRUE(list.HitTestSelected(250, 50, &ctx));
    EXPECT_FALSE(list.HitTestSelected(50, 50, &ctx));
}

TEST(ObjectList, DrawsPlainlyAndThroughTheTransparencyBlend)
{
    CObjectList list;
    list.Add(MakeTestObject({10, 10, 40, 40}, 0x0000FF));
    auto* see = MakeTestObject({20, 20, 60, 60}, 0x00FF00);
    see->m_nTransparency = 50;
    list.Add(see);
    QImage layer(100, 100, QImage::Format_RGB32);
    layer.fill(Qt::white);
    CViewContext ctx;
    ctx.m_rcDest = ctx.m_rcSource = {0, 0, 100, 100};
    {
        QPainter p(&layer);
        ctx.m_pDC = &p;
        list.Draw(&p, &ctx);
    }
    EXPECT_EQ(layer.pixel(12, 12), qRgb(255, 0, 0));
    // q = int(50 x 2.56) = 128: over white, red and blue become 128 x 255 / 256
    // (127.5, within a shade).
    EXPECT_TRUE(NearRgb(layer.pixel(50, 50), qRgb(127, 255, 127), 1));
    // Over the red object: green and red half of 255.
    EXPECT_TRUE(NearRgb(layer.pixel(30, 30), qRgb(127, 127, 0), 1));
    EXPECT_EQ(layer.pixel(80, 80), qRgb(255, 255, 255));

    // Half-size output: objects are scaled by destination / source.
    QImage small(50, 50, QImage::Format_RGB32);
    small.fill(Qt::white);
    CViewContext half;
    half.m_rcDest = {0, 0, 50, 50};
    half.m_rcSource = {0, 0, 100, 100};
    {
        QPainter p(&small);
        list.Draw(&p, &half);
    }
    EXPECT_EQ(small.pixel(6, 6), qRgb(255, 0, 0));
    EXPECT_EQ(small.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(list.GetAt(0)->m_rcPosition, (Rect{10, 10, 40, 40}));
    EXPECT_EQ(list.GetAt(0)->m_dZoom, 1.0);
}

TEST(ObjectList, ClickSelectsTheTopmostAndEmptyCanvasSelectsNothing)
{
    CObjectList list;
    list.Add(MakeTestObject({0, 0, 100, 100}));
    list.Add(MakeTestObject({50, 50, 150, 150}));
    list.SetSelection({});
    RecordingHost view;
    CViewContext ctx;
    ctx.m_pView = &view;
    ctx.m_ptMouse = {75, 75};
    ASSERT_EQ(list.OnLButtonDown(0, &ctx, 1.0), TRUE_); // selected, then the drag starts
    EXPECT_EQ(list.OnLButtonUp(&ctx), FALSE_);          // released without moving
    EXPECT_EQ(list.Selection(), (std::vector<int>{1}));

    ctx.m_ptMouse = {300, 300};
    EXPECT_EQ(list.OnLButtonDown(0, &ctx, 1.0), FALSE_);
    EXPECT_EQ(list.Selection(), (std::vector<int>{-1}));
    EXPECT_EQ(list.GetSelectedObject(), nullptr);

    // [-1] counts as nothing selected: the next click picks the object under it.
    ctx.m_ptMouse = {20, 20};
    EXPECT_EQ(list.OnLButtonDown(0, &ctx, 1.0), TRUE_);
    list.OnLButtonUp(&ctx);
    EXPECT_EQ(list.Selection(), (std::vector<int>{0}));
    EXPECT_GT(view.invalidated, 0);
}

TEST(ObjectList, DraggingMovesTheOtherSelectedObjectsAlong)
{
    CObjectList list;
    list.Add(MakeTestObject({0, 0, 100, 100}));
    list.Add(MakeTestObject({200, 0, 250, 40}));
    list.SetSelection({0, 1});
    CViewContext ctx;
    ctx.m_ptMouse = {50, 50};
    ASSERT_EQ(list.OnLButtonDown(0, &ctx, 1.0), TRUE_);
    ASSERT_NE(list.GetActiveTracker(), nullptr);
    ctx.m_ptMouse = {60, 55};
    list.OnMouseMove(&ctx);
    EXPECT_EQ(list.GetActiveTracker()->GetFeedbackOutlines().size(), 2u);
    ctx.m_ptMouse = {70, 60};
    ASSERT_EQ(list.OnLButtonUp(&ctx), TRUE_);
    EXPECT_EQ(list.GetAt(0)->m_rcPosition, (Rect{20, 10, 120, 110}));
    EXPECT_EQ(list.GetAt(1)->m_rcPosition, (Rect{220, 10, 270, 50}));
    EXPECT_EQ(ctx.m_pRectAccumulator, nullptr);
    EXPECT_FALSE(list.IsTracking());

    // Resizing the leader by its right handle widens the follower in proportion.
    ctx.m_ptMouse = {124, 60}; // the right handle of (20, 10)-(120, 110)
    list.GetAt(0)->m_bKeepAspect = 0;
    ASSERT_EQ(list.OnLButtonDown(0, &ctx, 1.0), TRUE_);
    ctx.m_ptMouse = {224, 60};
    ASSERT_EQ(list.OnLButtonUp(&ctx), TRUE_);
    EXPECT_EQ(list.GetAt(0)->m_rcPosition, (Rect{20, 10, 220, 110}));
    EXPECT_EQ(list.GetAt(1)->m_rcPosition, (Rect{220, 10, 320, 50}));
}

TEST(ObjectList, ContextMenuOnlyOverSelectedObjects)
{
    RecordingHost main;
    MainWindowScope scope(&main);
    CObjectList list;
    Fill(list, 2);
    list.SetSelection({1, 0});
    int shown = 0;
    int answer = 32851;
    CObjectList::SetMenuRunner([&](CObjectHost*, Point) {
        ++shown;
        return answer;
    });
    CViewContext ctx;
    ctx.m_ptMouse = {80, 20}; // beside the objects
    EXPECT_EQ(list.OnContextMenu(&ctx), 1);
    EXPECT_EQ(shown, 0);
    ctx.m_ptMouse = {120, 20};
    EXPECT_EQ(list.OnContextMenu(&ctx), 1);
    EXPECT_EQ(main.copied, (std::vector<int>{1, 0}));
    answer = 32917;
    list.OnContextMenu(&ctx);
    EXPECT_EQ(main.relayed.back(), 32917);
    answer = 32945;
    list.OnContextMenu(&ctx);
    EXPECT_EQ(main.routed.back(), 32945);
    answer = 0;
    EXPECT_EQ(list.OnContextMenu(&ctx), 0);
    EXPECT_EQ(shown, 4);
    CObjectList::SetMenuRunner(nullptr);
}

TEST(ObjectListMenu, HoldsTheCommandsOfTheObjectMenu)
{
    std::unique_ptr<QMenu> menu = CObjectListMenu::Build();
    struct Entry {
        int command;
        QString text;
    };
    const Entry entries[] = {{32771, "オブジェクトの設定(&P)"}, {32851, "コピー(&C)"}, {32880, "位置設定(&L)"},
                             {32916, "垂直センタリング(&V)"},   {32965, "全てのシールにコピー(&A)"}};
    for (const Entry& e : entries) {
        auto* action = menu->findChild<QAction*>(QString::number(e.command));
        ASSERT_NE(action, nullptr) << e.command;
        EXPECT_EQ(action->text(), e.text);
        EXPECT_EQ(action->data().toInt(), e.command);
    }
    for (int command : {32790, 32791, 32792, 32796, 32922, 32931, 32932, 32940, 32941, 32942, 32946, 32917, 32918})
        EXPECT_NE(menu->findChild<QAction*>(QString::number(command)), nullptr) << command;
}

namespace {

// An object drawn through its own mask: opaque on the left half, see-through on the right.
class MaskedKind : public CTestKind {
public:
    int GetRenderMode() override { return 3; }
    int RenderSpecial(std::unique_ptr<QImage>& mask, CViewContext*) override
    {
        const Rect& r = m_rcPosition;
        mask = std::make_unique<QImage>(r.Width(), r.Height(), QImage::Format_Grayscale8);
        mask->fill(0);
        for (int y = 0; y < mask->height(); ++y)
            for (int x = mask->width() / 2; x < mask->width(); ++x)
                mask->scanLine(y)[x] = 255;
        return 1;
    }
};

} // namespace

TEST(ObjectList, SpecialModeDrawsThroughTheObjectsMask)
{
    CObjectList list;
    auto* o = new MaskedKind;
    o->m_rcPosition = {10, 10, 50, 30};
    o->m_crFill = 0x0000FF;
    list.Add(o);
    QImage layer(80, 60, QImage::Format_RGB32);
    layer.fill(Qt::white);
    CViewContext ctx;
    ctx.m_rcDest = ctx.m_rcSource = {0, 0, 80, 60};
    {
        QPainter p(&layer);
        list.Draw(&p, &ctx);
    }
    EXPECT_EQ(layer.pixel(15, 20), qRgb(255, 0, 0));
    // Where the mask is 255 what lies beneath shows through unchanged.
    EXPECT_EQ(layer.pixel(45, 20), qRgb(255, 255, 255));
    EXPECT_EQ(layer.pixel(60, 20), qRgb(255, 255, 255));
}

TEST(ObjectList, SelectionFramesFollowTheMode)
{
    CObjectList list;
    Fill(list, 3);
    list.GetAt(2)->m_bLock = 1;
    list.SetSelection({1});
    struct Case {
        int mode;
        bool frame0, frame1, frame2;
    };
    const Case cases[] = {{0, false, false, false}, {1, false, true, false}, {2, true, true, false}};
    for (const Case& c : cases) {
        QImage img(300, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        CViewContext ctx;
        {
            QPainter p(&img);
            list.DrawSelection(&p, &ctx, c.mode, 1.0);
        }
        EXPECT_EQ(img.pixel(25, 0) != qRgb(255, 255, 255), c.frame0) << c.mode;
        EXPECT_EQ(img.pixel(125, 0) != qRgb(255, 255, 255), c.frame1) << c.mode;
        EXPECT_EQ(img.pixel(225, 0) != qRgb(255, 255, 255), c.frame2) << c.mode;
        EXPECT_EQ(list.GetAt(1)->m_bSelected, 0);
    }
}

TEST(ObjectList, TransparencyBlendsWithWhatTheDeviceHolds)
{
    // Nothing of the drawing below is read back: a transparent object is put
    // over the device's own pixels, whatever the device.
    CObjectList list;
    auto* see = MakeTestObject({20, 20, 60, 60}, 0x00FF00);
    see->m_nTransparency = 25;
    list.Add(see);
    const QImage target = DrawnOnWhite(list, 100, 100);
    // q = 64: green (64 x 255 + 192 x 0) / 256 over white's red and blue.
    EXPECT_TRUE(NearRgb(target.pixel(40, 40), qRgb(64, 255, 64), 1));
    EXPECT_EQ(target.pixel(90, 90), qRgb(255, 255, 255));
}

// Objects whose rectangles a damaged file made huge, drawn through the
// paths that composite: a transparent one and a picture cut to a circle
// with a key colour, far larger than the sticker. Only what the device shows
// is composited (a layer of the whole object would take many gigabytes).
TEST(ObjectList, DamagedExtentObjectsCompositeOnlyWhatCanBeSeen)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long before = usage.ru_maxrss;
    const int half = 1 << 28;
    CObjectList list;
    auto* see = MakeTestObject({-half, -half, half, half}, 0x00FF00);
    see->m_nTransparency = 25;
    list.Add(see);
    auto* picture = new CNolImage;
    picture->m_dib.CreateBlank(8, 8, 0x0000FF);
    picture->m_rcPosition = {-half, -half, half, half};
    picture->m_bClip = 1;
    picture->m_bKeyColor = 1;
    picture->m_crKey = 0x00FF00;
    picture->m_dAngle = 0.5;
    picture->m_nTransparency = 50;
    list.Add(picture);
    const QImage target = DrawnOnWhite(list, 100, 100);
    // The see-through green, then the half see-through red picture over it.
    const QRgb c = target.pixel(50, 50);
    EXPECT_GT(qRed(c), 100);
    EXPECT_GT(qGreen(c), 60);
    EXPECT_LT(qBlue(c), 60);
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT((usage.ru_maxrss - before) / 1024.0, 200.0);
}

TEST(ObjectList, CursorPropertiesAndMergeMarks)
{
    CObjectList list;
    Fill(list, 3);
    RecordingHost view;
    CViewContext ctx;
    ctx.m_pView = &view;

    // Only selected objects set the cursor: the middle of object 1 shows the move cursor.
    list.SetSelection({1});
    ctx.m_ptMouse = {125, 25};
    EXPECT_EQ(list.OnSetCursor(&view, 1, 0, &ctx, 1.0), TRUE_);
    EXPECT_EQ(view.cursors.back(), 8);
    ctx.m_ptMouse = {25, 25};
    EXPECT_EQ(list.OnSetCursor(&view, 1, 0, &ctx, 1.0), FALSE_);

    // Properties start at the object's top-left; the base only redraws the view.
    EXPECT_EQ(list.ShowSelectedProperties(&ctx), 0);
    EXPECT_EQ(ctx.m_ptMouse, (Point{100, 0}));
    EXPECT_EQ(view.invalidated, 1);
    list.SetSelection({-1});
    EXPECT_EQ(list.ShowSelectedProperties(&ctx), 0);

    CNolObject* marked = nullptr;
    EXPECT_EQ(list.FindMarked(marked), -1);
    EXPECT_EQ(marked, nullptr);
    list.MergeIntoBackground(&view, {2, 7});
    EXPECT_EQ(list.FindMarked(marked), 2);
    EXPECT_EQ(marked, list.GetAt(2));
    EXPECT_EQ(view.viewCommands, (std::vector<int>{1036}));
}
