#include "document/ExpandPreview.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/ViewContext.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

Point PointOf(const QMouseEvent* event)
{
    return {int(event->position().x()), int(event->position().y())};
}

} // namespace

CExpandPreview::CExpandPreview(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CExpandPreview::SetImage(const CSheel* sticker, int x, int y, int width, int height, COLORREF background)
{
    m_pSheel = sticker;
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
    if ((width == 0 || height == 0) && sticker) {
        const Size size = sticker->GetImageSize();
        m_nWidth = size.cx;
        m_nHeight = size.cy;
    }
    m_crBack = background;
    update();
}

Size CExpandPreview::GetImageSize() const
{
    return m_pSheel ? m_pSheel->GetImageSize() : Size{};
}

void CExpandPreview::Render()
{
    m_rendered = QImage(size(), QImage::Format_RGB32);
    m_rendered.fill(palette().color(QPalette::Button));
    if (!m_pSheel || m_nWidth <= 0 || m_nHeight <= 0)
        return;
    Rect area{0, 0, width(), height()};
    InflateRect(area, -10, -10);
    const float f = std::min(float(SafeDivide(area.Width(), m_nWidth)), float(SafeDivide(area.Height(), m_nHeight)));
    m_fScale = f;
    const int canvasW = TruncToInt(m_nWidth * double(f));
    const int canvasH = TruncToInt(m_nHeight * double(f));
    m_rcCanvas = RectFromCenter(width() / 2, height() / 2, canvasW, canvasH);
    const Size picture = GetImageSize();
    m_rcPicture = Rect{0, 0, TruncToInt(picture.cx * double(f)), TruncToInt(picture.cy * double(f))};
    OffsetRect(m_rcPicture, m_rcCanvas.left + TruncToInt(m_nX * double(f)), m_rcCanvas.top + TruncToInt(m_nY * double(f)));

    QPainter painter(&m_rendered);
    painter.fillRect(ToQRect(m_rcCanvas), ColorRefToQColor(m_crBack));
    if (m_rcPicture.IsEmpty())
        return;
    // What falls outside the canvas is cut away.
    painter.setClipRect(ToQRect(m_rcCanvas));
    CViewContext context;
    context.m_pDC = &painter;
    context.m_rcDest = m_rcPicture;
    context.m_rcSource = Rect{0, 0, picture.cx, picture.cy};
    context.m_rcSticker = m_rcPicture;
    const_cast<CSheel*>(m_pSheel)->Draw(&painter, &context);
}

void CExpandPreview::paintEvent(QPaintEvent*)
{
    Render();
    QPainter screen(this);
    screen.drawImage(0, 0, m_rendered);
    if (m_bDragging) {
        Rect moved = m_rcPicture;
        OffsetRect(moved, m_ptDragNow.x - m_ptDragStart.x, m_ptDragNow.y - m_ptDragStart.y);
        screen.setPen(QPen(Qt::black, 1, Qt::DashLine));
        screen.drawRect(ToQRect(moved));
    }
}

void CExpandPreview::pickAt(const Point& point)
{
    if (m_rendered.size() != size())
        Render();
    if (!m_rendered.valid(point.x, point.y))
        return;
    m_crBack = QColorToColorRef(m_rendered.pixelColor(point.x, point.y));
    emit notify(colorPicked);
}

void CExpandPreview::updateCursor(const Point& point)
{
    if (m_bPickMode && PtInRect(m_rcCanvas, point))
        setCursor(Qt::CrossCursor);
    else if (!m_bPickMode && PtInRect(m_rcPicture, point))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void CExpandPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Point point = PointOf(event);
    if (m_bPickMode) {
        if (PtInRect(m_rcCanvas, point)) {
            m_bPicking = true;
            grabMouse();
            pickAt(point);
        }
        return;
    }
    if (!m_bMovable || m_fScale == 0.0f || !PtInRect(m_rcPicture, point))
        return;
    m_bDragging = true;
    m_ptDragStart = point;
    m_ptDragNow = point;
}

void CExpandPreview::mouseMoveEvent(QMouseEvent* event)
{
    const Point point = PointOf(event);
    updateCursor(point);
    if (m_bPicking && PtInRect(m_rcCanvas, point)) {
        pickAt(point);
    } else if (m_bDragging) {
        // The cursor stays within the control while it drags.
        m_ptDragNow = {std::clamp(point.x, 0, width() - 1), std::clamp(point.y, 0, height() - 1)};
        update();
    }
}

void CExpandPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bPicking) {
        m_bPicking = false;
        releaseMouse();
        return;
    }
    if (!m_bDragging)
        return;
    m_bDragging = false;
    const Point point = PointOf(event);
    m_ptDragNow = {std::clamp(point.x, 0, width() - 1), std::clamp(point.y, 0, height() - 1)};
    if (m_fScale != 0.0f) {
        m_nX += TruncToInt((m_ptDragNow.x - m_ptDragStart.x) / double(m_fScale));
        m_nY += TruncToInt((m_ptDragNow.y - m_ptDragStart.y) / double(m_fScale));
        emit notify(pictureMoved);
    }
    update();
}
