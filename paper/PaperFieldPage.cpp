#include "paper/PaperFieldPage.h"

#include "paper/PaperInfo.h"
#include "paper/PaperSpinButton.h"
#include "paper/PolyPaper.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

std::unique_ptr<CPaperInfo> ScratchCopy(const CPaperInfo& block)
{
    return std::make_unique<CPaperInfo>(block);
}

std::unique_ptr<CPolyPaper> ScratchCopy(const CPolyPaper& paper)
{
    return paper.ExactCopy();
}

void ExchangeInRange(CDataExchange& dx, int id, int& value, int lower, int upper)
{
    if (DDX_IntSkipEmpty(&dx, id, value))
        DDV_MinMaxInt(&dx, value, lower, upper);
}

void ExchangeInRange(CDataExchange& dx, int id, float& value, float lower, float upper)
{
    if (DDX_FloatSkipEmpty(&dx, id, value))
        DDV_MinMaxFloat(&dx, value, lower, upper);
}

void ExchangeInRange(CDataExchange& dx, int id, double& value, double lower, double upper)
{
    if (DDX_DoubleSkipEmpty(&dx, id, value))
        DDV_MinMaxDouble(&dx, value, lower, upper);
}

CPaperFieldPage::CPaperFieldPage(const QString& caption, QWidget* parent)
    : QWidget(parent), m_pageLayout(new QVBoxLayout(this)), m_form(new QFormLayout)
{
    setWindowTitle(caption);
    m_pageLayout->addLayout(m_form);
    m_pageLayout->addStretch();
}

void CPaperFieldPage::AddProgress()
{
    m_progress = new QLabel(this);
    m_progress->setObjectName(QStringLiteral("1178"));
    m_pageLayout->insertWidget(0, m_progress);
}

void CPaperFieldPage::SetProgress(int groups, int current)
{
    if (m_progress)
        m_progress->setText(QStringLiteral("現在、%1グループ中、%2個目のシールグループを作成中").arg(groups).arg(current));
}

QFormLayout* CPaperFieldPage::AddGroup(const QString& title)
{
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    m_pageLayout->insertWidget(m_pageLayout->count() - 1, group);
    return form;
}

void CPaperFieldPage::AddRow(QWidget* widget, const QString& label, QFormLayout* form)
{
    (form ? form : m_form)->addRow(label, widget);
}

QLineEdit* CPaperFieldPage::AddText(int id, const QString& label, QFormLayout* form)
{
    QLineEdit* edit = newField(id);
    AddRow(edit, label, form);
    return edit;
}

QLineEdit* CPaperFieldPage::AddNumber(int id, const QString& label, double lower, double upper, QFormLayout* form)
{
    if (lower == upper)
        return AddText(id, label, form);
    QLineEdit* edit = newField(id);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(1);
    rowLayout->addWidget(edit, 1);
    auto* spin = new CPaperSpinButton(edit, lower, upper, row);
    spin->setObjectName(QStringLiteral("spin%1").arg(id));
    rowLayout->addWidget(spin);
    connect(spin, &CPaperSpinButton::stepped, this, [this] { emit edited(false); });
    AddRow(row, label, form);
    return edit;
}

QComboBox* CPaperFieldPage::AddCombo(int id, const QString& label, bool editable, QFormLayout* form)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    combo->setEditable(editable);
    if (editable) {
        connect(combo, &QComboBox::editTextChanged, this, [this] { emit edited(false); });
        combo->lineEdit()->installEventFilter(this);
    }
    AddRow(combo, label, form);
    return combo;
}

void CPaperFieldPage::OnFocus(QLineEdit* field, std::function<void()> handler)
{
    m_focusHandlers.append({field, std::move(handler)});
}

QLineEdit* CPaperFieldPage::newField(int id)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::number(id));
    connect(field, &QLineEdit::textEdited, this, [this] { emit edited(false); });
    field->installEventFilter(this);
    return field;
}

bool CPaperFieldPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const auto& [field, handler] : m_focusHandlers)
            if (field == watched)
                handler();
    } else if (event->type() == QEvent::FocusOut) {
        // A message box or a menu taking the focus for a moment is not the user leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            emit edited(true);
    }
    return QWidget::eventFilter(watched, event);
}
