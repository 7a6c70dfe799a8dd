#pragma once
// The numbering dialog: a range of numbers, a number format (plain or with a
// leading zero below ten) and a separating character put after each number.
// The chosen format and separator are remembered in the settings.

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QSpinBox;

class CAutoNumberDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAutoNumberDlg(QWidget* parent = nullptr);

    // The text of n for the chosen format; empty outside first..last.
    QString FormatNumber(int n) const;
    // The separating character; empty when the suffix text is too short.
    QString GetSuffix() const;

    // Controls to members; false (with the range message shown) when a
    // number lies outside its range.
    bool ReadControls();
    void WriteControls();

    QString m_strSuffix;
    int m_nLast = 0;
    int m_nFirst = 0;
    QString m_strFormat;

    void accept() override;

private:
    QComboBox* m_format = nullptr;
    QComboBox* m_suffix = nullptr;
    QSpinBox* m_lastEdit = nullptr;
    QSpinBox* m_firstEdit = nullptr;
};

// Runs the dialog modally; tests replace the runner so that no modal dialog
// appears. The runner returns true for OK.
using AutoNumberRunner = std::function<bool(CAutoNumberDlg&)>;
void SetAutoNumberRunner(AutoNumberRunner runner);
bool RunAutoNumberDialog(CAutoNumberDlg& dialog);
