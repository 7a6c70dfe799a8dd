#include "objects/NolText.h"
#include "objects/ViewContext.h"

#include "common/Geometry.h"
#include "support/InkBox.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>

namespace {

LOGFONT IpaFont(LONG height)
{
    LOGFONT f;
    f.lfHeight = height;
    f.lfCharSet = 128;
    SetFaceName(f, QStringLiteral("IPAGothic"));
    return f;
}

std::unique_ptr<CNolText> MakeText(const QString& text, const Rect& position)
{
    auto t = std::make_unique<CNolText>();
    t->m_attr.m_strText = text;
    t->m_logFont = IpaFont(-40);
    t->m_rcPosition = position;
    t->m_attr.m_fill.m_color = 0x0000FF;  // red
    return t;
}

QImage Render(CNolText& text, bool antialias = false, QSize size = {300, 200})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!antialias)
        painter.setRenderHint(QPainter::TextAntialiasing, false);
    CViewContext context;
    context.m_nStickerIndex = 0;
    text.Draw(&painter, &context);
    return image;
}

QPointF InkCentroid(const QImage& image, const std::function<bool(QRgb)>& ink)
{
    double x = 0, y = 0;
    int n = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (ink(image.pixel(column, row))) {
                x += column + 0.5;
                y += row + 0.5;
                ++n;
            }
    return n ? QPointF(x / n, y / n) : QPointF();
}

bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool Blue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }
bool Green(QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }
bool NotWhite(QRgb c) { return c != qRgb(255, 255, 255); }

TEST(TextDrawTest, UnusableTextDrawsNothing)
{
    for (const QString& s : {QString(), QStringLiteral("\r\n")}) {
        auto text = MakeText(s, {10, 10, 200, 100});
        text->m_attr.m_background.m_bEnabled = 1;
        text->m_attr.m_frame.m_bEnabled = 1;
        EXPECT_TRUE(InkBox(Render(*text), NotWhite).IsEmpty());
    }
}

