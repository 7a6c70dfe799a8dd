#include "shell/PrintSpinButton.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CPrintSpinButton::CPrintSpinButton(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_pBuddy(buddy), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_pUp, m_pDown}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pUp);
    layout->addWidget(m_pDown);
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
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
