// The screen's picture on paper: each object is drawn by the editing view at
// a zoom and printed through the print loop at 254 dpi times that zoom, where
// one sticker pixel is one tenth of a millimetre and as many page pixels as
// view pixels; the page, read back with ghostscript, must show the same
// pixels within anti-aliasing.

#include "NoluViewTestFakes.h"
#include "PrintTestSupport.h"
#include "QtPrinters.h"

#include "common/ProfileHelper.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"
#include "paper/StickerShapes.h"
#include "shell/SheetPrintDocument.h"
#include "shell/SheetPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The editing view's document, printed: one sticker on a block whose inner
// area (56 x 36 mm) is the sticker's 560 x 360 picture.
class ViewDocumentPrintSource : public CSheetPrintSource {
public:
    explicit ViewDocumentPrintSource(FakeViewDocument& document) : m_document(document)
    {
        m_paper.AddBlock(MakeBlock(1, 1), QStringLiteral("紙"), false);
    }
    bool IsBusy() const override { return false; }
    const CPolyPaper* GetCurrentPaper() override { return &m_paper; }
    const CPolyPaper* GetPrintPaper() override { return &m_paper; }
    int GetStickerCount() const override { return m_document.stickers.GetSize(); }
    bool GetSticker(int n, PrintedSticker& sticker) const override
    {
        const CSheel* own = m_document.stickers.GetAt(n);
        if (!own)
            return false;
        sticker.printFlag = own->GetPrintFlag();
        sticker.placementPx = own->GetRect();
        sticker.blankOnly = false;
        sticker.placement = PrintPlacementOf(*own, *own);
        return true;
    }
    void DrawSticker(int n, QPainter& painter, CViewContext& context) override
    {
        m_document.stickers.GetAt(n)->Draw(&painter, &context, &m_document.stickers);
    }
    // The sticker's inner area on the page, in tenths of a millimetre.
    Rect InnerRect() const
    {
        Rect r = m_paper.GetBlock(0)->GetStickerRect(0, 10.0, 0, 0);
        InsetRectByMargins(m_paper.GetBlock(0), r, 10.0);
        return r;
    }

private:
    FakeViewDocument& m_document;
    CPolyPaper m_paper;
};

// The sticker printed to PDF at 254 dpi times the zoom and read back at that
// resolution: the part of the page under the sticker's inner area. Null
// without ghostscript.
QImage PrintedPage(FakeViewDocument& document, double zoom)
{
    const int dpi = int(254 * zoom);
    ViewDocumentPrintSource source(document);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sticker.pdf"));
    // A page just large enough for the sticker, which lies at (30, 20) mm.
    if (!PrintToPdf(source, pdf, dpi, QPageSize(QSizeF(100, 70), QPageSize::Millimeter), QMarginsF(0, 0, 0, 0)))
        return {};
    const QImage page = ReadPdfPage(pdf, dpi);
    const Rect inner = source.InnerRect();
    return page.isNull() ? page : page.copy(ToQRect(ScaleRect(inner.left, inner.top, inner.right, inner.bottom, zoom)));
}

// Pixels of `a` whose colour lies outside what the pixels of `b` within
// `reach` pixels span (channel by channel, plus the tolerance): an edge drawn
// a fraction of a pixel elsewhere, or anti-aliased another way, still lies
// between its neighbours there; a missing stroke or a shifted shadow does not.
int UnmatchedPixels(const QImage& a, const QImage& b, int tolerance, int reach)
{
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            int lo[3] = {255, 255, 255};
            int hi[3] = {0, 0, 0};
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (!b.valid(x + dx, y + dy))
                        continue;
                    const QRgb c = b.pixel(x + dx, y + dy);
                    const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
                    for (int i = 0; i < 3; ++i) {
                        lo[i] = std::min(lo[i], channels[i]);
                        hi[i] = std::max(hi[i], channels[i]);
                    }
                }
            const QRgb c = a.pixel(x, y);
            const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
            int excess = 0;
            for (int i = 0; i < 3; ++i)
                excess = std::max({excess, lo[i] - channels[i], channels[i] - hi[i]});
            if (excess > tolerance)
                ++unmatched;
        }
    return unmatched;
}

int InkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

CNolText* Text(const QString& string, const LOGFONT& font, Point at, COLORREF fill)
{
    auto* text = new CNolText;
    text->m_attr.m_fill.m_color = fill;
    text->SetTextAndFont(string, font);
    text->MoveTo(at.x, at.y);
    return text;
}

// A 120 x 90 picture of coloured bands with a block of the key colour (green).
CDib BandedPicture()
{
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 15) % 2 ? qRgb(200, 40, 40) : qRgb(40, 40, 200));
    for (int y = 30; y < 60; ++y)
        for (int x = 40; x < 80; ++x)
            image.setPixel(x, y, qRgb(0, 255, 0));
    return CDib::FromQImage(image);
}

// The banded picture as an image object over the position, showing the
// part of the picture the source rectangle gives.
CNolImage* BandedImage(const Rect& position, const Rect& source = {0, 0, 120, 90})
{
    auto* image = new CNolImage;
    image->m_dib = BandedPicture();
    image->m_rcSource = source;
    image->m_rcPosition = position;
    return image;
}

struct Case {
    const char* name;
    std::function<void(CObjectList&)> add;
};

