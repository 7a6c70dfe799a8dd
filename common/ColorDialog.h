#pragma once
// The colour dialog of nolu: basic colours, a spectrum with a luminance
// bar, the sample and the hue, saturation, luminance, red, green and blue
// edits, plus a list of colours the user has named (kept in
// CustomColor.hst) and a button that picks a colour from the screen.
//
// The named colours are read when the dialog is made and written when it
// closes, whichever button closed it.

#include "common/CustomColors.h"
#include "common/ListCtrlEx.h"
#include "platform/WinTypes.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLineEdit;
class CColorSpectrum;
class CLuminanceBar;
class CScreenColorPicker;

// The flags of the system's colour dialog that callers pass.
enum : DWORD {
    CC_RGBINIT = 0x1,
    CC_FULLOPEN = 0x2,
    CC_PREVENTFULLOPEN = 0x4,
    CC_ENABLEHOOK = 0x10,
    CC_ENABLETEMPLATE = 0x20,
};

// Asks for a colour with CColorDialogEx: true with the choice in `color`
// after OK. Tests install a runner in its place so no modal dialog waits.
using ColorDialogRunner = std::function<bool(COLORREF& color, DWORD flags, QWidget* parent)>;
bool RunColorDialog(COLORREF& color, DWORD flags, QWidget* parent);
// Null puts the real dialog back.
void SetColorDialogRunner(ColorDialogRunner runner);

class CColorDialogEx : public QDialog {
    Q_OBJECT
public:
    CColorDialogEx(COLORREF initial = 0, DWORD flags = 0, QWidget* parent = nullptr);
    ~CColorDialogEx() override;

    // Runs the dialog; IDOK or IDCANCEL.
    int DoModal();
    // The colour chosen with OK; the initial colour until then.
    COLORREF GetColor() const { return m_crResult; }
    DWORD GetFlags() const { return m_dwFlags; }

    // Shows the colour in the edits, the spectrum and the sample.
    void SetCurrentColor(COLORREF color);
    // The colour of the red, green and blue edits.
    COLORREF GetCurrentColor() const;

    const CCustomColors& GetNamedColors() const { return m_namedColors; }
    CListCtrlEx& GetColorList() { return m_colorList; }

    // 追加: asks for a name and adds the current colour under it.
    void OnAdd();
    // 削除: removes the selected named colour.
    void OnDelete();
    // Picking from the screen; the picture is grabbed unless one is given.
    void StartPicking();
    void StartPicking(const QImage& screen);
    bool IsPicking() const { return m_bPicking != 0; }
    CScreenColorPicker* GetPicker() const;

    // Asks for the name of a new colour; false when cancelled. Tests replace it.
    std::function<bool(QString& name)> m_askName;

    void done(int result) override;

private:
    void buildControls();
    QWidget* buildBasicColors();
    QLineEdit* addEdit(class QGridLayout* grid, int row, int column, const QString& label, int id, int top);
    void fillList();
    void onListSelectionChanged();
    void showColor(COLORREF color, int hue, int saturation, int luminance);
    void onRgbEdited();
    void onHslEdited();
    void finishPicking(bool kept, COLORREF color);

    DWORD m_dwFlags;
    COLORREF m_crResult;
    CCustomColors m_namedColors;
    bool m_bListLoadFailed = false;
    bool m_bListChanged = false;
    bool m_bFilling = false;
    CListCtrlEx m_colorList;
    int m_bPicking = 0;
    COLORREF m_crBeforePicking = 0;
    QPointer<CScreenColorPicker> m_picker;

    QLineEdit* m_hueEdit = nullptr;
    QLineEdit* m_saturationEdit = nullptr;
    QLineEdit* m_luminanceEdit = nullptr;
    QLineEdit* m_redEdit = nullptr;
    QLineEdit* m_greenEdit = nullptr;
    QLineEdit* m_blueEdit = nullptr;
    CColorSpectrum* m_spectrum = nullptr;
    CLuminanceBar* m_luminanceBar = nullptr;
    QWidget* m_sample = nullptr;
};
