#include "objects/ObjGeom.h"
#include "objects/ViewContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kHalfPi = M_PI / 2;

CObjGeom GeomOf(const Rect& r, const QString& shape, double angle = 0.0)
{
    CObjGeom g;
    g.SetRectAngle(r, angle);
    g.m_style.m_strShape = shape;
    return g;
}

} // namespace

TEST(ViewContext, DefaultsAndCopy)
{
    CViewContext c;
    EXPECT_EQ(c.m_dScale, 1.0);
    EXPECT_EQ(c.m_nStickerIndex, -1);
    EXPECT_EQ(c.m_nPage, 1);
    EXPECT_EQ(c.m_nMarker, 415);
    EXPECT_EQ(c.m_nReserved3, 1);
    EXPECT_EQ(c.m_pDC, nullptr);
    c.m_strPicturePath = QStringLiteral("a.bmp");
    c.m_rcDest = {1, 2, 3, 4};
    CViewContext d = c;
    c.m_strPicturePath = QStringLiteral("b.bmp");
    EXPECT_EQ(d.m_strPicturePath, QStringLiteral("a.bmp"));
    EXPECT_EQ(d.m_rcDest, (Rect{1, 2, 3, 4}));
}

TEST(ObjGeom, SetRectGivesCentreAndSize)
{
    CObjGeom g;
    g.SetRect({0, 0, 5, 3});
    EXPECT_EQ(g.m_x, 2);
    EXPECT_EQ(g.m_y, 1);
    EXPECT_EQ(g.m_cx, 5);
    EXPECT_EQ(g.m_cy, 3);
    EXPECT_EQ(g.GetRect(), (Rect{0, 0, 5, 3}));
}

