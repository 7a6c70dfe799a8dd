#include "objects/NolTextRich.h"

#include "common/Geometry.h"
#include "objects/NolText.h"
#include "objects/ObjectFactory.h"
#include "objects/ViewContext.h"

#include "platform/ArchiveException.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/Bytes.h"
#include "support/InkBox.h"
#include "support/Mutation.h"
#include "support/ObjectRecords.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// RTF of one paragraph whose runs have the given sizes (points) and texts.
QString RunsRtf(const std::vector<std::pair<int, QString>>& runs)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    for (const auto& [points, text] : runs) {
        QTextCharFormat f;
        f.setFontPointSize(points);
        cursor.insertText(text, f);
    }
    return Rtf::WriteRtf(doc);
}

std::vector<double> RunSizes(const QString& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(Rtf::ReadRtf(rtf, doc));
    std::vector<double> sizes;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        sizes.push_back(it.fragment().charFormat().fontPointSize());
    return sizes;
}

TEST(TextRichObject, ConstructedFieldsAndInfoStrings)
{
    CNolTextRich object;
    EXPECT_EQ(object.GetTypeTag(), QStringLiteral("NOLTEXTRICH"));
    EXPECT_EQ(object.m_bKeepAspect, 0);
    EXPECT_EQ(object.m_bNoRotateHandle, 1);
    object.SetDefaultName(3);
    QStringList info;
    object.GetInfoStrings(info);
    EXPECT_EQ(info, (QStringList{QStringLiteral("リッチテキスト3"), QStringLiteral("0%"), QStringLiteral("RichText"), QString()}));
    EXPECT_FALSE(object.Rotate(90));
    EXPECT_TRUE(object.IsEmpty());
    auto made = CObjectFactory::Create(QStringLiteral("NOLTEXTRICH"));
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<CNolTextRich*>(made.get()), nullptr);
}

TEST(TextRichObject, RecordIsExactAndAnyVersionReadsAsZero)
{
    CNolTextRich object;
    object.m_rcPosition = {10, 20, 110, 70};
    object.SetName(QStringLiteral("名前"));
    object.SetData({QStringLiteral("{\\rtf1 ab}"), QStringLiteral("ab"), 1});
    const QByteArray expected = Bytes().i32(0).rect(10, 20, 110, 70).sjis(QStringLiteral("名前"))
                                    .sjis(QStringLiteral("{\\rtf1 ab}")).sjis(QStringLiteral("ab")).data();
    EXPECT_EQ(StoreRecord(object, 0), expected);

    QByteArray other = expected;
    other[0] = 7;
    CNolTextRich loaded;
    LoadRecord(loaded, other, 0);
    EXPECT_EQ(loaded.m_rcPosition, (Rect{10, 20, 110, 70}));
    EXPECT_EQ(loaded.GetName(), QStringLiteral("名前"));
    EXPECT_EQ(loaded.GetData().m_strRtf, QStringLiteral("{\\rtf1 ab}"));
    EXPECT_EQ(loaded.GetData().m_strPlain, QStringLiteral("ab"));
    EXPECT_EQ(loaded.GetData().m_bKeepFontSize, 0) << "the flag is not stored";

    CNolObject* copy = nullptr;
    object.Clone(copy);
    std::unique_ptr<CNolObject> owned(copy);
    auto* rich = dynamic_cast<CNolTextRich*>(copy);
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->GetData().m_bKeepFontSize, 1) << "a clone keeps the flag";
    EXPECT_EQ(rich->GetSize(), (Size{100, 50}));
}

TEST(TextRichObjectTruncated, ShortRecordThrowsAndLeavesObject)
{
    const QByteArray full = Bytes().i32(0).rect(1, 2, 3, 4).sjis(QStringLiteral("n")).sjis(QStringLiteral("{\\rtf1 a}")).data();
    for (int cut = 0; cut < full.size(); ++cut) {
        CNolTextRich object;
        object.SetName(QStringLiteral("old"));
        EXPECT_THROW(LoadRecord(object, full.left(cut), 0), CArchiveException);
        EXPECT_EQ(object.GetName(), QStringLiteral("old"));
    }
}

