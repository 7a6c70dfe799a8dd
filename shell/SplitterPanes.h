#pragma once
// Putting a view into a splitter's pane in place of what is there.

class QSplitter;
class QWidget;

// The old widget is deleted; the panes keep their sizes.
void ReplaceSplitterPane(QSplitter* splitter, int index, QWidget* view);