TEST(ObjGeom, HandlePointTable)
{
    struct Case {
        double angle;
        int index;
        Point expected;
    };
    const Case cases[] = {
        {0.0, 0, {0, 0}},    {0.0, 1, {100, 0}},  {0.0, 2, {100, 50}}, {0.0, 3, {0, 50}},
        {0.0, 4, {50, 0}},   {0.0, 5, {100, 25}}, {0.0, 6, {50, 50}},  {0.0, 7, {0, 25}},
        // A quarter turn counter-clockwise on the screen about (50, 25): -25.0 rounds to -24.
        {kHalfPi, 1, {25, -24}}, {kHalfPi, 5, {50, -24}}, {kHalfPi, 3, {75, 75}},
        {0.0, 8, {0, 0}},    {0.0, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        CObjGeom g = GeomOf({0, 0, 100, 50}, COutlineStyle::Rectangle(), c.angle);
        EXPECT_EQ(g.GetHandlePoint(c.index), c.expected) << c.angle << " handle " << c.index;
    }
}

TEST(ObjGeom, PtInGeomFollowsRotation)
{
    // A 100 x 20 bar turned a quarter turn stands upright about (50, 10).
    CObjGeom turned = GeomOf({0, 0, 100, 20}, COutlineStyle::Rectangle(), kHalfPi);
    CObjGeom flat = GeomOf({0, 0, 100, 20}, COutlineStyle::Rectangle());
    EXPECT_TRUE(turned.PtInGeom({50, -30}));
    EXPECT_FALSE(flat.PtInGeom({50, -30}));
    EXPECT_FALSE(turned.PtInGeom({5, 5}));
    EXPECT_TRUE(flat.PtInGeom({5, 5}));
    EXPECT_TRUE(flat.PtInGeom({0, 0}));
    EXPECT_FALSE(flat.PtInGeom({100, 10}));
    EXPECT_FALSE(flat.PtInGeom({-1, 5}));
}

TEST(ObjGeom, OutlinePointTables)
{
    struct Case {
        QString shape;
        Rect rect;
        double angle;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {COutlineStyle::Rectangle(), {0, 0, 100, 50}, 0.0, {{0, 0}, {0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}},
        {COutlineStyle::Diamond(), {0, 0, 100, 50}, 0.0, {{50, 0}, {0, 25}, {50, 50}, {100, 25}, {50, 0}}},
        {COutlineStyle::Diamond(), {0, 0, 100, 50}, M_PI, {{50, 50}, {100, 25}, {50, 1}, {1, 25}, {50, 50}}}, // half-up rounding of -25.0 gives -24
        {COutlineStyle::Heart(), {0, 0, 100, 90}, 0.0,
         {{50, 18}, {38, -8}, {0, -3}, {0, 30}, {0, 55}, {20, 77}, {50, 90},
          {80, 77}, {100, 55}, {100, 30}, {100, -3}, {62, -8}, {50, 18}}},
        {COutlineStyle::Star(), {0, 0, 100, 100}, 0.0,
         {{50, 0}, {39, 40}, {0, 40}, {32, 62}, {20, 100}, {50, 77}, {79, 100},
          {68, 62}, {100, 40}, {61, 40}, {50, 0}}},
        {COutlineStyle::Circle(), {0, 0, 100, 50}, 0.0,
         {{50, 0}, {22, 0}, {0, 11}, {0, 25}, {0, 39}, {22, 50}, {50, 50},
          {78, 50}, {100, 39}, {100, 25}, {100, 11}, {78, 0}, {50, 0}}},
        {COutlineStyle::RoundRect(), {0, 0, 100, 50}, 0.0,
         {{12, 0}, {5, 0}, {0, 5}, {0, 12}, {0, 38}, {0, 45}, {5, 50}, {12, 50}, {88, 50},
          {95, 50}, {100, 45}, {100, 38}, {100, 12}, {100, 5}, {95, 0}, {88, 0}, {12, 0}}},
        {QStringLiteral("三角形"), {0, 0, 100, 50}, 0.0, {}},
    };
    for (const Case& c : cases) {
        CObjGeom g = GeomOf(c.rect, c.shape, c.angle);
        EXPECT_EQ(g.GetOutlinePoints(), c.expected) << c.shape.toStdString() << " " << c.angle;
    }
}

TEST(ObjGeom, StarCornersOfWorkedExample)
{
    CObjGeom g = GeomOf({0, 0, 100, 100}, COutlineStyle::Star());
    std::vector<Point> p = g.GetOutlinePoints();
    ASSERT_EQ(p.size(), 11u);
    EXPECT_EQ(p[0], (Point{50, 0}));
    EXPECT_EQ(p[2], (Point{0, 40}));
}

TEST(ObjGeom, PathSegmentsMatchTheFigure)
{
    CObjGeom circle = GeomOf({0, 0, 100, 50}, COutlineStyle::Circle());
    QPainterPath path = circle.GetOutlinePath();
    ASSERT_EQ(path.elementCount(), 13);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_EQ(path.elementAt(1).type, QPainterPath::CurveToElement);
    EXPECT_EQ(path.elementAt(4).type, QPainterPath::CurveToElement);

    CObjGeom round = GeomOf({0, 0, 100, 50}, COutlineStyle::RoundRect());
    QPainterPath rp = round.GetOutlinePath();
    EXPECT_EQ(rp.elementAt(4).type, QPainterPath::LineToElement);
    EXPECT_TRUE(GeomOf({0, 0, 10, 10}, QStringLiteral("other")).GetOutlinePath().isEmpty());
}

TEST(ObjGeom, RotatedRoundRectPathFillsCompletely)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    CObjGeom g = GeomOf({40, 70, 160, 130}, COutlineStyle::RoundRect(), 0.5);
    g.m_style.m_bPath = 1;
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::blue);
        g.DrawOutline(&p);
    }
    // The whole inside is the brush colour: no inner lines across the figure.
    for (int dx = -40; dx <= 40; dx += 4)
        for (int dy = -15; dy <= 15; dy += 5) {
            Point q = g.GetHandlePoint(0); // only to exercise rotation; the test point is built below
            (void)q;
            double x = 100 + dx * std::cos(0.5) + dy * std::sin(0.5);
            double y = 100 - dx * std::sin(0.5) + dy * std::cos(0.5);
            EXPECT_EQ(img.pixel(int(x), int(y)), QColor(Qt::blue).rgb()) << dx << "," << dy;
        }
}

TEST(ObjGeom, OwnPenDrawsOutlineOnly)
{
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    CObjGeom g = GeomOf({10, 10, 50, 50}, COutlineStyle::Rectangle());
    g.m_style.m_bOwnPen = 1;
    g.m_style.m_crPen = 0x0000FF;
    {
        QPainter p(&img);
        p.setPen(Qt::green);
        g.DrawOutline(&p);
        EXPECT_EQ(p.pen().color(), QColor(Qt::green)); // the own pen is gone again
    }
    EXPECT_EQ(img.pixel(30, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(30, 30), qRgb(255, 255, 255));
}
