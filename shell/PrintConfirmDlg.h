#pragma once
// The print confirmation ("印刷確認"): shown before every print job to edit
// the print settings, and in its update mode from the document's print
// settings command. Callers run LoadOptions before showing it and
// SaveOptions after OK; cancelling leaves the settings as they were.

#include "shell/PrintSettings.h"

#include <QDialog>
#include <QString>

class CColorBox;
class CDataExchange;
class CPrintSpinButton;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CPrintConfirmDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPrintConfirmDlg(QWidget* parent = nullptr);

    void LoadOptions() { m_options = PrintSettings::Load(); }
    void SaveOptions() const { m_options.Save(); }

    // IDOK or IDCANCEL.
    int DoModal();

    // Set before DoModal.
    QString m_strPaperName;
    int m_nUpdateMode = 0;

    PrintSettings m_options;

    // Values to the controls (false) or back with their range checks (true).
    bool UpdateData(bool saveAndValidate);
    // Enables the page-step controls for the page count the field shows.
    void UpdatePageStepControls();

    CPrintSpinButton* PageSpin() const { return m_pPageSpin; }
    CPrintSpinButton* StepSpin() const { return m_pStepSpin; }
    CPrintSpinButton* WidthSpin() const { return m_pWidthSpin; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void doDataExchange(CDataExchange& dx);
    QWidget* buildStepGroup();
    QWidget* buildOptionsGroup();
    QWidget* buildFrameGroup();
    QWidget* buildShiftGroup();
    QLineEdit* addNumberEdit(int id, QWidget* parent);
    QCheckBox* addCheck(int id, const QString& text, QWidget* parent);

    QLabel* m_pPaperLabel = nullptr;      // 1246
    QPushButton* m_pOk = nullptr;         // 1
    QPushButton* m_pCancel = nullptr;     // 2
    QLineEdit* m_pPageEdit = nullptr;     // 1354
    QRadioButton* m_pStepByCount = nullptr; // 1355
    QRadioButton* m_pStepGiven = nullptr;   // 1356
    QLineEdit* m_pStepEdit = nullptr;     // 1357
    CPrintSpinButton* m_pPageSpin = nullptr;  // 1353
    CPrintSpinButton* m_pStepSpin = nullptr;  // 1358
    CPrintSpinButton* m_pWidthSpin = nullptr; // 1270
    CColorBox* m_pWakuColor = nullptr;    // 1250
    CColorBox* m_pCutColor = nullptr;     // 1251
    CColorBox* m_pLineColor = nullptr;    // 1252
    bool m_bInitialised = false;
};
