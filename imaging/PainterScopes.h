#pragma once
// A pen or brush set on a painter for one scope; the previous one comes back
// when the scope ends, as the drawing helpers promise their callers.

#include <QBrush>
#include <QPainter>
#include <QPen>

class PenScope {
public:
    PenScope(QPainter& painter, const QPen& pen)
        : m_painter(painter)
        , m_old(painter.pen())
    {
        painter.setPen(pen);
    }
    ~PenScope() { m_painter.setPen(m_old); }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    QPainter& m_painter;
    QPen m_old;
};

class BrushScope {
public:
    BrushScope(QPainter& painter, const QBrush& brush)
        : m_painter(painter)
        , m_old(painter.brush())
    {
        painter.setBrush(brush);
    }
    ~BrushScope() { m_painter.setBrush(m_old); }
    BrushScope(const BrushScope&) = delete;
    BrushScope& operator=(const BrushScope&) = delete;

private:
    QPainter& m_painter;
    QBrush m_old;
};
