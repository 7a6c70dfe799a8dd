#include "objects/Gradient.h"

#include "common/ProfileHelper.h"
#include "common/ColorRef.h"

#include <QImage>
#include <QPainter>


namespace {

struct Channels {
    double r, g, b;
};

Channels Split(COLORREF c) { return {double(c & 0xFF), double((c >> 8) & 0xFF), double((c >> 16) & 0xFF)}; }

} // namespace

int CGradient::StepForWidth(int width) { return int(width * (1.0 / 255) + 1.0); }

bool CGradient::UsesFastPath(const Rect& rect) const
{
    double w = rect.right - rect.left, h = rect.bottom - rect.top;
    return CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("GraSpeed"), 0) != 0
        && w * h >= kFastPathArea;
}

void CGradient::Draw(QPainter* painter, const Rect& rect) const
{
    if (!painter || m_nKind == kindOff || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (!UsesFastPath(rect)) {
        DrawDirect(painter, rect);
        return;
    }
    QImage small(kFastPathSide, kFastPathSide, QImage::Format_RGB32);
    small.fill(Qt::white);
    {
        QPainter p(&small);
        DrawDirect(&p, {0, 0, kFastPathSide, kFastPathSide});
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRect(rect.left, rect.top, rect.Width(), rect.Height()), small);
    painter->restore();
}

void CGradient::DrawDirect(QPainter* painter, const Rect& rect) const
{
    const int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const double W = right - left, H = bottom - top;
    // A zero or negative extent has no bands, and its increments would not be numbers.
    if (!painter || m_nKind == kindOff || W <= 0 || H <= 0)
        return;
    const int s = StepForWidth(int(W));
    const Channels c1 = Split(m_crStart), c2 = Split(m_crEnd);
    double dR = (c2.r - c1.r) / W, dG = (c2.g - c1.g) / W, dB = (c2.b - c1.b) / W;
    if (m_nKind == kindHorizontal) {
        const double q = H / W;
        dR /= q;
        dG /= q;
        dB /= q;
    }
    auto colourAt = [&](double v) {
        return ColorRefToQColor(RGB(BYTE(int(v * dR + c1.r)), BYTE(int(v * dG + c1.g)), BYTE(int(v * dB + c1.b))));
    };
    const double extent = m_nKind == kindHorizontal ? H : W;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    if (m_nKind == kindCircle)
        painter->fillRect(QRect(left, top, int(W), int(H)), ColorRefToQColor(m_crStart));
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const int hx = int(W * 0.5), hy = int(H * 0.5);
    for (double v = 0; v < extent; v += s) {
        const QColor colour = colourAt(v);
        switch (m_nKind) {
        case kindVertical: {
            // Each band reaches the right edge and later bands paint over it;
            // none starts left of the rectangle.
            int x = std::max(left, left + int(v) - 5);
            painter->fillRect(QRect(x, top, right - x, int(H)), colour);
            break;
        }
        case kindHorizontal:
            painter->fillRect(QRect(left, top + int(v), int(W), s), colour);
            break;
        case kindFrame: {
            int a = int(v * 0.5), b = int(v * H * 0.5 / W);
            QRect r(left + a, top + b, int(W) - 2 * a, int(H) - 2 * b);
            if (r.width() > 0 && r.height() > 0)
                painter->fillRect(r, colour);
            break;
        }
        case kindCircle: {
            int a = int(v * 0.5), b = int(v * H * 0.5 / W);
            int ex = hx - a, ey = hy - b;
            if (ex > 0 && ey > 0) {
                painter->setBrush(colour);
                painter->drawEllipse(QRect(cx - ex, cy - ey, 2 * ex, 2 * ey));
            }
            break;
        }
        default:
            break;
        }
    }
    painter->restore();
}
