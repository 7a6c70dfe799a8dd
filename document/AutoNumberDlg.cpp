#include "document/AutoNumberDlg.h"

#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char* const kSection = "Ans";

AutoNumberRunner& runnerSlot()
{
    static AutoNumberRunner runner;
    return runner;
}

QSpinBox* makeNumberEdit(const char* name, QWidget* parent)
{
    // The edit takes any number so that OK can refuse one out of range with
    // the range message, as the other dialogs do.
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(-999999, 999999);
    return edit;
}

bool checkRange(QSpinBox* edit, int low, int high, int& value)
{
    const int v = edit->value();
    if (v < low || v > high) {
        UserPrompt::MessageBox(QStringLiteral("%1 から %2 までの整数を入力してください。").arg(low).arg(high),
                               MB_OK | MB_ICONEXCLAMATION);
        edit->setFocus();
        return false;
    }
    value = v;
    return true;
}

}  // namespace

CAutoNumberDlg::CAutoNumberDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("241"));
    setWindowTitle(QStringLiteral("オートナンバリングシステム"));

    auto* range = new QGroupBox(QStringLiteral("範囲"), this);
    auto* rangeGrid = new QGridLayout(range);
    m_firstEdit = makeNumberEdit("1090", range);
    m_lastEdit = makeNumberEdit("1262", range);
    rangeGrid->addWidget(m_firstEdit, 0, 0);
    rangeGrid->addWidget(new QLabel(QStringLiteral("から"), range), 0, 1);
    rangeGrid->addWidget(m_lastEdit, 0, 2);
    rangeGrid->addWidget(new QLabel(QStringLiteral("まで"), range), 0, 3);

    auto* format = new QGroupBox(QStringLiteral("書式"), this);
    auto* formatGrid = new QGridLayout(format);
    m_format = new QComboBox(format);
    m_format->setObjectName(QStringLiteral("1182"));
    m_format->addItems({QStringLiteral("1,2,3,4.....10,11.."), QStringLiteral("01,02,03,04,05.....10,11,,,,,.")});
    m_suffix = new QComboBox(format);
    m_suffix->setObjectName(QStringLiteral("1225"));
    m_suffix->addItems({QStringLiteral(";(セミコロン)"), QStringLiteral(":(コロン)"), QStringLiteral(".(ピリオド）"),
                        QStringLiteral(",(コンマ)"), QStringLiteral(" (なし､スペース)")});
    formatGrid->addWidget(new QLabel(QStringLiteral("形式"), format), 0, 0);
    formatGrid->addWidget(m_format, 0, 1);
    formatGrid->addWidget(new QLabel(QStringLiteral("添え字"), format), 1, 0);
    formatGrid->addWidget(m_suffix, 1, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CAutoNumberDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAutoNumberDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(format);
    layout->addWidget(buttons);

    WriteControls();
    m_suffix->setCurrentIndex(CProfileHelper::GetProfileInt(kSection, QStringLiteral("Add"), 0));
    m_format->setCurrentIndex(CProfileHelper::GetProfileInt(kSection, QStringLiteral("Pattern"), 0));
    if (m_suffix->currentIndex() < 0)
        m_suffix->setCurrentIndex(0);
    if (m_format->currentIndex() < 0)
        m_format->setCurrentIndex(0);
}

void CAutoNumberDlg::WriteControls()
{
    m_firstEdit->setValue(m_nFirst);
    m_lastEdit->setValue(m_nLast);
}

bool CAutoNumberDlg::ReadControls()
{
    m_strSuffix = m_suffix->currentText();
    m_strFormat = m_format->currentText();
    int last = m_nLast;
    int first = m_nFirst;
    if (!checkRange(m_lastEdit, 1, 99, last) || !checkRange(m_firstEdit, 0, 99, first))
        return false;
    m_nLast = last;
    m_nFirst = first;
    return true;
}

void CAutoNumberDlg::accept()
{
    // The choices are kept even when the numbers are then refused.
    CProfileHelper::WriteProfileInt(kSection, QStringLiteral("Add"), m_suffix->currentIndex());
    CProfileHelper::WriteProfileInt(kSection, QStringLiteral("Pattern"), m_format->currentIndex());
    if (ReadControls())
        QDialog::accept();
}

QString CAutoNumberDlg::FormatNumber(int n) const
{
    if (n < m_nFirst || n > m_nLast)
        return QString();
    QString text = QString::number(n);
    if (m_strFormat.startsWith(u'0') && text.size() == 1)
        text.prepend(u'0');
    return text;
}

QString CAutoNumberDlg::GetSuffix() const
{
    if (m_strSuffix.size() < 2)
        return QString();
    return m_strSuffix.left(1);
}

void SetAutoNumberRunner(AutoNumberRunner runner)
{
    runnerSlot() = std::move(runner);
}

bool RunAutoNumberDialog(CAutoNumberDlg& dialog)
{
    if (runnerSlot())
        return runnerSlot()(dialog);
    return dialog.exec() == QDialog::Accepted;
}
