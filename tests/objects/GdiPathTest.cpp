#include "objects/GdiPath.h"
#include "objects/TextShaper.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

CGdiPath Square(int l, int t, int r, int b)
{
    QPainterPath p;
    p.addRect(l, t, r - l, b - t);
    CGdiPath path;
    path.CaptureFrom(p);
    return path;
}

QImage White(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(GdiPathTest, CaptureKeepsFiguresClosed)
{
    const CGdiPath path = Square(10, 20, 30, 40);
    ASSERT_EQ(path.GetCount(), 5);
    EXPECT_EQ(path.Types()[0], CGdiPath::PT_MOVETO);
    EXPECT_EQ(path.Types()[4], CGdiPath::PT_LINETO | CGdiPath::PT_CLOSEFIGURE);
    EXPECT_EQ(path.GetBoundRect(), (Rect{10, 20, 30, 40}));
    EXPECT_FALSE(CGdiPath().IsValid());
    EXPECT_EQ(CGdiPath().GetBoundRect(), Rect{});
}

TEST(GdiPathTest, GeometryTable)
{
    const struct {
        const char* name;
        void (*apply)(CGdiPath&);
        Rect bounds;
    } cases[] = {
        {"offset", [](CGdiPath& p) { p.Offset(5, -5); }, {15, 15, 35, 35}},
        {"scale about origin", [](CGdiPath& p) { p.Scale(2.0, 0.5, 10, 20); }, {10, 20, 50, 30}},
        {"scale one leaves", [](CGdiPath& p) { p.Scale(1.0, 1.0, 0, 0); }, {10, 20, 30, 40}},
        {"rotate quarter", [](CGdiPath& p) { p.Rotate(1.5707963267948966, 20, 30); }, {10, 20, 30, 40}},
        {"rotate zero", [](CGdiPath& p) { p.Rotate(0.0, 0, 0); }, {10, 20, 30, 40}},
        {"fit", [](CGdiPath& p) { p.RotateToFit(0.0, 10, 20, 60, -10); }, {10, 20, 70, 30}},
        {"center", [](CGdiPath& p) { p.CenterAt(0, 0); }, {-10, -10, 10, 10}},
        {"margins", [](CGdiPath& p) { p.SetMargins(3, 0, 7, 0); }, {7, 20, 37, 40}},
        {"mirror keeps bounds", [](CGdiPath& p) { p.SetMargins(3, 0, 7, 0); p.MirrorX(); }, {7, 20, 37, 40}},
    };
    for (const auto& c : cases) {
        CGdiPath path = Square(10, 20, 30, 40);
        c.apply(path);
        EXPECT_EQ(path.GetBoundRect(), c.bounds) << c.name;
    }
}

TEST(GdiPathTest, RotateTurnsClockwiseOnScreen)
{
    QPainterPath p;
    p.moveTo(10, 0);
    p.lineTo(20, 0);
    CGdiPath path;
    path.CaptureFrom(p);
    path.Rotate(1.5707963267948966, 0, 0);
    EXPECT_EQ(path.Points()[0], (Point{0, 10}));
    EXPECT_EQ(path.Points()[1], (Point{0, 20}));
}

TEST(GdiPathTest, MirrorSwapsMarginsAndPoints)
{
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(10, 5);
    CGdiPath path;
    path.CaptureFrom(p);
    path.SetMargins(4, 0, 0, 0);
    path.MirrorX();
    EXPECT_EQ(path.GetMargins(), (Rect{0, 0, 4, 0}));
    // Centre of (-4 .. 10) is 3: x := 6 - x.
    EXPECT_EQ(path.Points()[0].x, 6);
    EXPECT_EQ(path.Points()[1].x, -4);
}

TEST(GdiPathTest, DrawModesByPixel)
{
    const CPathStyle style(0x0000FF, 0xFF0000, 4);  // red pen, blue brush
    const struct {
        int mode;
        QRgb edge;
        QRgb inside;
    } cases[] = {
        {CGdiPath::modeStroke, qRgb(255, 0, 0), qRgb(255, 255, 255)},
        {CGdiPath::modeFill, qRgb(255, 255, 255), qRgb(0, 0, 255)},
        {CGdiPath::modeStrokeAndFill, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {CGdiPath::modeInvert, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {0, qRgb(255, 255, 255), qRgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        QImage image = White();
        {
            QPainter painter(&image);
            Square(20, 20, 80, 80).Draw(&painter, c.mode, &style);
        }
        EXPECT_EQ(image.pixel(18, 50), c.edge) << c.mode;
        EXPECT_EQ(image.pixel(50, 50), c.inside) << c.mode;
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255)) << c.mode;
    }
}

TEST(GdiPathTest, LinesReplayClosedFigures)
{
    QImage image = White();
    {
        QPainter painter(&image);
        const CPathStyle style(0x000000, 0, 1);
        Square(20, 20, 80, 80).DrawLines(&painter, 1, &style);
    }
    EXPECT_EQ(image.pixel(20, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 80), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
}

TEST(GdiPathTest, SoftTranslucency)
{
    const CPathStyle style(0, 0x000000, 1);  // black brush
    const struct {
        int transparency;
        int expectedGrey;
    } cases[] = {{0, 0}, {50, 127}, {100, 255}};
    for (const auto& c : cases) {
        QImage image = White();
        CGdiPath path = Square(20, 20, 80, 80);
        path.m_bSoft = 1;
        path.m_nTransparency = c.transparency;
        {
            QPainter painter(&image);
            path.DrawSoft(&painter, CGdiPath::modeFill, &style, nullptr);
        }
        EXPECT_NEAR(qRed(image.pixel(50, 50)), c.expectedGrey, 2) << c.transparency;
    }
}

TEST(GdiPathTest, BlurSoftensTheEdgeAndIsCapped)
{
    const CPathStyle style(0, 0x000000, 1);
    auto edgeProfile = [&](int blur) {
        QImage image = White(200, 200);
        CGdiPath path = Square(50, 50, 150, 150);
        path.m_bSoft = 1;
        path.m_nTransparency = 0;
        path.m_nBlur = blur;
        QPainter painter(&image);
        path.DrawSoft(&painter, CGdiPath::modeFill, &style, nullptr);
        painter.end();
        return image;
    };
    const QImage soft = edgeProfile(8);
    EXPECT_LT(qRed(soft.pixel(100, 100)), 10);          // the middle stays dark
    const int atEdge = qRed(soft.pixel(50, 100));
    EXPECT_GT(atEdge, 60);                                // the edge is half way
    EXPECT_LT(atEdge, 200);
    EXPECT_GT(qRed(soft.pixel(44, 100)), atEdge);          // and fades outwards
    EXPECT_EQ(edgeProfile(20), edgeProfile(15));           // radius capped at 15
}

TEST(TextShaperTest, VerticalTurnsFullWidthOnly)
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(40);
    const CTextShaper vertical(font, true);
    const CTextShaper horizontal(font, false);
    QPainterPath turned;
    QPainterPath upright;
    vertical.AddLine(turned, QStringLiteral("日"), {0, 0}, TA_LEFT, 0);
    horizontal.AddLine(upright, QStringLiteral("日"), {0, 0}, TA_LEFT, 0);
    // 日 is taller than wide; turned it is wider than tall.
    EXPECT_GT(upright.boundingRect().height(), upright.boundingRect().width());
    EXPECT_GT(turned.boundingRect().width(), turned.boundingRect().height());
    QPainterPath a;
    QPainterPath b;
    vertical.AddLine(a, QStringLiteral("A"), {0, 0}, TA_LEFT, 0);
    horizontal.AddLine(b, QStringLiteral("A"), {0, 0}, TA_LEFT, 0);
    EXPECT_EQ(a.boundingRect(), b.boundingRect());
    EXPECT_EQ(VerticalForm(u'「'), QChar(0xFE41));
    EXPECT_EQ(VerticalForm(u'あ'), QChar(u'あ'));
}

TEST(TextShaperTest, WidthAlignmentAndExtra)
{
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(20);
    const CTextShaper shaper(font, false);
    EXPECT_DOUBLE_EQ(shaper.LineWidth(QStringLiteral("日本"), 0), 40.0);
    EXPECT_DOUBLE_EQ(shaper.LineWidth(QStringLiteral("日本"), 3), 46.0);
    EXPECT_DOUBLE_EQ(shaper.LineWidth(QStringLiteral("\r\n"), 3), 0.0);
    QPainterPath right;
    shaper.AddLine(right, QStringLiteral("日本"), {100, 0}, TA_RIGHT, 0);
    EXPECT_LE(right.boundingRect().right(), 100.0);
    EXPECT_GT(right.boundingRect().left(), 59.0);
}

}  // namespace

namespace {

double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

// A path whose extent a damaged file made huge: only the part the device
// shows is blurred (the layer of its whole bounds would take many gigabytes,
// or fail and be written through a null scan line).
TEST(GdiPathTest, DamagedExtentBlurredPathMakesOnlyTheVisibleLayer)
{
    const double before = PeakResidentMb();
    for (int side : {1 << 20, 1 << 28, 2000000000}) {
        CGdiPath path = Square(-side / 2, -side / 2, side / 2, side / 2);
        path.m_bSoft = 1;
        path.m_nBlur = 15;
        path.m_nTransparency = 0;
        QImage image = White(120, 80);
        {
            QPainter painter(&image);
            const CPathStyle style(0x0000FF, 0x0000FF, 1);
            path.DrawSoft(&painter, CGdiPath::modeFill, &style, nullptr);
        }
        // Far inside the square everything is the fill colour.
        EXPECT_EQ(image.pixel(60, 40), qRgb(255, 0, 0)) << side;
    }
    EXPECT_LT(PeakResidentMb() - before, 200.0);
}
