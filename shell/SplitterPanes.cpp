#include "shell/SplitterPanes.h"

#include <QSplitter>

void ReplaceSplitterPane(QSplitter* splitter, int index, QWidget* view)
{
    QList<int> sizes = splitter->sizes();
    QWidget* old = splitter->replaceWidget(index, view);
    if (old && old != view)
        old->deleteLater();
    splitter->setSizes(sizes);
}