// The same text drawn plainly and with each decoration: its glyphs land in
// the same place, inside the rectangle that was measured for them, whatever
// the layout. The fill is red; the decorations are drawn in other colours.
TEST(TextDrawTest, EveryDrawingModePlacesTheGlyphsAlike)
{
    const struct {
        const char* name;
        std::function<void(CNolText&)> set;
    } layouts[] = {
        {"left", [](CNolText&) {}},
        {"spaced", [](CNolText& t) { t.m_attr.m_nCharExtra = 8; }},
        {"centred", [](CNolText& t) { t.m_attr.m_nTextLocation = CTextAttr::locCenter; }},
        {"right", [](CNolText& t) { t.m_attr.m_nTextLocation = CTextAttr::locRight; }},
        {"justified", [](CNolText& t) { t.m_attr.m_nTextLocation = CTextAttr::locJustify; }},
        {"turned", [](CNolText& t) { t.m_logFont.lfEscapement = 300; }},
        {"stretched", [](CNolText& t) { t.m_attr.m_bKeepAspect = 0; }},
        {"mirrored", [](CNolText& t) { t.m_attr.m_bMirror = 1; }},
    };
    const struct {
        const char* name;
        std::function<void(CNolText&)> set;
        bool blurred;
    } decorations[] = {
        {"plain", [](CNolText&) {}, false},
        {"outlined", [](CNolText& t) { t.m_attr.m_outline = {0x00FF00, 3, 1, 0, 0, 0}; }, false},
        {"shadowed", [](CNolText& t) { t.m_attr.m_shadow = {0xFF0000, 6, 1, 315, 0, 0}; }, false},
        {"translucent", [](CNolText& t) { t.m_attr.m_fill.m_nTransparency = 40; }, false},
        {"framed on a background",
         [](CNolText& t) {
             t.m_attr.m_frame = {0xFF0000, 2, 1, 0, 0, 0};
             t.m_attr.m_background = {0x00FFFF, 0, 1, 0, 0, 0};
         },
         false},
        {"blurred", [](CNolText& t) { t.m_attr.m_fill.m_nBlur = 2; }, true},
    };
    // Red over white, also where a translucent fill lets the white through.
    auto reddish = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 170 && qBlue(c) < 170 && qRed(c) - qGreen(c) > 80; };
    for (const QString& string : {QStringLiteral("Typography"), QStringLiteral("日本語"), QStringLiteral("HHHH")}) {
        for (const auto& layout : layouts) {
            Rect plainInk;
            Rect rect;
            for (const auto& decoration : decorations) {
                SCOPED_TRACE(testing::Message() << string.toStdString() << ", " << layout.name << ", " << decoration.name);
                auto text = MakeText({}, {40, 60, 40, 60});
                layout.set(*text);
                decoration.set(*text);
                ASSERT_TRUE(text->SetTextAndFont(string, text->m_logFont));
                // Measured from its origin, a right-aligned or centred text lies to the left of it.
                text->MoveTo(40, 60);
                const Rect ink = InkBox(Render(*text, false, {460, 220}), reddish);
                ASSERT_FALSE(ink.IsEmpty());
                if (plainInk.IsEmpty()) {
                    plainInk = ink;
                    rect = text->m_rcPosition;
                }
                EXPECT_EQ(text->m_rcPosition, rect) << "the decorations do not change the measured rectangle";
                if (decoration.blurred) {
                    EXPECT_NEAR(ink.left + ink.right, plainInk.left + plainInk.right, 2);
                    EXPECT_NEAR(ink.top + ink.bottom, plainInk.top + plainInk.bottom, 2);
                } else {
                    EXPECT_NEAR(ink.left, plainInk.left, 1);
                    EXPECT_NEAR(ink.top, plainInk.top, 1);
                    EXPECT_NEAR(ink.right, plainInk.right, 1);
                    EXPECT_NEAR(ink.bottom, plainInk.bottom, 1);
                }
            }
            SCOPED_TRACE(testing::Message() << string.toStdString() << ", " << layout.name);
            if (std::string(layout.name) == "turned")
                continue;  // its bounds are another shape's: see TurnedGlyphsTurnAboutTheRectangle
            // The rectangle is the glyphs' bounds grown by a pixel: the glyphs
            // fill it, and descenders and the tops of capitals stay inside.
            EXPECT_GE(plainInk.left, rect.left - 1);
            EXPECT_GE(plainInk.top, rect.top - 1);
            EXPECT_LE(plainInk.right, rect.right + 1);
            EXPECT_LE(plainInk.bottom, rect.bottom + 1);
            EXPECT_GE(plainInk.Width(), rect.Width() - 4);
            EXPECT_GE(plainInk.Height(), rect.Height() - 4);
        }
    }
}

// A turned text is its unturned picture turned about the rectangle's centre,
// decorated or not: the middle of its glyphs turns with it.
TEST(TextDrawTest, TurnedGlyphsTurnAboutTheRectangle)
{
    for (int escapement : {300, 900, 2700, 3300}) {
        for (bool outlined : {false, true}) {
            SCOPED_TRACE(testing::Message() << escapement << (outlined ? " outlined" : " plain"));
            auto text = MakeText({}, {});
            if (outlined)
                text->m_attr.m_outline = {0x00FF00, 3, 1, 0, 0, 0};
            ASSERT_TRUE(text->SetTextAndFont(QStringLiteral("Typography"), text->m_logFont));
            // Roomier than the glyphs, as a text resized on the sticker may be.
            InflateRect(text->m_rcPosition, 12, 8);
            text->MoveTo(150 - text->m_rcPosition.Width() / 2, 150 - text->m_rcPosition.Height() / 2);
            const QPointF centre((text->m_rcPosition.left + text->m_rcPosition.right) / 2.0,
                                 (text->m_rcPosition.top + text->m_rcPosition.bottom) / 2.0);
            const QPointF unturned = InkCentroid(Render(*text, false, {300, 300}), Red) - centre;
            text->m_logFont.lfEscapement = escapement;
            const QPointF turned = InkCentroid(Render(*text, false, {300, 300}), Red) - centre;
            // Counter-clockwise on the screen, y pointing down.
            const double a = escapement * M_PI / 1800;
            EXPECT_NEAR(turned.x(), unturned.x() * std::cos(a) + unturned.y() * std::sin(a), 2.0);
            EXPECT_NEAR(turned.y(), -unturned.x() * std::sin(a) + unturned.y() * std::cos(a), 2.0);
        }
    }
}

