#pragma once
// The up-down arrows beside a number field of the paper pages. A step moves
// the field's value by one millimetre (or one sticker) within the arrows'
// range and keeps any fraction; what the user types is not limited by it.

#include "common/SpinArrows.h"

class QLineEdit;

class CPaperSpinButton : public CSpinArrows {
    Q_OBJECT
public:
    CPaperSpinButton(QLineEdit* buddy, double lower, double upper, QWidget* parent = nullptr);

    void SetRange(double lower, double upper);
    double Lower() const { return m_fLower; }
    double Upper() const { return m_fUpper; }

    // +1 up, -1 down. A field that holds no number starts from the lower end.
    void Step(int delta);

signals:
    // The field's text was changed by a step.
    void stepped();

private:
    QLineEdit* m_pBuddy;
    double m_fLower;
    double m_fUpper;
};
