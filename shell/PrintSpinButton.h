#pragma once
// The small up-down control beside a number field of the print dialogs. It
// steps the integer in its buddy field within its range, and says so before
// it writes the field, as the dialogs need to know a step from typing.

#include "common/SpinArrows.h"

class QLineEdit;

class CPrintSpinButton : public CSpinArrows {
    Q_OBJECT
public:
    CPrintSpinButton(QLineEdit* buddy, QWidget* parent);

    void SetRange(int lower, int upper);
    int Lower() const { return m_nLower; }
    int Upper() const { return m_nUpper; }
    QLineEdit* Buddy() const { return m_pBuddy; }

    // One step up (+1) or down (-1): announces it, then writes the buddy's
    // value moved by the step and kept in the range.
    void Step(int delta);

signals:
    void deltaPos(int delta);

private:
    QLineEdit* m_pBuddy;
    int m_nLower = 0;
    int m_nUpper = 100;
};
