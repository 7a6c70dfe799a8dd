#include "common/AutoHide.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>

CAutoHide::CAutoHide() = default;

CAutoHide::~CAutoHide()
{
    delete m_timer;
}

int CAutoHide::RolledHeight()
{
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 3;
}

void CAutoHide::Attach(QWidget* window)
{
    if (!window)
        return;
    m_window = window;
    m_nFullWidth = window->width();
    m_nFullHeight = window->height();
    m_nRolledWidth = m_nFullWidth;
    m_nRolledHeight = RolledHeight();
    RollUp();
    delete m_timer;
    m_timer = new QTimer(window);
    m_timer->setInterval(100);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { OnTimer(); });
    m_timer->start();
}

void CAutoHide::RollUp()
{
    if (m_window)
        m_window->resize(m_nRolledWidth, m_nRolledHeight);
}

void CAutoHide::OnTimer()
{
    if (!m_window)
        return;
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber && (grabber == m_window || m_window->isAncestorOf(grabber)))
        return;
    QRect area = m_window->isWindow() ? m_window->frameGeometry()
                                      : QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
    area.adjust(-5, -5, 5, 5);
    if (area.contains(QCursor::pos()) || !m_bEnabled) {
        m_window->resize(m_nFullWidth, m_nFullHeight);
        m_bKeepOpen = 0;
    } else if (!m_bKeepOpen) {
        RollUp();
    } else {
        m_window->resize(m_nFullWidth, m_nFullHeight);
    }
}
