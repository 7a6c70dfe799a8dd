// The zoom of the editing view and of the sheet preview, the millimetre grid
// of the editing view, the display switches, and the conversions between
// view pixels, picture pixels and millimetres on the current sticker.

#include "document/NoluDoc.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/EditViewAccess.h"
#include "document/Sheel.h"
#include "objects/ObjectHost.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"

#include <algorithm>

namespace {

enum ZoomCommand : int {
    cmdZoom250 = 32952,
    cmdZoom200 = 32951,
    cmdZoom150 = 32950,
    cmdZoom100 = 32933,
    cmdZoom75 = 32934,
    cmdZoom50 = 32935,
    cmdZoom25 = 32936,
    cmdZoomAuto = 32943,
    cmdZoomIn = 32976,
    cmdZoomOut = 32977,
    cmdGrid1 = 32927,
    cmdGrid3 = 32928,
    cmdGrid5 = 32929,
    cmdGrid10 = 32930,
    cmdGridNone = 32925,
    cmdDrawAllFrames = 32926,
    cmdAntiAlias = 32923,
    cmdShowPrintRange = 32924,
    cmdTextCrashGuard = 32921,
};

struct CommandValue {
    int command;
    int value;
};

constexpr CommandValue kFixedZooms[] = {
    {cmdZoom250, 6}, {cmdZoom200, 4}, {cmdZoom150, 2}, {cmdZoom100, 0},
    {cmdZoom75, -1}, {cmdZoom50, -2}, {cmdZoom25, -3}, {cmdZoomAuto, -4},
};

constexpr CommandValue kGridSteps[] = {
    {cmdGrid1, 1}, {cmdGrid3, 3}, {cmdGrid5, 5}, {cmdGrid10, 10}, {cmdGridNone, 0},
};

constexpr int kAutomaticIndex = -4;
// The largest zoom, 475 %.
constexpr int kStepLimit = 15;
// 25 %, the smallest zoom of the editing view.
constexpr int kSmallestFixedIndex = -3;
constexpr int kSmallestPreviewIndex = 1;
constexpr int kZoomOutLowest = -2;
constexpr double kLargestAutomatic = 4.0;

const CommandValue* Find(const CommandValue* first, const CommandValue* last, int command)
{
    const CommandValue* found = std::find_if(first, last, [command](const CommandValue& c) { return c.command == command; });
    return found == last ? nullptr : found;
}

const CommandValue* FixedZoom(int command)
{
    return Find(std::begin(kFixedZooms), std::end(kFixedZooms), command);
}

const CommandValue* GridStep(int command)
{
    return Find(std::begin(kGridSteps), std::end(kGridSteps), command);
}

// A display switch of the profile: read, then written back inverted.
int ToggleProfileSwitch(const QString& section, const QString& key)
{
    const int value = CProfileHelper::GetProfileInt(section, key, 1);
    CProfileHelper::WriteProfileInt(section, key, value == 0 ? 1 : 0);
    return value;
}

int Sign(int value)
{
    return value < 0 ? -1 : 1;
}

} // namespace

double CNoluDoc::GetZoom(int view) const
{
    const int index = view == 0 ? m_nEditZoom : m_nPreviewZoom;
    if (index == 0)
        return 1.0;
    const double factor = index * 0.25 + 1.0;
    if (factor > 0.0)
        return factor;
    if (factor < 0.0)
        return 1.0;

    // Automatic: the print range fitted into the editing view.
    const CDocumentView* editView = GetEditView();
    const CSheel* effective = GetCurrentSticker(false);
    if (!editView || !effective)
        return 1.0;
    const Rect placement = effective->GetRect();
    if (!IsNonEmptyRect(placement.left, placement.top, placement.right, placement.bottom))
        return 1.0;
    const Size client = editView->ClientSize();
    double ratio = std::min(double(client.cx) / placement.Width(), double(client.cy) / placement.Height());
    // A view without a client area yet has no fit; a zoom of 0 would divide by zero later.
    if (ratio <= 0.0)
        return 1.0;
    if (ratio >= kLargestAutomatic)
        ratio = kLargestAutomatic;
    return ratio * CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("PropRate"), 95) / 100.0;
}

namespace {

// The fixed index nearest an automatic factor, as the zoom-in button starts from.
int NearestFixedIndex(double factor)
{
    const int percent = TruncToInt(factor * 100);
    if (percent < 100) {
        const int quarters = (percent - 100) / 25;
        return TruncToInt(quarters + 0.99);
    }
    return ((percent - 100) / 50) * 2;
}

} // namespace

