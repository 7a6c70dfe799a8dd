#include "common/HyperlinkStatic.h"

#include "common/ColorRef.h"
#include "common/DesktopOpener.h"
#include "common/ResourceLookup.h"

#include <QMouseEvent>
#include <QUrl>

CHyperlinkStatic::CHyperlinkStatic(QWidget* parent) : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ColorRefToQColor(0xFF0000));
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
}

void CHyperlinkStatic::SetCursorId(int cursorId)
{
    m_nCursorId = cursorId;
    setCursor(cursorId ? LoadCursorResource(cursorId, Qt::PointingHandCursor) : QCursor(Qt::PointingHandCursor));
}

void CHyperlinkStatic::Open()
{
    QString target = m_strTarget.isEmpty() ? text() : m_strTarget;
    if (!target.isEmpty())
        DesktopOpener::Open(QUrl::fromUserInput(target));
}

void CHyperlinkStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Open();
    QLabel::mouseReleaseEvent(event);
}
