#include "common/ColorBox.h"

#include "common/ColorDialog.h"
#include "common/ColorRef.h"

#include <QMouseEvent>
#include <QPainter>

CColorBox::CColorBox(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setMinimumSize(16, 16);
    setCursor(Qt::PointingHandCursor);
}

void CColorBox::SetColor(COLORREF color)
{
    color &= 0xFFFFFF;
    if (color == m_crColor)
        return;
    m_crColor = color;
    update();
    emit colorChanged(color);
}

bool CColorBox::ChooseColor()
{
    COLORREF color = m_crColor;
    if (!RunColorDialog(color, CC_FULLOPEN, window()))
        return false;
    SetColor(color);
    return true;
}

void CColorBox::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorRefToQColor(m_crColor));
    }
    QFrame::paintEvent(event);
}

void CColorBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        ChooseColor();
    QFrame::mouseReleaseEvent(event);
}
