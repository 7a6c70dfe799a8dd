// Drawing stickers, checked by the pixels they leave.

#include "document/Sheel.h"

#include "DocumentTestSupport.h"
#include "common/ProfileHelper.h"
#include "document/SheelArray.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "paper/StickerShapes.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

QImage Canvas(int w = 50, int h = 50)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(kWhite);
    return image;
}

CViewContext Context(const Rect& dest, const Rect& source, const CPaperInfo* block = nullptr)
{
    CViewContext context;
    context.m_rcDest = dest;
    context.m_rcSource = source;
    context.m_rcSticker = dest;
    context.m_pPaperBlock = const_cast<CPaperInfo*>(block);
    return context;
}

void DrawInto(QImage& image, CSheel& sticker, CViewContext& context, const CSheelArray* stickers = nullptr)
{
    QPainter painter(&image);
    sticker.Draw(&painter, &context, stickers);
}

TEST(SheelDraw, QuickPathStretchesThePicture)
{
    CSheel s;
    s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
    QImage image = Canvas();
    CViewContext context = Context({0, 0, 40, 40}, {0, 0, 20, 20});
    DrawInto(image, s, context);
    EXPECT_EQ(image.pixelColor(1, 1), kRed);
    EXPECT_EQ(image.pixelColor(38, 38), kRed);
    EXPECT_EQ(image.pixelColor(45, 45), kWhite);
}

TEST(SheelDraw, PlainBackgroundFillsWithItsColour)
{
    CSheel s;
    s.SetBlankBackground(20, 20, RGB(0, 0, 255));
    QImage image = Canvas();
    CViewContext context = Context({0, 0, 40, 40}, {0, 0, 20, 20});
    DrawInto(image, s, context);
    EXPECT_EQ(image.pixelColor(20, 20), kBlue);
}

TEST(SheelDraw, ShapedStickerIsClippedToItsShape)
{
    SettingsFolder folder;
    auto paper = MakePaper(QStringLiteral("round"), 1, 1, 40, 40, StickerShape::Circle());
    for (bool withObject : {false, true}) {
        CSheel s;
        s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
        if (withObject)
            s.GetObjects()->Add(new TestBoxObject({0, 0, 20, 20}, RGB(0, 0, 255)));
        QImage image = Canvas();
        CViewContext context = Context({0, 0, 40, 40}, {0, 0, 20, 20}, paper->GetBlock(0));
        DrawInto(image, s, context);
        EXPECT_EQ(image.pixelColor(1, 1), kWhite) << withObject;
        EXPECT_EQ(image.pixelColor(38, 1), kWhite) << withObject;
        EXPECT_EQ(image.pixelColor(20, 20), withObject ? kBlue : kRed) << withObject;
    }
    // Without clipping the corners keep the picture.
    CSheel s;
    s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
    s.GetObjects()->Add(new TestBoxObject({0, 0, 1, 1}, 0));
    QImage image = Canvas();
    CViewContext context = Context({0, 0, 40, 40}, {0, 0, 20, 20}, paper->GetBlock(0));
    context.m_bNoShapeClip = 1;
    DrawInto(image, s, context);
    EXPECT_EQ(image.pixelColor(38, 38), kRed);
}

TEST(SheelDraw, ObjectsAreDrawnOverThePictureAtTheViewScale)
{
    CSheel s;
    s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
    s.GetObjects()->Add(new TestBoxObject({0, 0, 5, 5}, RGB(0, 0, 255)));
    QImage image = Canvas();
    CViewContext context = Context({10, 10, 50, 50}, {0, 0, 20, 20});
    DrawInto(image, s, context);
    EXPECT_EQ(image.pixelColor(5, 5), kWhite);
    EXPECT_EQ(image.pixelColor(12, 12), kBlue);
    EXPECT_EQ(image.pixelColor(18, 18), kBlue);   // 5 picture pixels are 10 on the view
    EXPECT_EQ(image.pixelColor(22, 22), kRed);
}

