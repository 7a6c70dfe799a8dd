#include "common/AutoScrollAtEdge.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

void step(QScrollBar* bar, QAbstractSlider::SliderAction action)
{
    for (int i = 0; i < 4; ++i)
        bar->triggerAction(action);
}

} // namespace

bool AutoScrollAtEdge(QAbstractScrollArea* view, int x, int y)
{
    if (!view)
        return false;
    const QSize client = view->viewport()->size();
    bool scrolled = false;
    if (x <= 0) {
        step(view->horizontalScrollBar(), QAbstractSlider::SliderSingleStepSub);
        scrolled = true;
    }
    if (y <= 0) {
        step(view->verticalScrollBar(), QAbstractSlider::SliderSingleStepSub);
        scrolled = true;
    }
    if (x >= client.width() - 1) {
        step(view->horizontalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
        scrolled = true;
    }
    if (y >= client.height() - 1) {
        step(view->verticalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
        scrolled = true;
    }
    return scrolled;
}
