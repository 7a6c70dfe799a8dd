#include "common/LuminanceBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CLuminanceBar::CLuminanceBar(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(16, 100);
}

void CLuminanceBar::SetColor(int hue, int saturation, int luminance)
{
    m_nHue = hue;
    m_nSaturation = saturation;
    m_nLuminance = std::clamp(luminance, 0, 240);
    update();
}

void CLuminanceBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int barWidth = std::max(1, width() - 8);
    QLinearGradient bar(0, 0, 0, height());
    int hue = m_nHue * 360 / 240 % 360;
    int saturation = m_nSaturation * 255 / 240;
    bar.setColorAt(0, Qt::white);
    bar.setColorAt(0.5, QColor::fromHsl(hue, saturation, 128));
    bar.setColorAt(1, Qt::black);
    painter.fillRect(QRect(0, 0, barWidth, height()), bar);
    int y = (240 - m_nLuminance) * (height() - 1) / 240;
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygon({QPoint(barWidth + 1, y), QPoint(width(), y - 4), QPoint(width(), y + 4)}));
}

void CLuminanceBar::mousePressEvent(QMouseEvent* event)
{
    pickAt(event->position().toPoint().y());
}

void CLuminanceBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint().y());
}

void CLuminanceBar::pickAt(int y)
{
    y = std::clamp(y, 0, std::max(0, height() - 1));
    SetColor(m_nHue, m_nSaturation, height() > 1 ? 240 - y * 240 / (height() - 1) : 0);
    if (onPicked)
        onPicked(m_nLuminance);
}
