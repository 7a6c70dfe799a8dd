#include "common/DialogData.h"

#include "common/Geometry.h"
#include "common/ResourceLookup.h"
#include "platform/UserPrompt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextEdit>
#include <QtDebug>

#include <cfloat>
#include <cmath>

namespace {

// Thrown by CDataExchange::Fail and caught by runExchange, never beyond.
struct DataExchangeFailure {};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Blanks, an optional sign, decimal digits, blanks; an empty text is 0.
bool parseInt(const QString& text, int& value)
{
    QString body = trimBlanks(text);
    if (body.isEmpty()) {
        value = 0;
        return true;
    }
    qsizetype i = 0;
    bool negative = false;
    if (body[0] == u'-' || body[0] == u'+')
        negative = body[i++] == u'-';
    if (i == body.size())
        return false;
    qint64 magnitude = 0;
    for (; i < body.size(); ++i) {
        if (body[i] < u'0' || body[i] > u'9')
            return false;
        magnitude = std::min<qint64>(magnitude * 10 + (body[i].unicode() - u'0'), qint64(INT32_MAX) + 1);
    }
    value = int(std::clamp<qint64>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
    return true;
}

bool parseDouble(const QString& text, double& value)
{
    bool ok = false;
    double parsed = QLocale::c().toDouble(trimBlanks(text), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The C library's atoi: blanks, a sign, the leading digits; 0 without digits.
bool leadsWithNumber(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?0*[1-9]"));
    return leading.match(text).hasMatch();
}

// "0", "00", " -0 ": a zero the user typed, as against text that is no number.
bool isZeroText(const QString& text)
{
    static const QRegularExpression zero(QStringLiteral("^[ \\t]*[+-]?0+[ \\t]*$"));
    return zero.match(text).hasMatch();
}

void failWith(CDataExchange* pDX, const QString& message)
{
    if (!pDX->m_bQuiet)
        UserPrompt::MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

void exchangeReal(CDataExchange* pDX, int id, double& value, int digits, double limit)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(control, QString::asprintf("%.*g", digits, value));
        return;
    }
    double parsed = 0;
    if (!parseDouble(GetControlText(control), parsed) || std::fabs(parsed) > limit)
        failWith(pDX, QStringLiteral("数値を入力してください。"));
    value = parsed;
}

QString rangeText(double value)
{
    return QString::asprintf("%g", value);
}

// False when a validation failed (and said so, unless the exchange is quiet).
bool runExchange(CDataExchange& dx, const std::function<void(CDataExchange&)>& exchange)
{
    try {
        exchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

}  // namespace

CDataExchange::CDataExchange(QWidget* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    QWidget* control = m_pDlgWnd ? m_pDlgWnd->findChild<QWidget*>(QString::number(id)) : nullptr;
    if (!control)
        qWarning() << "dialog data: no control" << id;
    m_lastControl = control;
    return control;
}

void CDataExchange::Fail()
{
    if (m_lastControl && !m_bQuiet) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl))
            edit->selectAll();
    }
    throw DataExchangeFailure{};
}

bool UpdateDialogData(QWidget* dialog, bool saveAndValidate, const std::function<void(CDataExchange&)>& exchange)
{
    CDataExchange dx(dialog, saveAndValidate);
    return runExchange(dx, exchange);
}

bool CheckDialogData(QWidget* dialog, const std::function<void(CDataExchange&)>& exchange)
{
    CDataExchange dx(dialog, true);
    dx.m_bQuiet = true;
    return runExchange(dx, exchange);
}

QString GetControlText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return spin->cleanText();
    if (auto* spin = qobject_cast<const QDoubleSpinBox*>(control))
        return spin->cleanText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return control ? control->windowTitle() : QString();
}

void SetControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else if (int index = combo->findText(text); index >= 0) {
            combo->setCurrentIndex(index);
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        int value = 0;
        if (parseInt(text, value))
            spin->setValue(value);
    } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) {
        double value = 0;
        if (parseDouble(text, value))
            spin->setValue(value);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (control) {
        control->setWindowTitle(text);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(control, QString::number(value));
        return;
    }
    int parsed = 0;
    if (!parseInt(GetControlText(control), parsed))
        failWith(pDX, QStringLiteral("整数を入力してください。"));
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, float& value)
{
    double wide = value;
    exchangeReal(pDX, id, wide, FLT_DIG, FLT_MAX);
    value = float(wide);
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    exchangeReal(pDX, id, value, DBL_DIG, DBL_MAX);
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = GetControlText(control);
    else
        SetControlText(control, value);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    auto* button = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!button)
        return;
    auto* box = qobject_cast<QCheckBox*>(button);
    if (pDX->m_bSaveAndValidate) {
        value = box && box->checkState() == Qt::PartiallyChecked ? 2 : button->isChecked() ? 1 : 0;
    } else if (box && value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        button->setChecked(value != 0);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& value)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        value = combo->currentIndex();
    else
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

void DDX_CBString(CDataExchange* pDX, int id, QString& value)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate)
        value = combo->currentText();
    else
        SetControlText(combo, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        failWith(pDX, QStringLiteral("%1 から %2 までの整数を入力してください。").arg(minValue).arg(maxValue));
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue)
{
    DDV_MinMaxDouble(pDX, value, minValue, maxValue);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue)
{
    if (pDX->m_bSaveAndValidate && (value < minValue || value > maxValue))
        failWith(pDX,
                 QStringLiteral("%1 から %2 までの数値を入力してください。").arg(rangeText(minValue), rangeText(maxValue)));
}

bool DDX_IntSkipEmpty(CDataExchange* pDX, int id, int& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return false;
    if (pDX->m_bSaveAndValidate) {
        QString text = GetControlText(control);
        if (text.isEmpty())
            return false;
        // Text that reads as no number at all keeps the old value; a zero
        // typed as "00" or "-0" is still a zero.
        if (!leadsWithNumber(text) && !isZeroText(text))
            return false;
    }
    DDX_Text(pDX, id, value);
    return true;
}

namespace {

// An empty edit leaves the stored value alone; anything else is exchanged.
template <typename Real>
bool exchangeRealSkipEmpty(CDataExchange* pDX, int id, Real& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return false;
    if (pDX->m_bSaveAndValidate && GetControlText(control).isEmpty())
        return false;
    DDX_Text(pDX, id, value);
    return true;
}

}  // namespace

bool DDX_FloatSkipEmpty(CDataExchange* pDX, int id, float& value)
{
    return exchangeRealSkipEmpty(pDX, id, value);
}

bool DDX_DoubleSkipEmpty(CDataExchange* pDX, int id, double& value)
{
    return exchangeRealSkipEmpty(pDX, id, value);
}

bool DDX_IntWrapped(CDataExchange* pDX, int id, int& value, int lo, int hi)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!control || GetControlText(control).isEmpty())
        return false;
    if (pDX->m_bSaveAndValidate) {
        DDX_IntSkipEmpty(pDX, id, value);
        int wrapped = TruncToInt(NormalizeToRange(lo, hi, value, true));
        value = wrapped;
        if (GetControlText(control) != QString::number(wrapped))
            SetControlText(control, QString::number(wrapped));
    } else {
        int wrapped = TruncToInt(NormalizeToRange(lo, hi, value, true));
        DDX_IntSkipEmpty(pDX, id, wrapped);
    }
    return true;
}

void DDX_ComboSelectText(CDataExchange* pDX, int id, QString& value)
{
    auto* combo = qobject_cast<QComboBox*>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->currentText();
        return;
    }
    // The search starts after the first item and comes round to it last.
    int found = -1;
    for (int step = 1; step <= combo->count() && found < 0; ++step) {
        int index = step % combo->count();
        if (combo->itemText(index).startsWith(value, Qt::CaseInsensitive))
            found = index;
    }
    if (found >= 0)
        combo->setCurrentIndex(found);
    if (combo->isEditable() && combo->currentText() != value)
        combo->setEditText(value);
}

void SetButtonIcon(QWidget* dialog, int id, int iconId)
{
    auto* button = dialog ? dialog->findChild<QAbstractButton*>(QString::number(id)) : nullptr;
    if (button)
        button->setIcon(LoadIconResource(iconId));
}