TEST(TextRichObject, ResizingScalesRunsInWholePoints)
{
    const struct { Rect to; int keep; std::vector<double> sizes; } cases[] = {
        {{0, 0, 150, 75}, 0, {24, 17}},
        {{0, 0, 200, 50}, 0, {16, 11}},
        {{0, 0, 50, 50}, 0, {16, 11}},
        {{0, 0, 50, 25}, 0, {8, 6}},
        {{0, 0, 100, 50}, 0, {16, 11}},
        {{30, 30, 130, 80}, 0, {16, 11}},
        {{0, 0, 150, 75}, 1, {16, 11}},
    };
    for (const auto& c : cases) {
        CNolTextRich object;
        const QString rtf = RunsRtf({{16, QStringLiteral("ab")}, {11, QStringLiteral("c")}});
        object.SetData({rtf, QStringLiteral("abc"), c.keep});
        object.OnRectScaled({0, 0, 100, 50}, c.to);
        EXPECT_EQ(RunSizes(object.GetData().m_strRtf), c.sizes);
        EXPECT_EQ(object.GetData().m_strPlain, QStringLiteral("abc"));
    }
    CNolTextRich last;
    last.SetData({RunsRtf({{10, QStringLiteral("aaa")}, {20, QStringLiteral("b")}}), {}, 0});
    last.ScaleFonts(2.0);
    EXPECT_EQ(RunSizes(last.GetData().m_strRtf), (std::vector<double>{20, 40}));

    // Whole points never reach 0; a factor of nothing changes nothing.
    const struct { double factor; std::vector<double> sizes; } factors[] = {
        {0.01, {1}},  // both runs at one point are one run
        {0.0, {20, 40}},
        {std::nan(""), {20, 40}},
        {INFINITY, {20, 40}},
        {-1.0, {20, 40}},
    };
    for (const auto& f : factors) {
        CNolTextRich object;
        object.SetData({RunsRtf({{20, QStringLiteral("aaa")}, {40, QStringLiteral("b")}}), {}, 0});
        object.ScaleFonts(f.factor);
        EXPECT_EQ(RunSizes(object.GetData().m_strRtf), f.sizes) << f.factor;
    }
}

QString ExpandForTest(const QString& text, const CViewContext&, bool rich)
{
    QString out = text;
    return rich ? out.replace(QStringLiteral("<#date1#>"), QStringLiteral("WWWWWWWW")) : out;
}

// The ink of the rendering: how many pixels are dark, and how many red.
struct Ink {
    int dark = 0;
    int red = 0;
};

bool Dark(QRgb c) { return qGray(c) < 128; }

Ink InkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.dark += Dark(c.rgb());
            ink.red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return ink;
}

QImage Render(CNolTextRich& object, CViewContext* context)
{
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    object.Draw(&painter, context);
    return image;
}

TEST(TextRichObject, DrawsInsideItsRectangleWithPlaceholdersExpanded)
{
    CNolTextRich object;
    object.m_rcPosition = {10, 20, 190, 100};
    object.SetData({RunsRtf({{16, QStringLiteral("<#date1#>")}}), {}, 0});
    CViewContext context;
    const QImage plain = Render(object, &context);
    EXPECT_GT(InkOf(plain).dark, 0);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (x < 10 || y < 20 || x >= 190 || y >= 100) {
                ASSERT_EQ(plain.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
            }

    const auto previous = CNolText::GetPlaceholderExpander();
    CNolText::SetPlaceholderExpander(&ExpandForTest);
    const QImage expanded = Render(object, &context);
    CNolText::SetPlaceholderExpander(previous);
    EXPECT_NE(expanded, plain);
    EXPECT_TRUE(object.GetData().m_strRtf.contains(QStringLiteral("<#date1#>")));

    CNolTextRich empty;
    empty.m_rcPosition = {10, 20, 190, 100};
    EXPECT_EQ(InkOf(Render(empty, &context)).dark, 0);
}

// The object drawn as the object list draws it at a zoom: its rectangle
// scaled onto the device and the zoom handed over.
QImage RenderAt(CNolTextRich& object, double zoom, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CViewContext context;
    context.m_rcSource = {0, 0, 1000, 1000};
    context.m_rcDest = ScaleRect(0, 0, 1000, 1000, zoom);
    const Rect saved = object.m_rcPosition;
    object.m_rcPosition = ScaleRect(saved.left, saved.top, saved.right, saved.bottom, zoom);
    object.Draw(&painter, &context);
    object.m_rcPosition = saved;
    return image;
}

TEST(TextRichObject, BoldIsThickerAndColourIsKeptAtEveryScale)
{
    const QString plain = RunsRtf({{16, QStringLiteral("太字の試験ABC")}});
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontPointSize(16);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("太字の試験ABC"), f);
    const QString boldRed = Rtf::WriteRtf(doc);
    for (double zoom : {0.5, 1.0, 2.0, 3.0}) {
        CNolTextRich a, b;
        a.m_rcPosition = b.m_rcPosition = {5, 5, 300, 60};
        a.SetData({plain, {}, 0});
        b.SetData({boldRed, {}, 0});
        const QSize size(int(320 * zoom), int(70 * zoom));
        const Ink thin = InkOf(RenderAt(a, zoom, size));
        const Ink thick = InkOf(RenderAt(b, zoom, size));
        EXPECT_GT(thin.dark, 0) << zoom;
        EXPECT_EQ(thin.red, 0) << zoom;
        EXPECT_GT(thick.red, thin.dark * 1.15) << "bold at zoom " << zoom;
    }
}

