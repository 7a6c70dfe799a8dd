#include "common/ColorBox.h"

#include "common/ColorDialog.h"
#include "common/ColorRef.h"
#include "platform/UserPrompt.h"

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
    CColorDialogEx dialog(m_crColor, CC_FULLOPEN, window());
    if (dialog.DoModal() != IDOK)
        return false;
    SetColor(dialog.GetColor());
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