TEST(TextDrawTest, TurnedTextAboutTheCentre)
{
    auto text = MakeText(QStringLiteral("日本語"), RectFromCenter(150, 100, 120, 40));
    text->m_logFont.lfEscapement = 900;
    const Rect box = InkBox(Render(*text), Red);
    // A quarter turn: tall and narrow, about the same centre.
    EXPECT_GT(box.Height(), 2 * box.Width());
    EXPECT_NEAR((box.left + box.right) / 2, 150, 4);
    EXPECT_NEAR((box.top + box.bottom) / 2, 100, 4);
}

TEST(TextDrawTest, ShadowOffsets)
{
    const struct {
        const char* name;
        int keepAspect;
        Point shift;
    } cases[] = {
        {"rotatable, width 4 at 315 degrees", 1, {3, 3}},
        {"stretched, width 4", 0, {4, 4}},
    };
    for (const auto& c : cases) {
        auto shadowed = MakeText(QStringLiteral("工"), {100, 50, 140, 90});
        shadowed->m_attr.m_bKeepAspect = c.keepAspect;
        shadowed->m_attr.m_shadow = {0xFF0000, 4, 1, 315, 0, 0};  // blue
        const QImage image = Render(*shadowed);
        const Rect glyph = InkBox(image, Red);
        const Rect shadow = InkBox(image, Blue);
        ASSERT_FALSE(shadow.IsEmpty()) << c.name;
        EXPECT_NEAR(shadow.right - glyph.right, c.shift.x, 1) << c.name;
        EXPECT_NEAR(shadow.bottom - glyph.bottom, c.shift.y, 1) << c.name;
        EXPECT_EQ(shadowed->m_rcPosition, (Rect{100, 50, 140, 90})) << c.name << ": drawing keeps the rectangle";
    }
}

TEST(TextDrawTest, OutlineColourAroundTheGlyphs)
{
    for (int keepAspect : {1, 0}) {
        auto text = MakeText(QStringLiteral("口"), {100, 50, 140, 90});
        text->m_attr.m_bKeepAspect = keepAspect;
        text->m_attr.m_outline = {0x00FF00, 3, 1, 0, 0, 0};
        const QImage image = Render(*text);
        const Rect green = InkBox(image, Green);
        const Rect red = InkBox(image, Red);
        ASSERT_FALSE(green.IsEmpty()) << keepAspect;
        EXPECT_LT(green.left, red.left + 1) << keepAspect;
        EXPECT_GT(green.right, red.right - 1) << keepAspect;
    }
}

TEST(TextDrawTest, TranslucentShadowBlendsWithTheBackground)
{
    auto text = MakeText(QStringLiteral("■"), {100, 50, 140, 90});
    text->m_attr.m_bKeepAspect = 0;
    text->m_attr.m_fill.m_color = 0x000000;
    text->m_attr.m_shadow = {0xFF0000, 10, 1, 315, 0, 50};
    const QImage image = Render(*text);
    const Rect black = InkBox(image, [](QRgb c) { return qGray(c) < 30; });
    ASSERT_FALSE(black.IsEmpty());
    // Below right of the square only the shadow shows: half blue over white.
    const QRgb shadow = image.pixel(black.right + 4, black.bottom + 4);
    EXPECT_NEAR(qRed(shadow), 127, 3);
    EXPECT_NEAR(qGreen(shadow), 127, 3);
    EXPECT_EQ(qBlue(shadow), 255);
}