void CNoluDoc::StepZoom(int direction, int view)
{
    // Below 25 % the factor of an editing index falls back to 100 % (and -4
    // is the automatic fit), and the preview's index is a multiplier whose
    // sheet vanishes at 0: a step never leaves the zooms that show something.
    const bool edit = view == 0;
    int& index = edit ? m_nEditZoom : m_nPreviewZoom;
    const int lowest = edit ? kSmallestFixedIndex : kSmallestPreviewIndex;
    const int old = index;
    if (edit && index == kAutomaticIndex)
        index = std::max(NearestFixedIndex(GetZoom(0)), lowest);
    if (direction == 0) {
        if (index < kStepLimit)
            ++index;
    } else if (index > lowest) {
        --index;
    }
    if (index == old)
        return;
    RedrawEditView(0);
    RedrawPreview(0);
}

namespace {

// The canvas follows the zoom: the effective sticker's image size scaled.
void UpdateCanvasForZoom(CNoluDoc& doc)
{
    if (const CSheel* sticker = doc.GetCurrentSticker(false)) {
        const Size image = sticker->GetImageSize();
        const Size canvas = ScaleSize(image.cx, image.cy, doc.GetZoom(0));
        doc.m_nCanvasWidth = canvas.cx;
        doc.m_nCanvasHeight = canvas.cy;
    }
}

void RelayoutEditView(CNoluDoc& doc, bool keepRelative)
{
    UpdateCanvasForZoom(doc);
    if (CDocumentView* view = doc.GetEditView())
        view->UpdateScrollLayout(keepRelative);
}

} // namespace

void CNoluDoc::SetEditZoomIndex(int index)
{
    m_nEditZoom = index;
    RedrawAll();
    RelayoutEditView(*this, false);
}

void CNoluDoc::ZoomIn()
{
    // Start from the fixed step nearest the automatic factor.
    if (m_nEditZoom == kAutomaticIndex)
        m_nEditZoom = NearestFixedIndex(GetZoom(0));
    m_nEditZoom += m_nEditZoom >= 0 ? 2 : 1;
    // The largest zoom is the last step, also from an odd index.
    m_nEditZoom = std::min(m_nEditZoom, kStepLimit);
    RedrawAll();
    RelayoutEditView(*this, true);
}

void CNoluDoc::ZoomOut()
{
    m_nEditZoom -= m_nEditZoom > 0 ? 2 : 1;
    RedrawAll();
    RelayoutEditView(*this, true);
}

void CNoluDoc::SetGridStep(int stepMm)
{
    m_nGridStep = stepMm;
    RedrawAll();
}

// ---- conversions --------------------------------------------------------------------

double CNoluDoc::GetPixelsPerMillimeter(int mode)
{
    const CSheel* own = GetCurrentSticker(true);
    const CPaperInfo* block = GetOrientedBlock();
    if (!own || !block)
        return 0.0;
    const double widthMm = double(block->m_fWidth) - double(block->m_fCutLeft) - double(block->m_fCutRight);
    const Rect fitted = own->GetFittedPrintRect();
    const double widthPx = fitted.IsEmpty() ? 0.0 : double(fitted.Width());
    // No fitted rectangle (or no printable width) gives no scale, in either direction.
    if (widthPx == 0.0 || widthMm == 0.0)
        return 0.0;
    return mode == 1 ? widthPx / widthMm : widthMm / widthPx;
}

void CNoluDoc::ViewToMillimeters(int x, int y, double& xMm, double& yMm)
{
    xMm = 0.0;
    yMm = 0.0;
    const double zoom = GetZoom(0);
    const double mmPerViewPx = GetPixelsPerMillimeter(0) / zoom;
    const CSheel* effective = GetCurrentSticker(false);
    if (!effective)
        return;
    const Rect fitted = effective->GetFittedPrintRect();
    const Point origin = ScalePoint(fitted.left, fitted.top, zoom);
    xMm = (x - origin.x) * mmPerViewPx;
    yMm = (y - origin.y) * mmPerViewPx;
}

