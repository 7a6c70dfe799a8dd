// One rich text, the same picture everywhere: drawn at the editing zooms
// 50 %, 100 % and 200 % and printed into a 254 dpi PDF, its ink covers the
// same part of the sticker, to within a device pixel and a tenth of a
// millimetre (one picture pixel here).

#include "PrintTestSupport.h"
#include "common/Geometry.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/NolTextRich.h"
#include "objects/ObjectList.h"
#include "platform/RtfWriter.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/SheetPrintDocument.h"
#include "shell/SheetPrinter.h"
#include "support/InkBox.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sticker's picture: 560 x 360 pixels over a 56 x 36 mm printable area.
constexpr int kPictureW = 560;
constexpr int kPictureH = 360;
// Where that area lies on the page: the block's corner (30, 20) mm plus its 2 mm margins.
constexpr int kInnerLeftLomm = 320;
constexpr int kInnerTopLomm = 220;

// Two lines: a plain run, a bold red run, then a centred line of another size.
QString MixedRtf()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontPointSize(20);
    cursor.insertText(QStringLiteral("ノルクの"), f);
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("ラベル"), f);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    f.setFontWeight(QFont::Normal);
    f.clearForeground();
    f.setFontPointSize(28);
    cursor.insertBlock(centre);
    cursor.insertText(QStringLiteral("二行目 Text"), f);
    return Rtf::WriteRtf(doc);
}

struct Sheet {
    ScriptedAnswerer answerer;
    CNoluDoc document;
    CPolyPaper paper;

    Sheet()
    {
        paper.AddBlock(MakeBlock(2, 1), QStringLiteral("紙"), false);
        document.SetCurrentPaper(&paper);
        auto* sticker = new CSheel;
        auto dib = std::make_unique<CDib>();
        dib->CreateBlank(kPictureW, kPictureH, 0xFFFFFF);
        sticker->SetImage(std::move(dib));
        sticker->SetRect({0, 0, kPictureW, kPictureH});
        auto* rich = new CNolTextRich;
        rich->m_rcPosition = {40, 60, 520, 300};
        rich->SetData({MixedRtf(), QStringLiteral("ノルクのラベル\r\n二行目 Text"), 0});
        sticker->GetObjects()->Add(rich);
        document.m_dNol.Add(sticker);
    }
    ~Sheet() { document.SetCurrentPaper(nullptr); }
};

// The ink's box (right and bottom exclusive) in device pixels; null without ink.
QRectF InkedBox(const QImage& image)
{
    return QRectF(ToQRect(InkBox(image, [](QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}) < 128; })));
}

// The box drawn in the editing view at the zoom, in picture pixels.
QRectF OnScreen(Sheet& sheet, double zoom)
{
    const int w = int(std::lround(kPictureW * zoom));
    const int h = int(std::lround(kPictureH * zoom));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    CViewContext context;
    context.m_rcDest = {0, 0, w, h};
    context.m_rcSource = {0, 0, kPictureW, kPictureH};
    context.m_rcSticker = context.m_rcDest;
    context.m_nStickerIndex = 0;
    {
        QPainter painter(&image);
        sheet.document.m_dNol.GetAt(0)->Draw(&painter, &context, &sheet.document.m_dNol);
    }
    const QRectF box = InkedBox(image);
    return QRectF(box.topLeft() / zoom, box.bottomRight() / zoom);
}

// The box printed at 254 dpi, in tenths of a millimetre from the printable
// area's corner (which are picture pixels); null when ghostscript is missing.
QRectF OnPaper(Sheet& sheet)
{
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("rich.pdf"));
    CDocumentPrintSource source(sheet.document);
    PrintToPdf(source, pdfPath, 254, QPageSize(QPageSize::A4), QMarginsF(6, 4, 6, 4));
    const QImage page = ReadPdfPage(pdfPath, 254);
    if (page.isNull())
        return {};
    return InkedBox(page.copy(kInnerLeftLomm, kInnerTopLomm, kPictureW, kPictureH));
}

void ExpectSameBox(const QRectF& box, const QRectF& reference, double tolerance, const std::string& what)
{
    EXPECT_NEAR(box.left(), reference.left(), tolerance) << what;
    EXPECT_NEAR(box.top(), reference.top(), tolerance) << what;
    EXPECT_NEAR(box.right(), reference.right(), tolerance) << what;
    EXPECT_NEAR(box.bottom(), reference.bottom(), tolerance) << what;
}

} // namespace

TEST(TextRichPicture, SameStickerAreaAtEveryZoomAndOnPaper)
{
    MemorySettings settings;
    Sheet sheet;
    const QRectF reference = OnScreen(sheet, 1.0);
    ASSERT_FALSE(reference.isEmpty());
    // The text is where its rectangle is, and fills a good part of it.
    EXPECT_GE(reference.left(), 40);
    EXPECT_GE(reference.top(), 60);
    EXPECT_LE(reference.right(), 520);
    EXPECT_GT(reference.width(), 200);
    EXPECT_GT(reference.height(), 50);
    for (double zoom : {0.5, 2.0}) {
        // One device pixel of the zoom, plus a picture pixel for edges that fall between.
        ExpectSameBox(OnScreen(sheet, zoom), reference, 1.0 / zoom + 1.0, "zoom " + std::to_string(zoom));
    }
    const QRectF printed = OnPaper(sheet);
    if (printed.isNull())
        GTEST_SKIP() << "ghostscript (gs) is not installed";
    ExpectSameBox(printed, reference, 2.0, "printed at 254 dpi");
    EXPECT_EQ(sheet.answerer.unexpected, 0) << sheet.answerer.MessageTexts().join(u'|').toStdString();
}