const Case kCases[] = {
    {"bold shadowed text",
     [](CObjectList& objects) {
         CNolText* text = Text(QStringLiteral("山田 太郎"), IpaFont(72, 700), {20, 30}, 0x0000FF);
         text->m_attr.m_shadow = {};
         text->m_attr.m_shadow.m_bEnabled = 1;
         text->m_attr.m_shadow.m_nWidth = 6;
         text->m_attr.m_shadow.m_nAngle = 315;
         text->m_attr.m_shadow.m_color = 0x808080;
         objects.Add(text);
     }},
    {"Latin text with descenders",
     [](CObjectList& objects) { objects.Add(Text(QStringLiteral("Typography, jazz"), IpaFont(60), {30, 120}, 0x800000)); }},
    {"outlined text",
     [](CObjectList& objects) {
         CNolText* text = Text(QStringLiteral("名刺 ABC"), IpaFont(64), {20, 140}, 0x00FFFF);
         text->m_attr.m_outline.m_bEnabled = 1;
         text->m_attr.m_outline.m_nWidth = 4;
         text->m_attr.m_outline.m_color = 0xFF0000;
         objects.Add(text);
     }},
    {"blurred text",
     [](CObjectList& objects) {
         CNolText* text = Text(QStringLiteral("ぼかし文字"), IpaFont(64), {40, 250}, 0x008000);
         text->m_attr.m_fill.m_nBlur = 4;
         objects.Add(text);
     }},
    {"30 % transparent shape over text",
     [](CObjectList& objects) {
         objects.Add(Text(QStringLiteral("下の文字"), IpaFont(56, 700), {60, 120}, 0x000000));
         auto* shape = new CNolShape;
         shape->m_style.m_crBrush = 0xFF00FF;
         shape->m_style.m_crPen = 0x000000;
         shape->m_style.m_nPenWidth = 8;
         shape->m_rcPosition = {40, 80, 420, 240};
         shape->m_nTransparency = 30;
         objects.Add(shape);
     }},
    {"framed text on a background",
     [](CObjectList& objects) {
         CNolText* text = Text(QStringLiteral("枠と背景"), IpaFont(56), {60, 100}, 0x000000);
         text->m_attr.m_frame.m_bEnabled = 1;
         text->m_attr.m_frame.m_nWidth = 5;
         text->m_attr.m_frame.m_color = 0x0000FF;
         text->m_attr.m_background.m_bEnabled = 1;
         text->m_attr.m_background.m_color = 0xC0FFC0;
         objects.Add(text);
     }},
    {"trimmed picture",
     [](CObjectList& objects) {
         objects.Add(BandedImage({80, 60, 320, 240}, {0, 0, 60, 45}));  // the top-left quarter is shown
     }},
    {"masked image",
     [](CObjectList& objects) {
         CNolImage* image = BandedImage({100, 60, 460, 330});
         image->m_bClip = 1;
         image->m_strClipShape = QStringLiteral("円形");
         image->m_bKeyColor = 1;
         image->m_crKey = 0x00FF00;
         objects.Add(image);
     }},
    {"turned star with a gradient",
     [](CObjectList& objects) {
         auto* shape = new CNolShape;
         shape->m_style.m_strShape = QStringLiteral("星形");
         shape->m_style.m_crPen = 0x000000;
         shape->m_style.m_nPenWidth = 3;
         shape->m_gradient.m_nKind = CGradient::kindCircle;
         shape->m_gradient.SetStartColor(0x0000FF);
         shape->m_gradient.SetEndColor(0x00FFFF);
         shape->m_rcPosition = {150, 30, 410, 330};
         shape->m_dAngle = 0.3;
         objects.Add(shape);
     }},
    {"curly line with arrows",
     [](CObjectList& objects) {
         auto* line = new CNolLine;
         line->m_style.m_nKind = CLineStyle::kindCurly;
         line->m_style.m_nPenWidth = 6;
         line->m_style.m_crPen = 0x008000;
         line->m_style.m_bArrowStart = line->m_style.m_bArrowEnd = 1;
         line->m_rcPosition = {60, 300, 500, 60};
         objects.Add(line);
     }},
    {"turned, tiled, see-through picture",
     [](CObjectList& objects) {
         CNolImage* image = BandedImage({120, 80, 420, 280});
         image->m_bTiled = 1;
         image->m_nTilesX = 3;
         image->m_nTilesY = 2;
         image->m_dAngle = 0.4;
         image->m_nTransparency = 40;
         objects.Add(image);
     }},
};

} // namespace

TEST(PrintedLikeScreen, EachObjectPrintsAsTheEditingViewShowsIt)
{
    for (double zoom : {1.0, 2.0}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom);
            ViewFixture f(560, 360);
            CProfileHelper::WriteProfileInt(QStringLiteral("Disp"), QStringLiteral("DrawSelectRect"), 0);
            f.view->resize(1200, 800);
            f.doc.zoom = zoom;
            f.doc.UpdateCanvasSize();
            c.add(*f.doc.Objects());
            f.doc.Objects()->SetSelection({});
            f.doc.RedrawEditView(1);
            const Size canvas = ScaleSize(560, 360, zoom);
            const QImage screen = f.Grab().copy(0, 0, canvas.cx, canvas.cy);

            const QImage paper = PrintedPage(f.doc, zoom);
            if (paper.isNull())
                GTEST_SKIP() << "ghostscript is needed to read the printed page back";
            ASSERT_EQ(paper.size(), screen.size());
            const int ink = InkPixels(screen);
            ASSERT_GT(ink, 500);
            // Both ways: nothing on paper the screen lacks, nothing missing.
            // The layout works in whole sticker pixels, on paper in whole
            // tenths of a millimetre: one sticker pixel's reach is allowed.
            const int tolerance = 40;
            const int reach = int(std::ceil(zoom));
            EXPECT_LT(UnmatchedPixels(screen, paper, tolerance, reach), ink / 50);
            EXPECT_LT(UnmatchedPixels(paper, screen, tolerance, reach), ink / 50);
        }
    }
}
