// Painting the editing view: the sticker is rendered into the cached picture
// only when the document asks for a full redraw; each paint copies the
// visible part of that picture and draws the overlays and the feedback of a
// running gesture over it, then fills the client area beyond the canvas.

#include "shell/NoluView.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/WaitCursor.h"
#include "common/TimeLog.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/DrawHelpers.h"
#include "objects/ObjectList.h"
#include "objects/ObjectTracker.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"
#include "shell/NoluViewDocument.h"
#include "shell/NoluViewGeometry.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

constexpr COLORREF kOverlayColour = 0xFFC8C8;
constexpr COLORREF kOutsideColour = 0x808080;
// A canvas beyond this many pixels is not rendered (it would not fit in memory).
// (10000 x 12000 is a 4000 x 3000 picture at 250 % with room to spare.)
constexpr qint64 kMaxCanvasPixels = qint64(10000) * 12000;

} // namespace

void CNoluView::ForgetScratch(CViewContext& context)
{
    // What the drawing left in the context points into that drawing only.
    context.m_pDC = nullptr;
    context.m_pTrackedObject = nullptr;
    context.m_pLineOrigins = nullptr;
    context.m_pCharExtras = nullptr;
    context.m_pRectAccumulator = nullptr;
    context.m_pAngleList = nullptr;
    context.m_pCsv = nullptr;
}

void CNoluView::renderSticker(CSheel* own, Size canvas, double zoom)
{
    CWaitCursor wait;
    const int w = canvas.cx, h = canvas.cy;
    if (m_cache.width() != w || m_cache.height() != h) {
        m_cache = QImage();
        if (w > 0 && h > 0 && qint64(w) * h <= kMaxCanvasPixels)
            m_cache = QImage(w, h, QImage::Format_RGB32);
    }
    ++m_nRenders;
    CSheel* shown = m_doc->GetCurrentSticker(false);
    const Size picture = shown ? shown->GetImageSize() : Size{};
    CViewContext context;
    context.m_rcDest = {0, 0, w, h};
    context.m_rcSource = {0, 0, picture.cx, picture.cy};
    context.m_rcSticker = context.m_rcDest;
    context.m_ptScroll = GetScrollPosition();
    context.m_nStickerIndex = m_doc->GetCurrentIndex();
    context.m_strPicturePath = own->GetPath();
    context.m_nReserved3 = 0;
    context.m_pPaperBlock = m_doc->GetOrientedBlock();
    context.m_bNoShapeClip = 1;
    context.m_dScale = zoom;
    context.m_pView = this;
    if (m_cache.isNull()) {
        m_context = context;
        return;
    }
    m_cache.fill(Qt::white);
    {
        QPainter painter(&m_cache);
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              CProfileHelper::GetProfileInt(QStringLiteral("Disp"), QStringLiteral("Lendering"), 1) != 0);
        context.m_pDC = &painter;
        WriteLog(QStringLiteral("Before Draw"));
        own->Draw(&painter, &context, m_doc->GetStickers());
        WriteLog(QStringLiteral("Finish Draw"));
    }
    m_context = context;
    ForgetScratch(m_context);
}

void CNoluView::paintFixedOverlays(QPainter& painter, const Rect& range, const Rect& visible)
{
    using namespace NoluViewGeometry;
    CPaperInfo* block = m_doc->GetOrientedBlock();
    if (!block)
        return;
    const double zoom = this->zoom();
    const Rect& r = range;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ColorRefToQColor(kOverlayColour), 1));
    painter.setBrush(Qt::NoBrush);
    DrawOutline(*block, painter, r.left, r.top, r.right, r.bottom, kOverlayColour, 1);
    DrawLines(*block, painter, r.left, r.top, r.right, r.bottom, kOverlayColour, true);
    const int gridStep = m_doc->GetGridStep();
    if (block->m_fLineCount == 0 && gridStep > 0) {
        double widthMm = 0, heightMm = 0;
        InnerSizeMm(*block, widthMm, heightMm);
        const GridLines grid = ComputeGridLines(r, widthMm, heightMm, gridStep, m_doc->GetPixelsPerMillimeter(1), zoom);
        // A fine grid over a big canvas has thousands of long lines: only the
        // parts inside the visible area are drawn, as one-pixel rectangles
        // (lines that leave out their end pixel).
        const QColor colour = ColorRefToQColor(kOverlayColour);
        const int top = std::max(r.top, visible.top), bottom = std::min(r.bottom, visible.bottom);
        const int left = std::max(r.left, visible.left), right = std::min(r.right, visible.right);
        for (int x : grid.xs)
            if (x >= visible.left && x < visible.right && top < bottom)
                painter.fillRect(QRect(x, top, 1, bottom - top), colour);
        for (int y : grid.ys)
            if (y >= visible.top && y < visible.bottom && left < right)
                painter.fillRect(QRect(left, y, right - left, 1), colour);
    }
    DrawRectFrame(painter, r.left, r.top, r.right, r.bottom, kOverlayColour, 1, false);
    if (m_doc->GetDrawCentre())
        painter.fillRect(ToQRect(CentreMark(r)), ColorRefToQColor(kOverlayColour));
    painter.restore();
}

