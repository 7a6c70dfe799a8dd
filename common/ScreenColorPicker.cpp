#include "common/ScreenColorPicker.h"

#include "common/ColorRef.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

CScreenColorPicker::CScreenColorPicker(const QImage& screen, PreviewHandler preview, FinishHandler finish)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_screen(screen),
      m_preview(std::move(preview)),
      m_finish(std::move(finish))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    if (QScreen* primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
}

QImage CScreenColorPicker::GrabScreen()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->grabWindow(0).toImage() : QImage();
}

COLORREF CScreenColorPicker::ColorAt(const QPoint& pos) const
{
    // The picture may have more pixels than the window has points.
    qreal ratio = m_screen.isNull() || width() <= 0 ? 1.0 : qreal(m_screen.width()) / width();
    QPoint pixel(int(pos.x() * ratio), int(pos.y() * ratio));
    if (!m_screen.valid(pixel))
        return 0;
    return QColorToColorRef(m_screen.pixelColor(pixel));
}

void CScreenColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_screen);
}

void CScreenColorPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (m_preview && !m_finished)
        m_preview(ColorAt(event->position().toPoint()));
}

void CScreenColorPicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        finish(true, ColorAt(event->position().toPoint()));
    else if (event->button() == Qt::RightButton)
        finish(false, 0);
}

void CScreenColorPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        finish(false, 0);
    else
        QWidget::keyPressEvent(event);
}

void CScreenColorPicker::closeEvent(QCloseEvent* event)
{
    // Closed from outside (the dialog went away): the earlier colour stays.
    finish(false, 0);
    QWidget::closeEvent(event);
}

void CScreenColorPicker::finish(bool kept, COLORREF color)
{
    if (m_finished)
        return;
    m_finished = true;
    releaseMouse();
    if (m_finish)
        m_finish(kept, color);
    close();
}