int CNoluDoc::GetGridMetrics(CGridInfo& record)
{
    record.scale = GetZoom(0);
    const CPaperInfo* block = GetOrientedBlock();
    const auto* access = dynamic_cast<const CEditViewAccess*>(GetEditView());
    const CSheel* effective = GetCurrentSticker(false);
    if (!block || !effective)
        return 0;
    const Point scroll = access ? access->GetScrollPosition() : Point{};
    const Rect fitted = effective->GetFittedPrintRect();
    record.xOrigin = fitted.left - scroll.x;
    record.yOrigin = fitted.top - scroll.y;
    const double perMm = GetPixelsPerMillimeter(1);

    if (block->m_fLineCount == 0) {
        record.xStep = record.yStep = perMm * m_nGridStep;
        if (m_nGridStep == 0) {
            record.linesAcross = record.linesDown = 0;
            return 0;
        }
        const double widthMm = double(block->m_fWidth) - block->m_fCutLeft - block->m_fCutRight;
        const double heightMm = double(block->m_fHeight) - block->m_fCutTop - block->m_fCutBottom;
        record.linesAcross = TruncToInt(widthMm / m_nGridStep);
        record.linesDown = TruncToInt(heightMm / m_nGridStep);
        return 0;
    }

    // Ruled lines: the grid follows the lines.
    record.xStep = record.yStep = 0.0;
    record.linesAcross = record.linesDown = 0;
    Point start0, end0, start1, end1;
    GetLineEnds(*block, 0, fitted.left, fitted.top, fitted.right, fitted.bottom, true, start0, end0);
    GetLineEnds(*block, 1, fitted.left, fitted.top, fitted.right, fitted.bottom, true, start1, end1);
    const Point origin = ScalePoint(start0.x - scroll.x, start0.y - scroll.y, 1.0);
    record.xOrigin = origin.x;
    record.yOrigin = origin.y;
    const int count = TruncToInt(block->m_fLineCount);
    const double step = perMm * block->m_fLineSpacing;
    if (start0.x == end0.x) {
        record.linesAcross = count;
        record.xStep = step * Sign(start1.x - start0.x);
    } else {
        record.linesDown = count;
        record.yStep = step * Sign(start1.y - start0.y);
    }
    return 0;
}

// ---- command routing ----------------------------------------------------------------

bool CNoluDoc::HandlesZoomCommand(int id)
{
    if (FixedZoom(id) || GridStep(id))
        return true;
    switch (id) {
    case cmdZoomIn: case cmdZoomOut: case cmdDrawAllFrames: case cmdAntiAlias: case cmdShowPrintRange:
    case cmdTextCrashGuard:
        return true;
    default:
        return false;
    }
}

void CNoluDoc::ExecuteZoomCommand(int id)
{
    if (const CommandValue* zoom = FixedZoom(id)) {
        SetEditZoomIndex(zoom->value);
        return;
    }
    if (const CommandValue* grid = GridStep(id)) {
        SetGridStep(grid->value);
        return;
    }
    switch (id) {
    case cmdZoomIn: ZoomIn(); break;
    case cmdZoomOut: ZoomOut(); break;
    case cmdDrawAllFrames:
        m_bDrawAllFrames = m_bDrawAllFrames ? 0 : 1;
        RedrawEditView(1);
        break;
    case cmdAntiAlias: ToggleProfileSwitch(QStringLiteral("Disp"), QStringLiteral("Lendering")); break;
    case cmdShowPrintRange: ToggleProfileSwitch(QStringLiteral("Disp"), QStringLiteral("DrawSelectRect")); break;
    case cmdTextCrashGuard: CProfileHelper::WriteProfileInt(QStringLiteral("Text"), QStringLiteral("IEBug"), 1); break;
    default: break;
    }
}

bool CNoluDoc::UpdateZoomCommandState(int id, bool& enabled, bool& checked) const
{
    if (const CommandValue* zoom = FixedZoom(id)) {
        enabled = true;
        checked = m_nEditZoom == zoom->value;
        return true;
    }
    if (const CommandValue* grid = GridStep(id)) {
        enabled = true;
        checked = m_nGridStep == grid->value;
        return true;
    }
    switch (id) {
    case cmdZoomIn:
        enabled = m_nEditZoom < kStepLimit;
        return true;
    case cmdZoomOut:
        enabled = m_nEditZoom >= kZoomOutLowest;
        return true;
    case cmdDrawAllFrames:
        enabled = true;
        checked = m_bDrawAllFrames != 0;
        return true;
    case cmdAntiAlias:
        enabled = true;
        checked = CProfileHelper::GetProfileInt(QStringLiteral("Disp"), QStringLiteral("Lendering"), 1) != 0;
        return true;
    case cmdShowPrintRange:
        enabled = true;
        checked = CProfileHelper::GetProfileInt(QStringLiteral("Disp"), QStringLiteral("DrawSelectRect"), 1) != 0;
        return true;
    case cmdTextCrashGuard:
        enabled = true;
        checked = false;
        return true;
    default:
        return false;
    }
}
