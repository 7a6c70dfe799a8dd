#include "document/SheelPicture.h"

#include "common/ColorRef.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace SheelPicture {

bool LoadFile(CDib& picture, const QString& path)
{
    picture.Free();
    // Paths come from documents: only plain files, never devices or pipes
    // that would block the reader.
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    picture = CDib::FromQImage(image.convertToFormat(QImage::Format_RGB888));
    picture.SetFileName(path);
    return picture.IsValid();
}

CDib Rotated(const CDib& picture, int degrees)
{
    const QImage image = picture.ToQImage();
    if (image.isNull())
        return {};
    const int angle = degrees == 180 ? 180 : degrees == 90 ? 90 : 270;
    return CDib::FromQImage(image.transformed(QTransform().rotate(angle)).convertToFormat(QImage::Format_RGB888));
}

bool Expand(CDib& picture, int width, int height, COLORREF color, int x, int y)
{
    const QImage image = picture.ToQImage();
    if (image.isNull() || width <= 0 || height <= 0 || width > CDib::kMaxSide || height > CDib::kMaxSide)
        return false;
    QImage canvas(width, height, QImage::Format_RGB888);
    if (canvas.isNull())
        return false;
    canvas.fill(ColorRefToQColor(color));
    {
        QPainter painter(&canvas);
        painter.drawImage(x, y, image);
    }
    CDib expanded = CDib::FromQImage(canvas);
    if (!expanded.IsValid())
        return false;
    expanded.SetFileName(picture.GetFileName());
    picture = std::move(expanded);
    return true;
}

CDib Blurred(const CDib& picture, int n)
{
    if (!picture.Is24Bit() || n <= 0)
        return {};
    CDib result(picture);
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    const int before = (n - 1) / 2;
    const int after = n / 2;
    for (int y = 0; y < h; ++y) {
        BYTE* out = result.GetPixelAddress(0, y);
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int yy = std::max(0, y - before); yy <= std::min(h - 1, y + after); ++yy) {
                const BYTE* row = picture.GetPixelAddress(0, yy);
                for (int xx = std::max(0, x - before); xx <= std::min(w - 1, x + after); ++xx) {
                    for (int c = 0; c < 3; ++c)
                        sum[c] += row[3 * xx + c];
                    ++count;
                }
            }
            for (int c = 0; c < 3; ++c)
                out[3 * x + c] = BYTE(sum[c] / count);
        }
    }
    return result;
}

} // namespace SheelPicture