bool Inked(QRgb c) { return qGray(c) < 160; }

// A painter that maps its own units onto the device (a printer's tenths of
// a millimetre, say) gives the picture the device scale gives.
TEST(TextRichObject, PainterScaleAndContextScaleGiveTheSamePicture)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontPointSize(18);
    cursor.insertText(QStringLiteral("ノルク"), f);
    f.setFontWeight(QFont::Bold);
    f.setFontUnderline(true);
    cursor.insertText(QStringLiteral("Label"), f);
    CNolTextRich object;
    object.SetData({Rtf::WriteRtf(doc), {}, 0});
    object.m_rcPosition = {10, 10, 290, 90};
    const QImage direct = RenderAt(object, 2.0, QSize(600, 200));

    // Painter units of 4 device pixels; the sticker drawn at half a unit per pixel.
    QImage scaled(600, 200, QImage::Format_RGB32);
    scaled.fill(Qt::white);
    {
        QPainter painter(&scaled);
        painter.scale(4.0, 4.0);
        CViewContext context;
        context.m_rcSource = {0, 0, 1000, 1000};
        context.m_rcDest = {0, 0, 500, 500};
        object.m_rcPosition = {5, 5, 145, 45};
        object.Draw(&painter, &context);
    }
    const Rect a = InkBox(direct, Inked), b = InkBox(scaled, Inked);
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_NEAR(a.left, b.left, 2);
    EXPECT_NEAR(a.top, b.top, 2);
    EXPECT_NEAR(a.right, b.right, 2);
    EXPECT_NEAR(a.bottom, b.bottom, 2);
}

TEST(TextRichObject, LinesThatDoNotFitAreLeftOutButTheFirstIsShown)
{
    // Three 16-point lines (about 23 units each) in a box that holds two.
    const QString rtf = QStringLiteral("{\\rtf1\\pard\\fs32 AAA\\par\\pard\\fs32 BBB\\par\\pard\\fs32 CCC\\par}");
    CNolTextRich object;
    object.SetData({rtf, {}, 0});
    const auto inkRows = [&](const Rect& position) {
        object.m_rcPosition = position;
        // The last inked row, -1 for none.
        return InkBox(RenderAt(object, 1.0, QSize(120, 120)), Dark).bottom - 1;
    };
    const int two = inkRows({0, 0, 100, 55});
    EXPECT_GT(two, 25);
    EXPECT_LT(two, 50) << "the third line does not show cut";
    const int one = inkRows({0, 0, 100, 12});
    EXPECT_GE(one, 0) << "a box lower than one line still shows it, cut";
    EXPECT_LT(one, 12);
}

TEST(TextRichObjectFuzz, DamagedRtfDrawsScalesAndEditsWithoutCrashing)
{
    const QString base = RunsRtf({{16, QStringLiteral("日本語ABC")}, {9, QStringLiteral("x")}});
    uint32_t seed = 99;
    for (int round = 0; round < 200; ++round) {
        QString text = base;
        Mutation::ScrambleCharacters(text, seed, 6, "{}\\';09fsb\x82 -");
        CNolTextRich object;
        object.m_rcPosition = {0, 0, 80, 40};
        object.SetData({text, {}, 0});
        RenderAt(object, 2.0, QSize(170, 90));
        object.IsEmpty();
        object.OnRectScaled({0, 0, 80, 40}, {0, 0, 160, 80});
        RenderAt(object, 0.5, QSize(50, 30));
    }
}

} // namespace
