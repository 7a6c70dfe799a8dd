#pragma once
// The small up-down arrows beside a number field: two auto-repeating arrow
// buttons, one above the other, that never take the focus from the field.
// What a step does to the field is up to the control built on them.

#include <QWidget>

class CSpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit CSpinArrows(QWidget* parent = nullptr);

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void arrowClicked(int delta);
};
