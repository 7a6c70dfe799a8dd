#pragma once
// An off-screen layer for what one object draws when it has to be
// composited (transparency, blur): only the part of the device that can be
// seen (the painter's clip and the device itself), at the device's own
// resolution times a share, so that the same layer serves the screen and a
// printer of any resolution. Layers are premultiplied ARGB: the object is
// drawn onto a transparent layer and the layer is put over what lies
// beneath, which is never read back.
//
// A layer whose area cannot be seen, or whose memory cannot be had, is null
// (IsNull); the caller then draws nothing of it.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

class CObjectLayer {
public:
    // More pixels than this make the layer coarser instead of bigger.
    static constexpr qint64 kMaxPixels = qint64(48) << 20;

    // `area` in the painter's logical coordinates; `share` of the device's
    // resolution (1 full, 0.5 half).
    CObjectLayer(const QPainter& target, const QRectF& area, double share);

    bool IsNull() const { return m_image.isNull(); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }
    // Maps the target painter's logical coordinates into the layer.
    const QTransform& Transform() const { return m_transform; }
    // Layer pixels per logical unit (for distances such as blur radii).
    double PixelsPerUnit() const { return m_pixelsPerUnit; }

    // A painter on the layer with the target's render hints and the transform.
    void Begin(QPainter& painter);
    // Puts the layer onto the target at its place, with the opacity.
    void DrawOnto(QPainter& target, double opacity = 1.0) const;

    // The part of the target's device that can be seen, in device pixels.
    static QRect VisibleDeviceRect(const QPainter& target);

private:
    QImage m_image;
    QRect m_deviceArea;
    QTransform m_transform;
    double m_share = 1.0;
    double m_pixelsPerUnit = 1.0;
    QPainter::RenderHints m_hints;
};