TEST(SheelDraw, MirroredWhenPrintingWithTheSetting)
{
    SettingsFolder folder;
    CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("Mirror"), 1);
    CSheel s;
    s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
    s.GetObjects()->Add(new TestBoxObject({0, 0, 5, 20}, RGB(0, 0, 255)));
    for (int output : {0, 1}) {
        QImage image = Canvas(20, 20);
        CViewContext context = Context({0, 0, 20, 20}, {0, 0, 20, 20});
        context.m_bSheetOutput = output;
        DrawInto(image, s, context);
        EXPECT_EQ(image.pixelColor(1, 10), output ? kRed : kBlue) << output;
        EXPECT_EQ(image.pixelColor(18, 10), output ? kBlue : kRed) << output;
    }
}

TEST(SheelDraw, LinkedStickerShowsItsSource)
{
    CSheelArray array;
    auto* source = new CSheel;
    source->SetImage(MakePicture(20, 20, RGB(0, 255, 0)));
    source->GetObjects()->Add(new TestBoxObject({0, 0, 5, 5}, RGB(0, 0, 255)));
    array.SetAt(0, source);
    auto* link = new CSheel;
    link->SetBlankBackground(20, 20, 0xFFFFFF);
    array.SetAt(1, link);
    array.MakeLinkCopy(0, 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    QImage image = Canvas(20, 20);
    CViewContext context = Context({0, 0, 20, 20}, {0, 0, 20, 20});
    DrawInto(image, *array.GetAt(1), context, &array);
    EXPECT_EQ(image.pixelColor(10, 10), kGreen);
    EXPECT_EQ(image.pixelColor(2, 2), kBlue);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));

    // A source outside the array draws nothing.
    array.GetAt(1)->SetLink(7);
    QImage untouched = Canvas(20, 20);
    CViewContext again = Context({0, 0, 20, 20}, {0, 0, 20, 20});
    DrawInto(untouched, *array.GetAt(1), again, &array);
    EXPECT_EQ(untouched, Canvas(20, 20));
}

QByteArray PrintToPdf(CSheel& sticker)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        CViewContext context = Context({0, 0, 200, 200}, {0, 0, 20, 20});
        context.m_bSheetOutput = 1;
        sticker.Draw(&painter, &context);
    }
    return pdf;
}

TEST(SheelDraw, StickerNotPrintedLeavesThePageUntouched)
{
    SettingsFolder folder;
    CSheel s;
    s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
    s.GetObjects()->Add(new TestBoxObject({0, 0, 5, 5}, RGB(0, 0, 255)));
    EXPECT_TRUE(PrintToPdf(s).contains("/Subtype /Image"));
    s.SetPrintFlag(0);
    EXPECT_FALSE(PrintToPdf(s).contains("/Subtype /Image"));
    // On screen the objects are drawn all the same.
    QImage image = Canvas(20, 20);
    CViewContext context = Context({0, 0, 20, 20}, {0, 0, 20, 20});
    DrawInto(image, s, context);
    EXPECT_EQ(image.pixelColor(2, 2), kBlue);
}

// The widths of the colour images a PDF holds (not their soft masks), in
// the order it stores them.
std::vector<int> ImageWidths(const QByteArray& pdf)
{
    std::vector<int> widths;
    for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0; at = pdf.indexOf("/Subtype /Image", at + 1)) {
        const QByteArray head = pdf.mid(at, pdf.indexOf("stream", at) - at);
        const qsizetype width = head.indexOf("/Width ");
        if (width >= 0 && head.contains("/DeviceRGB"))
            widths.push_back(head.mid(width + 7, 8).split('\n').front().trimmed().toInt());
    }
    return widths;
}

