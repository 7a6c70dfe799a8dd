#pragma once
// Scrolling a view while the mouse is dragged against its edge.

class QAbstractScrollArea;

// At or beyond an edge of the view's client area (client coordinates), the
// view scrolls four lines towards that edge. True when it scrolled.
bool AutoScrollAtEdge(QAbstractScrollArea* view, int x, int y);
