#include "paper/PaperSpinButton.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>

CPaperSpinButton::CPaperSpinButton(QLineEdit* buddy, double lower, double upper, QWidget* parent)
    : CSpinArrows(parent), m_pBuddy(buddy), m_fLower(0), m_fUpper(0)
{
    SetRange(lower, upper);
    connect(this, &CSpinArrows::arrowClicked, this, &CPaperSpinButton::Step);
}

void CPaperSpinButton::SetRange(double lower, double upper)
{
    m_fLower = std::min(lower, upper);
    m_fUpper = std::max(lower, upper);
}

void CPaperSpinButton::Step(int delta)
{
    if (!m_pBuddy)
        return;
    bool ok = false;
    const double value = QLocale::c().toDouble(m_pBuddy->text().trimmed(), &ok);
    const double next = ok ? std::clamp(value + delta, m_fLower, m_fUpper) : m_fLower;
    if (ok && next == value)
        return;
    m_pBuddy->setText(QString::asprintf("%g", next));
    emit stepped();
}
