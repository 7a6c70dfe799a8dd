#include "imaging/ImageView.h"

#include "common/Geometry.h"

#include <QMouseEvent>
#include <QPainter>

CImageView::CImageView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
}

void CImageView::ZoomIn()
{
    if (m_dZoom + 1.0 <= 16.0)
        m_dZoom += 1.0;
}

void CImageView::ZoomOut()
{
    if (m_dZoom - 1.0 >= 1.0)
        m_dZoom -= 1.0;
}

void CImageView::SetScrollPos(int x, int y)
{
    m_nCenterX = x;
    m_nCenterY = y;
}

Rect CImageView::GetViewRect() const
{
    if (!hasPicture())
        return {};
    const Size visible = ScaleSize(m_pDib->GetWidth(), m_pDib->GetHeight(), 1.0 / m_dZoom);
    return RectFromCenter(m_nCenterX, m_nCenterY, visible.cx, visible.cy);
}

void CImageView::Refresh()
{
    m_bDirty = true;
    repaint();
}

Point CImageView::ClientToPicture(const Point& point) const
{
    if (m_rcShown.IsEmpty())
        return point;
    if (point.x < m_rcShown.left || point.y < m_rcShown.top)
        return point;
    const Rect view = GetViewRect();
    const double factor = SafeDivide(view.Width(), m_rcShown.Width());
    const Point scaled = ScalePoint(point.x - m_rcShown.left, point.y - m_rcShown.top, factor);
    return {scaled.x + view.left, scaled.y + view.top};
}

void CImageView::Pan(int dx, int dy)
{
    if (!hasPicture() || m_dZoom == 0.0)
        return;
    const Rect view = GetViewRect();
    const double factor = SafeDivide(view.Width(), m_rcShown.Width());
    const Point step = ScalePoint(dx, dy, factor);
    const Point centre{m_nCenterX + step.x, m_nCenterY + step.y};
    const Size half = ScaleSize(view.Width(), view.Height(), 0.5);
    Rect allowed = m_pDib->GetRect();
    InflateRect(allowed, -half.cx, -half.cy);
    // The shrunk rectangle's edges are allowed positions too: at zoom 1 it
    // is the single centre point, where panning changes nothing.
    if (centre.x < allowed.left || centre.x > allowed.right || centre.y < allowed.top || centre.y > allowed.bottom)
        return;
    if (centre.x == m_nCenterX && centre.y == m_nCenterY)
        return;
    m_nCenterX = centre.x;
    m_nCenterY = centre.y;
}

void CImageView::rebuild()
{
    Rect view = GetViewRect();
    const Rect picture = m_pDib->GetRect();
    if (!RectInside(view, picture)) {
        view = RectFromCenter(picture.Width() / 2, picture.Height() / 2, view.Width(), view.Height());
        m_nCenterX = picture.Width() / 2;
        m_nCenterY = picture.Height() / 2;
    }
    if (m_offscreen.size() != size())
        m_offscreen = QImage(size(), QImage::Format_RGB32);
    const Rect client{0, 0, width(), height()};
    m_rcShown = FitRectInside(client, view);
    m_offscreen.fill(Qt::white);
    QPainter painter(&m_offscreen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_pDib->Draw(&painter, view, m_rcShown);
}

void CImageView::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    if (!hasPicture() || m_dZoom == 0.0) {
        screen.fillRect(rect(), Qt::white);
        return;
    }
    if (m_bDirty || m_offscreen.size() != size()) {
        rebuild();
        m_bDirty = false;
        m_rcInvalid = {};
    }
    screen.drawImage(0, 0, m_offscreen);
}

void CImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = true;
    m_ptAnchor = {int(event->position().x()), int(event->position().y())};
    if (!m_bKeepCursor)
        setCursor(Qt::ClosedHandCursor);
}

void CImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    const Point point{int(event->position().x()), int(event->position().y())};
    Pan(m_ptAnchor.x - point.x, m_ptAnchor.y - point.y);
    m_ptAnchor = point;
    Refresh();
}

void CImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    const Point point{int(event->position().x()), int(event->position().y())};
    Pan(m_ptAnchor.x - point.x, m_ptAnchor.y - point.y);
    if (!m_bKeepCursor)
        setCursor(Qt::OpenHandCursor);
    Refresh();
}
