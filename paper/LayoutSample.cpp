#include "paper/LayoutSample.h"

#include "common/ColorRef.h"
#include "imaging/DrawHelpers.h"

#include <QPainter>

namespace {

constexpr int kLineOffsetsPx[] = {25, 40, 55, 70};
constexpr int kLineIndentPx = 15;

}  // namespace

CLayoutSample::CLayoutSample(QWidget* parent) : QWidget(parent) {}

void CLayoutSample::SetMode(int mode, bool repaint)
{
    if (mode < lineCount || mode > topOffset)
        return;
    m_nMode = mode;
    if (repaint)
        update();
}

void CLayoutSample::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Draw(painter, width(), height());
}

void CLayoutSample::Draw(QPainter& painter, int widthPx, int heightPx) const
{
    const int l = 2;
    const int t = 2;
    const int r = widthPx - 2;
    const int b = heightPx - 2;
    DrawSunkenFrame(painter, l, t, r, b, 1);

    const bool linesChosen = m_nMode == lineCount;
    painter.save();
    painter.setPen(QPen(ColorRefToQColor(linesChosen ? highlightColor : lineColor), linesChosen ? 2 : 1));
    for (int offset : kLineOffsetsPx)
        painter.drawLine(l + kLineIndentPx, t + offset, r - kLineIndentPx, t + offset);
    painter.restore();

    // The arrow sits on the frame's inside, one pixel further in.
    const int al = l + 1;
    const int at = t + 1;
    const int ar = r - 1;
    const int firstLine = at + kLineOffsetsPx[0];
    switch (m_nMode) {
    case spacing:
        DrawDoubleArrow(painter, al + 40, firstLine, al + 40, at + kLineOffsetsPx[1], highlightColor, 2);
        break;
    case leftOffset:
        DrawDoubleArrow(painter, al, firstLine, al + kLineIndentPx, firstLine, highlightColor, 2);
        break;
    case lineLength:
        DrawDoubleArrow(painter, al + kLineIndentPx, firstLine, ar - kLineIndentPx, firstLine, highlightColor, 2);
        break;
    case topOffset:
        DrawDoubleArrow(painter, al + 30, at, al + 30, firstLine, highlightColor, 2);
        break;
    default:
        break;
    }
}