TEST(SheelDraw, PrintingKeepsThePicturesResolutionAndLayersFollowTheQualitySetting)
{
    SettingsFolder folder;
    CSheel s;
    s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
    auto* see = new TestBoxObject({0, 0, 5, 5}, RGB(0, 0, 255));
    see->m_nTransparency = 30;
    s.GetObjects()->Add(see);
    // The picture goes to the page at its own 20 pixels; the transparent
    // box alone makes a layer, of its area at the page's resolution, or at
    // half of it without the quality setting.
    const std::vector<int> quality = ImageWidths(PrintToPdf(s));
    ASSERT_EQ(quality.size(), 2u);
    EXPECT_EQ(quality[0], 20);
    CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("QulifyObject"), 0);
    const std::vector<int> half = ImageWidths(PrintToPdf(s));
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0], 20);
    EXPECT_NEAR(half[1], quality[1] / 2.0, 1.0);
    EXPECT_GT(quality[1], 50);
}

// The sticker drawn onto a 72 dpi PDF page (one device unit a point) at the
// destination, read back at 72 dpi: one page pixel a device unit. A null
// image when ghostscript is missing.
QImage PrintedPage(CSheel& sticker, const Rect& dest, const CPaperInfo* block)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return {};
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("sticker.pdf"));
    {
        QPdfWriter writer(pdfPath);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        CViewContext context = Context(dest, {0, 0, 20, 20}, block);
        context.m_bSheetOutput = 1;
        sticker.Draw(&painter, &context);
    }
    const QString pngPath = dir.filePath(QStringLiteral("sticker.png"));
    QProcess process;
    process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r72"),
                       QStringLiteral("-sOutputFile=") + pngPath, pdfPath});
    if (!process.waitForFinished(20000))
        return {};
    return QImage(pngPath);
}

// Pictures in a PDF may be compressed with loss: a shade off at most.
bool NearColor(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

TEST(SheelDraw, PrintedInQualityLandsWhereItLandsWithoutQuality)
{
    SettingsFolder folder;
    auto round = MakePaper(QStringLiteral("round"), 1, 1, 40, 40, StickerShape::Circle());
    const CPaperInfo* shapes[] = {nullptr, round->GetBlock(0)};
    // The sticker covers (100, 100)-(300, 300): red, a blue band across its
    // middle (y 180-220); cut round on the circle block.
    const Rect dest{100, 100, 300, 300};
    struct Probe {
        int x, y;
        QColor plain, round;
    } probes[] = {
        {200, 200, kBlue, kBlue},    // the object, in the middle
        {120, 200, kBlue, kBlue},    // the object, near the left edge
        {200, 130, kRed, kRed},      // the picture above the band
        {235, 240, kRed, kRed},      // where a doubled outline would start whitening
        {110, 110, kRed, kWhite},    // the corner, outside the circle
        {290, 290, kRed, kWhite},
        {50, 50, kWhite, kWhite},    // the page around the sticker
        {350, 200, kWhite, kWhite},
        {400, 400, kWhite, kWhite},  // the doubled place stays blank
        {500, 500, kWhite, kWhite},
    };
    for (const CPaperInfo* block : shapes) {
        for (int quality : {0, 1}) {
            CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("QulifyObject"), quality);
            CSheel s;
            s.SetImage(MakePicture(20, 20, RGB(255, 0, 0)));
            s.GetObjects()->Add(new TestBoxObject({0, 8, 20, 12}, RGB(0, 0, 255)));
            const QImage page = PrintedPage(s, dest, block);
            if (page.isNull())
                GTEST_SKIP() << "ghostscript (gs) is not installed";
            for (const Probe& p : probes) {
                const QColor expected = block ? p.round : p.plain;
                EXPECT_TRUE(NearColor(page.pixelColor(p.x, p.y), expected))
                    << (block ? "round" : "plain") << " quality " << quality << " at " << p.x << "," << p.y << ": "
                    << page.pixelColor(p.x, p.y).name().toStdString();
            }
        }
    }
}

} // namespace
