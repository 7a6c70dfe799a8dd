#include "shell/PrintSpinButton.h"

#include <QLineEdit>

#include <algorithm>

CPrintSpinButton::CPrintSpinButton(QLineEdit* buddy, QWidget* parent)
    : CSpinArrows(parent), m_pBuddy(buddy)
{
    connect(this, &CSpinArrows::arrowClicked, this, &CPrintSpinButton::Step);
}

void CPrintSpinButton::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
}

void CPrintSpinButton::Step(int delta)
{
    emit deltaPos(delta);
    if (!m_pBuddy)
        return;
    bool ok = false;
    int value = m_pBuddy->text().trimmed().toInt(&ok);
    if (!ok)
        value = m_nLower;
    const int lo = std::min(m_nLower, m_nUpper);
    const int hi = std::max(m_nLower, m_nUpper);
    const int next = std::clamp(value + delta, lo, hi);
    if (!ok || next != value)
        m_pBuddy->setText(QString::number(next));
}