void CNoluView::paintSelection(QPainter& painter, CSheel* own, double zoom)
{
    CObjectList* objects = own->GetObjects();
    if (!objects)
        return;
    CViewContext context = m_context;
    context.m_ptScroll = GetScrollPosition();
    context.m_pDC = &painter;
    context.m_pView = this;
    context.m_pPaperBlock = m_doc->GetOrientedBlock();
    objects->DrawSelection(&painter, &context, m_doc->GetDrawAllFrames() ? 2 : 1, zoom);
}

void CNoluView::composeClient(const ComposedKey& key, bool showRange, CSheel* own)
{
    const QSize client(key.client.cx, key.client.cy);
    if (m_composed.size() != client)
        m_composed = QImage(client, QImage::Format_RGB32);
    m_composedKey = key;
    if (m_composed.isNull())
        return;
    QPainter painter(&m_composed);
    const Point scroll = key.scroll;
    painter.translate(-scroll.x, -scroll.y);
    const QRect visible(scroll.x, scroll.y, client.width(), client.height());
    if (!m_cache.isNull()) {
        const QRect part = visible.intersected(m_cache.rect());
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), m_cache, part);
    }
    if (showRange)
        paintFixedOverlays(painter, key.printRange, FromQRect(visible));
    painter.resetTransform();
    const QRect canvasOnClient = m_cache.isNull() ? QRect() : QRect(-scroll.x, -scroll.y, m_cache.width(), m_cache.height());
    for (const QRect& outside : QRegion(QRect(QPoint(0, 0), client)).subtracted(QRegion(canvasOnClient)))
        painter.fillRect(outside, ColorRefToQColor(kOutsideColour));
    if (key.frozenSelection) {
        painter.setClipRect(canvasOnClient);
        painter.translate(-scroll.x, -scroll.y);
        paintSelection(painter, own, key.zoom);
    }
}

void CNoluView::paintFeedback(QPainter& painter)
{
    // Rubber bands and keyboard outlines look inverted, as they always have,
    // but they are painted from state over the picture each time.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    if (m_bRubberShown) {
        const Rect& r = m_rcRubber;
        if (m_bRubberIsLine)
            DrawGdiLine(painter, r.left, r.top, r.right, r.bottom);
        else
            DrawGdiRectangle(painter, r.left, r.top, r.right, r.bottom);
    }
    if (!m_shownOutlines.empty()) {
        const double zoom = this->zoom();
        const Point scroll = GetScrollPosition();
        for (const CObjGeom& g : m_shownOutlines) {
            CObjGeom shown = g;
            const Rect r = g.GetRect();
            shown.SetRectAngle(ScaleRect(r.left, r.top, r.right, r.bottom, zoom), g.m_dAngle);
            shown.Offset(-scroll.x, -scroll.y);
            shown.m_style.m_bOwnPen = 0;
            shown.DrawOutline(&painter);
        }
    }
    painter.restore();
    if (m_bObjectDrag) {
        if (CObjectList* objects = ownObjects())
            if (CObjectTracker* tracker = objects->GetActiveTracker())
                tracker->DrawFeedback(&painter);
    }
}

void CNoluView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect clientRect = viewport()->rect();
    if (m_doc->IsDrawingSuspended())
        return;  // the sticker is half built; what is on the screen stays
    CSheel* shown = m_doc->GetCurrentSticker(false);
    CSheel* own = m_doc->GetCurrentSticker(true);
    if (!shown || !own) {
        painter.fillRect(clientRect, ColorRefToQColor(kOutsideColour));
        return;
    }
    const double zoom = this->zoom();
    const Size canvas = NoluViewGeometry::CanvasSize(shown->GetImageSize(), zoom);
    if (m_doc->GetEditFullRedraw() == 1 || m_nRenders == 0)
        renderSticker(own, canvas, zoom);

    // The picture with the print range, its outline, ruled lines or grid and
    // the centre mark changes only with them; while objects are dragged over
    // it, the composed client area is copied as it is.
    const Point scroll = GetScrollPosition();
    const bool showRange =
        CProfileHelper::GetProfileInt(QStringLiteral("Disp"), QStringLiteral("DrawSelectRect"), 1) != 0 &&
        m_doc->GetOrientedBlock();
    const ComposedKey key{m_nRenders,
                          scroll,
                          clientSize(),
                          showRange ? NoluViewGeometry::PrintRange(own->GetRect(), zoom) : Rect{},
                          showRange,
                          m_doc->GetOrientedBlock(),
                          m_doc->GetGridStep(),
                          m_doc->GetPixelsPerMillimeter(1),
                          m_doc->GetDrawCentre(),
                          zoom,
                          m_bObjectDrag ? m_nDragGeneration : 0};
    if (!(key == m_composedKey) || m_composed.isNull())
        composeClient(key, showRange, own);
    painter.drawImage(event->rect().topLeft(), m_composed, event->rect());

    // Selection frames stay on the canvas, as the grey beyond it covered them.
    if (!key.frozenSelection) {
        painter.save();
        painter.setClipRect(QRect(-scroll.x, -scroll.y, canvas.cx, canvas.cy).intersected(clientRect));
        painter.translate(-scroll.x, -scroll.y);
        paintSelection(painter, own, zoom);
        painter.restore();
    }
    WriteLog(QStringLiteral("CNoluView::OnDraw 背景更新"));
    paintFeedback(painter);
    m_doc->ClearEditRedrawFlags();
}