TEST(TextDrawTest, BackgroundAndFrameOfAPathText)
{
    auto text = MakeText(QStringLiteral("日"), {100, 50, 160, 110});
    text->m_attr.m_bKeepAspect = 0;
    text->m_attr.m_background = {0x00FF00, 0, 1, 0, 0, 0};
    text->m_attr.m_frame = {0xFF0000, 4, 1, 0, 0, 0};
    const QImage image = Render(*text);
    const QImage inside = image.copy(100, 50, 60, 60);
    EXPECT_FALSE(InkBox(inside, Green).IsEmpty()) << "the background fills the rectangle";
    EXPECT_FALSE(Green(image.pixel(95, 80)));
    EXPECT_FALSE(InkBox(inside, Red).IsEmpty());
    EXPECT_TRUE(Blue(image.pixel(99, 80)));
    EXPECT_TRUE(Blue(image.pixel(161, 80)));
    EXPECT_FALSE(Blue(image.pixel(94, 80)));
}

TEST(TextDrawTest, StretchedTextFillsItsRectangle)
{
    auto text = MakeText(QStringLiteral("日本"), {20, 20, 280, 180});
    text->m_attr.m_bKeepAspect = 0;
    const Rect box = InkBox(Render(*text), Red);
    EXPECT_NEAR(box.left, 20, 3);
    EXPECT_NEAR(box.right, 280, 3);
    EXPECT_NEAR(box.top, 20, 3);
    EXPECT_NEAR(box.bottom, 180, 3);
}

TEST(TextDrawTest, BlurredFillIsSoft)
{
    auto text = MakeText(QStringLiteral("■"), {100, 50, 140, 90});
    text->m_attr.m_bKeepAspect = 0;
    text->m_attr.m_fill.m_nBlur = 6;
    const QImage image = Render(*text);
    int intermediate = 0;
    for (int x = 80; x < 160; ++x) {
        const QRgb c = image.pixel(x, 70);
        if (qRed(c) > 240 && qGreen(c) > 20 && qGreen(c) < 230)
            ++intermediate;
    }
    EXPECT_GT(intermediate, 6);
}

TEST(TextDrawTest, MirroredTextIsFlipped)
{
    auto plain = MakeText(QStringLiteral("Ｌ"), {100, 50, 160, 110});
    plain->m_attr.m_bKeepAspect = 0;
    auto mirrored = MakeText(QStringLiteral("Ｌ"), {100, 50, 160, 110});
    mirrored->m_attr.m_bMirror = 1;
    const QImage a = Render(*plain);
    const QImage b = Render(*mirrored);
    // The stem stands on the left of an L and on the right of its mirror image.
    EXPECT_TRUE(Red(a.pixel(105, 60)));
    EXPECT_FALSE(Red(a.pixel(154, 60)));
    EXPECT_TRUE(Red(b.pixel(154, 60)));
    EXPECT_FALSE(Red(b.pixel(105, 60)));
}

TEST(TextDrawTest, PlaceholdersAreExpandedWhenDrawn)
{
    CNolText::SetPlaceholderExpander([](const QString& t, const CViewContext& c, bool) {
        return QString(t).replace(QStringLiteral("<#n#>"), QString::number(c.m_nStickerIndex));
    });
    auto text = MakeText(QStringLiteral("<#n#>"), {10, 10, 100, 100});
    CViewContext context;
    context.m_nStickerIndex = 7;
    EXPECT_EQ(text->GetText(&context), QStringLiteral("7"));
    text->m_attr.m_bExpandPlaceholders = 0;
    EXPECT_EQ(text->GetText(&context), QStringLiteral("<#n#>"));
    CNolText::SetPlaceholderExpander(nullptr);
}

}  // namespace

// A mirrored text fitted to a rectangle that a damaged file made huge, with
// a blurred fill: the text is drawn where the sticker shows it, from a layer
// no larger than the device.
TEST(TextDrawTest, DamagedExtentBlurredTextDrawsOnlyWhatCanBeSeen)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long before = usage.ru_maxrss;
    auto text = MakeText(QStringLiteral("■"), {-(1 << 26), -(1 << 26), 1 << 26, 1 << 26});
    text->m_attr.m_bMirror = 1;
    text->m_attr.m_fill.m_nBlur = 6;
    const QImage image = Render(*text, true);
    EXPECT_TRUE(Red(image.pixel(150, 100)));
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT((usage.ru_maxrss - before) / 1024.0, 200.0);
}
