#include "resources/ToolIcons.h"

#include "resources/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every picture is drawn on a 16 by 16 grid and scaled to the size asked for.
constexpr double gridUnits = 16.0;

const QColor ink(40, 40, 40);
const QColor paper(255, 255, 255);
const QColor accent(30, 100, 200);
const QColor warm(220, 90, 40);
const QColor leaf(60, 150, 60);

void drawPage(QPainter& p)
{
    QPainterPath page;
    page.moveTo(3, 1);
    page.lineTo(10, 1);
    page.lineTo(13, 4);
    page.lineTo(13, 15);
    page.lineTo(3, 15);
    page.closeSubpath();
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(10, 1), QPointF(10, 4), QPointF(13, 4)}));
}

void drawLandscape(QPainter& p, const QRectF& frame)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(warm);
    p.drawEllipse(QPointF(frame.right() - 3, frame.top() + 3), 1.5, 1.5);
    p.setBrush(leaf);
    p.drawPolygon(QPolygonF({QPointF(frame.left() + 0.5, frame.bottom() - 0.5),
                             QPointF(frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.35),
                             QPointF(frame.right() - 0.5, frame.bottom() - 0.5)}));
}

void drawFolder(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(240, 200, 90));
    p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(6, 4), QPointF(7, 5.5), QPointF(15, 5.5), QPointF(15, 14),
                             QPointF(1, 14)}));
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF({QPointF(1, 14), QPointF(3, 8), QPointF(15.5, 8), QPointF(15, 14)}));
}

void drawDisk(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(accent);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4, 9.5, 8, 5));
}

void drawPrinter(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(paper);
    p.drawRect(QRectF(4, 10.5, 8, 4));
    p.setPen(QPen(leaf, 1));
    p.drawPoint(QPointF(12.5, 8.5));
}

void drawPrintRange(QPainter& p)
{
    QPen dashed(accent, 1, Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 3.5, 11, 9));
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(9, 9), QPointF(14.5, 14.5));
    p.drawLine(QPointF(14.5, 14.5), QPointF(14.5, 11.5));
    p.drawLine(QPointF(14.5, 14.5), QPointF(11.5, 14.5));
}

void drawArrowHead(QPainter& p, QPointF tip, QPointF back, QPointF side)
{
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
}

void drawMove(QPainter& p)
{
    p.setPen(QPen(ink, 1.2));
    p.setBrush(ink);
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    drawArrowHead(p, {8, 1}, {8, 4}, {2, 0});
    drawArrowHead(p, {8, 15}, {8, 12}, {2, 0});
    drawArrowHead(p, {1, 8}, {4, 8}, {0, 2});
    drawArrowHead(p, {15, 8}, {12, 8}, {0, 2});
}

void drawLetter(QPainter& p, const QColor& colour, const QRectF& box, int weight)
{
    QFont font;
    font.setPixelSize(qRound(box.height()));
    font.setWeight(QFont::Weight(weight));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("A"));
}

void drawText(QPainter& p)
{
    drawLetter(p, ink, QRectF(0, 0, 16, 16), QFont::Bold);
}

void drawRichText(QPainter& p)
{
    drawLetter(p, warm, QRectF(0, 0, 10, 14), QFont::Bold);
    drawLetter(p, accent, QRectF(7, 5, 9, 11), QFont::Normal);
}

void drawShape(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(250, 200, 60));
    p.drawRect(QRectF(1.5, 1.5, 8, 8));
    p.setBrush(accent);
    p.drawEllipse(QRectF(6.5, 6.5, 8, 8));
}

void drawLine(QPainter& p)
{
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
}

void drawMagnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(ink, 1.4));
    p.setBrush(paper);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(accent, 1.4));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (plus)
        p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

bool drawFor(int id, QPainter& p)
{
    switch (id) {
    case ID_FILE_NEW:
        drawPage(p);
        return true;
    case ID_FILE_OPEN:
        drawPage(p);
        drawLandscape(p, QRectF(4.5, 7.5, 7, 6));
        return true;
    case ID_FILE_OPEN_NOLU:
        drawFolder(p);
        return true;
    case ID_FILE_SAVE_NOLU:
        drawDisk(p);
        return true;
    case ID_FILE_PRINT:
        drawPrinter(p);
        return true;
    case ID_MODE_PRINT_RANGE:
        drawPrintRange(p);
        return true;
    case ID_MODE_MOVE:
        drawMove(p);
        return true;
    case ID_MODE_TEXT:
        drawText(p);
        return true;
    case ID_MODE_IMAGE:
        drawLandscape(p, QRectF(1.5, 2.5, 13, 11));
        return true;
    case ID_MODE_RICH_TEXT:
        drawRichText(p);
        return true;
    case ID_MODE_SHAPE:
        drawShape(p);
        return true;
    case ID_MODE_LINE:
        drawLine(p);
        return true;
    case ID_ZOOM_IN:
        drawMagnifier(p, true);
        return true;
    case ID_ZOOM_OUT:
        drawMagnifier(p, false);
        return true;
    default:
        return false;
    }
}

}  // namespace

QImage DrawToolImage(int id, int sizePx)
{
    QImage image(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(sizePx / gridUnits, sizePx / gridUnits);
    if (!drawFor(id, p)) {
        p.end();
        return {};
    }
    return image;
}

QIcon ToolIcon(int id, int sizePx)
{
    QImage image = DrawToolImage(id, sizePx);
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}
