#include "shell/StatusPaneTexts.h"

#include "common/Geometry.h"

#include <cstdlib>

namespace StatusPaneTexts {

namespace {

int truncated(double value)
{
    return static_cast<int>(value);
}

}  // namespace

QString ImagePaneSample()
{
    return QStringLiteral("画像: 1000 × 1000 × 24bit (80000KB)");
}

QString CoordinatePaneSample()
{
    return QStringLiteral("(100.0mm,100.0mm)->(100.0mm,100.0mm)");
}

Point PicturePixel(Point viewPoint, double zoom)
{
    if (zoom == 0.0)
        return viewPoint;
    double factor = 1.0 / zoom;
    return ScalePoint(viewPoint.x, viewPoint.y, factor);
}

QString CursorPixel(Point picturePixel)
{
    return QString::asprintf("( %d , %d )", picturePixel.x, picturePixel.y);
}

QString PictureInfo(const CStickerPictureInfo& info)
{
    if (info.placementDiffersFromPrint)
        return QStringLiteral("印刷するとこのシールには余白ができます");
    return QString::asprintf("画像: %d × %d × %dbit (%dKB)", info.widthPx, info.heightPx, info.bitsPerPixel,
                             static_cast<int>(info.byteSize / 1000u));
}

QString DragPoints(Point pressView, Point currentView, double zoom)
{
    if (zoom == 0.0)
        zoom = 1.0;
    int pressX = truncated(pressView.x / zoom);
    int pressY = truncated(pressView.y / zoom);
    int currentX = truncated(currentView.x / zoom);
    int currentY = truncated(currentView.y / zoom);
    return QString::asprintf("(%d , %d)->(%d , %d)=(%d × %d)", pressX, pressY, currentX, currentY,
                             std::abs(currentX - pressX), std::abs(currentY - pressY));
}

QString ZoomAndPosition(double zoom, double xMm, double yMm)
{
    return QString::asprintf("表示倍率 %d%s  ( %.1fmm , %.1fmm )", truncated(zoom * 100.0), "%", xMm, yMm);
}

QString ChooseStickerPrompt()
{
    return QStringLiteral("用紙を選択してください。");
}

QString StickerScale(double pixelsPerMm, double widthMm, double heightMm)
{
    return QString::asprintf("[%.1fpixel/mm]  SheelSize(%.1fmm,%.1fmm)", pixelsPerMm, widthMm, heightMm);
}

QString TotalMemory(DWORD totalBytes)
{
    return QString::asprintf("総使用メモリ %dKB", static_cast<int>(totalBytes / 1000u));
}

QString DragRectPixels(const Rect& rect)
{
    return QString::asprintf("(%d , %d)->(%d , %d)", rect.left, rect.top, rect.right, rect.bottom);
}

QString DragRectMillimetres(double leftMm, double topMm, double rightMm, double bottomMm)
{
    return QString::asprintf("(%.1fmm,%.1fmm)->(%.1fmm,%.1fmm)", leftMm, topMm, rightMm, bottomMm);
}

}  // namespace StatusPaneTexts
