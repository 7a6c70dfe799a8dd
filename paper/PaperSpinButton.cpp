#include "paper/PaperSpinButton.h"

#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    return button;
}

}  // namespace

CPaperSpinButton::CPaperSpinButton(QLineEdit* buddy, double lower, double upper, QWidget* parent)
    : QWidget(parent), m_pBuddy(buddy), m_fLower(0), m_fUpper(0)
{
    SetRange(lower, upper);
    QToolButton* up = arrowButton(Qt::UpArrow, this);
    QToolButton* down = arrowButton(Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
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
