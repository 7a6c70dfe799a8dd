#include "shell/SheetPrinter.h"

#include "common/Geometry.h"
#include "imaging/DibImageCache.h"
#include "imaging/DrawHelpers.h"
#include "imaging/StickerPlacement.h"
#include "objects/ViewContext.h"
#include "paper/PolyPaper.h"
#include "paper/StickerShapes.h"
#include "shell/PrintSettings.h"
#include "shell/SheetPrintSource.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr double lommPerInch = 254.0;
// The sticker rectangles of the page are taken at ten units per millimetre.
constexpr double lommPerMm = 10.0;

// The block as this page prints it: the inner margins reduced when the
// sticker is to be printed a little beyond them, and the whole sheet moved
// by the user's shift.
CPaperInfo PrintedBlock(const CPaperInfo& stored, const PrintSettings& settings)
{
    CPaperInfo block(stored);
    if (settings.nLittleHami) {
        const float beyondMm = float(settings.nTyottoLomm) * 0.1f;
        block.m_fCutTop -= beyondMm;
        block.m_fCutLeft -= beyondMm;
        block.m_fCutRight -= beyondMm;
        block.m_fCutBottom -= beyondMm;
    }
    block.m_fTop += float(settings.nExtraYLomm) * 0.1f;
    block.m_fLeft += float(settings.nExtraXLomm) * 0.1f;
    return block;
}

} // namespace

PrintPageDevice PrintPageDevice::Of(const QPrinter& printer)
{
    PrintPageDevice device;
    device.dotsPerInchX = printer.logicalDpiX();
    device.dotsPerInchY = printer.logicalDpiY();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    device.physicalOffsetPx = page.topLeft() - paper.topLeft();
    return device;
}

struct CSheetPrinter::PageState {
    QPainter& painter;
    PrintSettings settings;
    int page = 1;
    int pageStep = 0;
    Point offsetLomm;   // the printable area's corner from the paper's corner
};

void CSheetPrinter::PrintPage(QPainter& painter, const PrintPageDevice& device, int page)
{
    if (m_source.IsBusy())
        return;
    const CPolyPaper* paper = m_source.GetPrintPaper();
    const int stickerCount = m_source.GetStickerCount();
    if (!paper || stickerCount <= 0 || device.dotsPerInchX <= 0 || device.dotsPerInchY <= 0)
        return;

    PageState state{painter, PrintSettings::Load(), page, 0, {}};
    state.pageStep = state.settings.PageStep(paper->GetStickerCount());
    state.offsetLomm = Point{RoundToInt(device.physicalOffsetPx.x() * lommPerInch / device.dotsPerInchX),
                             RoundToInt(device.physicalOffsetPx.y() * lommPerInch / device.dotsPerInchY)};

    painter.save();
    // Pictures reach a PDF or the printer as they are, never re-encoded with loss.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // One logical unit is a tenth of a millimetre, y downwards from the
    // printable area's top-left corner.
    painter.scale(device.dotsPerInchX / lommPerInch, device.dotsPerInchY / lommPerInch);
    int n = 0;  // the running sticker number over the whole sheet
    for (int32_t b = 0; b < paper->GetBlockCount(); ++b) {
        const CPaperInfo* stored = paper->GetBlock(b);
        if (!stored)
            continue;
        const CPaperInfo block = PrintedBlock(*stored, state.settings);
        const int64_t places = int64_t(std::max(block.m_nCols, 0)) * std::max(block.m_nRows, 0);
        const int count = int(std::min<int64_t>(places, stickerCount));
        for (int j = 0; j < count; ++j, ++n) {
            PrintedSticker sticker;
            if (!m_source.GetSticker(n, sticker) || sticker.printFlag != 1)
                continue;
            printSticker(state, block, j, n, sticker);
        }
    }
    painter.restore();
}

void CSheetPrinter::printSticker(const PageState& page, const CPaperInfo& block, int j, int n,
                                 const PrintedSticker& sticker)
{
    Rect whole = block.GetStickerRect(j, lommPerMm, 0, 0);
    OffsetRect(whole, -page.offsetLomm.x, -page.offsetLomm.y);
    Rect dest = whole;
    InsetRectByMargins(&block, dest, lommPerMm);
    const Rect inner = dest;

    Rect source = sticker.placementPx;
    FitPictureRect(&block, source, sticker.placement.fitMode);
    ClipRectsToBounds(dest, source, sticker.placement.pictureSize.cx, sticker.placement.pictureSize.cy);
    // The picture transfer takes source rectangles top-down, so the rows
    // need no turning for the quick path of a plain rectangular sticker.
    ApplyPrintOffset(dest, inner, sticker.placement, lommPerMm);

    CViewContext context;
    context.m_pDC = &page.painter;
    context.m_rcDest = dest;
    context.m_rcSource = source;
    context.m_rcSticker = inner;
    context.m_pPaperBlock = const_cast<CPaperInfo*>(&block);
    context.m_nStickerIndex = n;
    context.m_nReserved1 = 0;
    context.m_nPage = page.page;
    context.m_nPageStep = page.pageStep;
    context.m_bSheetOutput = 1;
    context.m_bPrecise = 1;
    page.painter.save();
    m_source.DrawSticker(n, page.painter, context);
    page.painter.restore();

    drawMarks(page, block, whole, inner, sticker);
}

void CSheetPrinter::drawMarks(const PageState& page, const CPaperInfo& block, const Rect& whole, const Rect& inner,
                              const PrintedSticker& sticker)
{
    const PrintSettings& s = page.settings;
    const int cornerLength = TruncToInt(std::min(whole.Width(), whole.Height()) / 15.0);
    if (s.nOnlyValid == 1 && sticker.blankOnly)
        return;
    const auto mark = [&](const Rect& r, COLORREF color) {
        if (s.nOnlyCorner)
            DrawCornerMarks(page.painter, r, cornerLength, s.nWidthLomm, color);
        else
            DrawOutline(block, page.painter, r.left, r.top, r.right, r.bottom, color, s.nWidthLomm);
    };
    if (s.bCut == 1)
        mark(inner, s.crCut);
    if (s.bWaku == 1)
        mark(whole, s.crWaku);
    if (s.bMultiline == 1)
        DrawLines(block, page.painter, whole.left, whole.top, whole.right, whole.bottom, s.crMultiline, false);
}

bool CSheetPrinter::PrintPages(QPrinter& printer, int fromPage, int toPage)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A picture shown on many stickers and pages goes to the job once.
    CDibImageCache pictures;
    const PrintPageDevice device = PrintPageDevice::Of(printer);
    for (int page = fromPage; page <= toPage; ++page) {
        if (page > fromPage)
            printer.newPage();
        PrintPage(painter, device, page);
    }
    return painter.end();
}
