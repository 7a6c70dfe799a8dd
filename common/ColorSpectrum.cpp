#include "common/ColorSpectrum.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CColorSpectrum::CColorSpectrum(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(120, 100);
}

void CColorSpectrum::SetHueSaturation(int hue, int saturation)
{
    m_nHue = std::clamp(hue, 0, 239);
    m_nSaturation = std::clamp(saturation, 0, 240);
    update();
}

void CColorSpectrum::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient hues(0, 0, width(), 0);
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsl((i * 60) % 360, 255, 128));
    painter.fillRect(rect(), hues);
    QLinearGradient grey(0, 0, 0, height());
    grey.setColorAt(0, QColor(128, 128, 128, 0));
    grey.setColorAt(1, QColor(128, 128, 128, 255));
    painter.fillRect(rect(), grey);
    int x = m_nHue * (width() - 1) / 239;
    int y = (240 - m_nSaturation) * (height() - 1) / 240;
    painter.setPen(Qt::black);
    painter.drawLine(x - 6, y, x - 2, y);
    painter.drawLine(x + 2, y, x + 6, y);
    painter.drawLine(x, y - 6, x, y - 2);
    painter.drawLine(x, y + 2, x, y + 6);
}

void CColorSpectrum::mousePressEvent(QMouseEvent* event)
{
    pickAt(event->position().toPoint());
}

void CColorSpectrum::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position().toPoint());
}

void CColorSpectrum::pickAt(const QPoint& pos)
{
    int x = std::clamp(pos.x(), 0, std::max(0, width() - 1));
    int y = std::clamp(pos.y(), 0, std::max(0, height() - 1));
    SetHueSaturation(width() > 1 ? x * 239 / (width() - 1) : 0, height() > 1 ? 240 - y * 240 / (height() - 1) : 0);
    if (onPicked)
        onPicked(m_nHue, m_nSaturation);
}
