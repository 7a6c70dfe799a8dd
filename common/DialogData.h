#pragma once
// Moving values between a dialog's controls and its variables. A dialog
// runs its exchange through UpdateDialogData: loading puts the variables
// into the controls, saving reads them back and validates. A failed
// validation tells the user, puts the focus on the control and makes
// UpdateDialogData return false; the dialog then stays open.
//
// Controls are found by their control number, which is their objectName.
// Edits are QLineEdit, QPlainTextEdit, QTextEdit, an editable QComboBox or
// a spin box; their text is what is exchanged.

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

class CDataExchange {
public:
    CDataExchange(QWidget* dialog, bool saveAndValidate);

    // The control of that number (null, with a warning, when there is none);
    // a later Fail puts the focus on it.
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Ends the exchange as failed (the message has been shown).
    [[noreturn]] void Fail();

    const bool m_bSaveAndValidate;
    QWidget* const m_pDlgWnd;
    // A quiet exchange tells the user nothing and leaves the focus alone.
    bool m_bQuiet = false;

private:
    QWidget* m_lastControl = nullptr;
};

// Runs `exchange` in the given direction; false when a validation failed.
bool UpdateDialogData(QWidget* dialog, bool saveAndValidate, const std::function<void(CDataExchange&)>& exchange);
// A saving exchange that only finds out whether the controls hold acceptable
// values: no message, no change of focus (for text the user is still typing).
bool CheckDialogData(QWidget* dialog, const std::function<void(CDataExchange&)>& exchange);

// The text of an edit-like control and its setter.
QString GetControlText(const QWidget* control);
void SetControlText(QWidget* control, const QString& text);

// ---- The standard exchanges -----------------------------------------------

// Integers: optional blanks and sign, decimal digits, blanks; "整数を入力してください。" otherwise.
void DDX_Text(CDataExchange* pDX, int id, int& value);
// Real numbers (shown with 6 or 15 significant digits); "数値を入力してください。" otherwise.
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// A check box or radio button: 0, 1, or 2 for a partly checked box.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// The selected index of a combo box (-1 for none).
void DDX_CBIndex(CDataExchange* pDX, int id, int& value);
// The text of a combo box.
void DDX_CBString(CDataExchange* pDX, int id, QString& value);

// Range checks after a DDX_Text, when saving.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);

// ---- Exchanges that leave a value alone when its edit is empty --------------

// Saving: an empty edit, or one whose text is not a number at all, leaves
// the value unchanged and gives false; otherwise the integer exchange runs
// (with its validation) and gives true. Loading: the integer exchange, true.
bool DDX_IntSkipEmpty(CDataExchange* pDX, int id, int& value);
// Saving an empty edit leaves the value unchanged (false); otherwise the
// real-number exchange with its validation (true).
bool DDX_FloatSkipEmpty(CDataExchange* pDX, int id, float& value);
bool DDX_DoubleSkipEmpty(CDataExchange* pDX, int id, double& value);
// An integer that wraps into lo..hi (an angle, say); an empty edit is left
// alone in both directions (false). lo must lie below hi.
bool DDX_IntWrapped(CDataExchange* pDX, int id, int& value, int lo, int hi);
// Saving: the value becomes the combo's text. Loading: the first item that
// begins with the value (looking after the first item, then from the top)
// is selected, and the combo's text is the value in any case.
void DDX_ComboSelectText(CDataExchange* pDX, int id, QString& value);

// Puts the icon resource on the button of that number.
void SetButtonIcon(QWidget* dialog, int id, int iconId);
