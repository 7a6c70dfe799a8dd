#include "objects/ObjectLayer.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

QRect CObjectLayer::VisibleDeviceRect(const QPainter& target)
{
    const QPaintDevice* device = target.device();
    if (!device)
        return {};
    QRect visible(0, 0, device->width(), device->height());
    if (target.hasClipping())
        visible &= target.deviceTransform().mapRect(target.clipBoundingRect()).toAlignedRect();
    return visible;
}

CObjectLayer::CObjectLayer(const QPainter& target, const QRectF& area, double share)
    : m_share(share > 0 && std::isfinite(share) ? std::min(share, 1.0) : 1.0)
    , m_hints(target.renderHints())
{
    const QTransform toDevice = target.deviceTransform();
    const QRectF mapped = toDevice.mapRect(area.normalized());
    if (!mapped.isValid() || !std::isfinite(mapped.width()) || !std::isfinite(mapped.height()))
        return;
    // Clamped before the conversion to whole pixels: an object far larger
    // than the device must not overflow the integer rectangle.
    const QRect visible = VisibleDeviceRect(target);
    const QRectF limited = mapped & QRectF(visible);
    m_deviceArea = limited.toAlignedRect() & visible;
    if (m_deviceArea.isEmpty())
        return;
    const double pixels = double(m_deviceArea.width()) * m_deviceArea.height() * m_share * m_share;
    if (pixels > double(kMaxPixels))
        m_share *= std::sqrt(double(kMaxPixels) / pixels);
    const int width = std::max(1, int(std::ceil(m_deviceArea.width() * m_share)));
    const int height = std::max(1, int(std::ceil(m_deviceArea.height() * m_share)));
    m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return;
    m_image.fill(Qt::transparent);
    m_transform = toDevice * QTransform::fromTranslate(-m_deviceArea.left(), -m_deviceArea.top())
                  * QTransform::fromScale(m_share, m_share);
    m_pixelsPerUnit = m_share * std::sqrt(std::abs(toDevice.determinant()));
}

void CObjectLayer::Begin(QPainter& painter)
{
    painter.begin(&m_image);
    painter.setRenderHints(m_hints);
    painter.setTransform(m_transform);
}

void CObjectLayer::DrawOnto(QPainter& target, double opacity) const
{
    if (IsNull() || opacity <= 0)
        return;
    target.save();
    // Back to device pixels: what the device itself adds stays (a widget's
    // offset), the world transform goes.
    const QTransform deviceOnly = target.worldTransform().inverted() * target.deviceTransform();
    target.setWorldTransform(deviceOnly.inverted());
    target.setOpacity(target.opacity() * std::min(opacity, 1.0));
    target.setRenderHint(QPainter::SmoothPixmapTransform, m_share < 1.0);
    target.drawImage(QRectF(m_deviceArea.left(), m_deviceArea.top(), m_image.width() / m_share,
                            m_image.height() / m_share),
                     m_image);
    target.restore();
}
