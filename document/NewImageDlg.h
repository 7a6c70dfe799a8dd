#pragma once
// The new plain background ("新規作成"): its size, colour and kind, whether
// the sticker's objects stay, the scratch margin, and presets of sizes kept
// in the history list of kind 0.

#include "platform/WinTypes.h"

#include <QDialog>
#include <QString>

#include <functional>

class CColorBox;
class CHistoryCombo;
class CPaperInfo;
class QCheckBox;
class QPushButton;
class QSpinBox;
struct CNewBackgroundData;

class CNewImageDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNewImageDlg(QWidget* parent = nullptr);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bKeepStickerAspect = 1;
    int m_bMonochrome = 0;
    int m_bKeepObjects = 0;
    int m_nMarginPercent = 20;
    int m_bAutoMargin = 1;
    COLORREF m_crBack = 0xFFFFFF;
    // The sticker's proportions (any unit) and the block it lies on.
    double m_dStickerWidth = 0.0;
    double m_dStickerHeight = 0.0;
    const CPaperInfo* m_pBlock = nullptr;

    // Asks for a preset's name; replaced in tests. Empty: no preset is made.
    std::function<QString()> m_askName;

    // Puts the fields into the controls (done when the dialog opens).
    void InitControls();
    void SelectPreset(int index);
    void AddPreset();
    void UpdatePreset();
    void DeletePreset();
    CHistoryCombo* Presets() const { return m_presets; }

    void accept() override;

private:
    void readControls();
    void writeSize();
    void onWidthEdited();
    void onHeightEdited();
    bool followsSticker() const;

    bool m_updating = false;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QCheckBox* m_keepAspect = nullptr;
    QCheckBox* m_monochrome = nullptr;
    QCheckBox* m_keepObjects = nullptr;
    QSpinBox* m_margin = nullptr;
    QCheckBox* m_autoMargin = nullptr;
    CColorBox* m_colorBox = nullptr;
    CHistoryCombo* m_presets = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_add = nullptr;
};

// Runs the dialog modally on the document's values; true after "作成".
bool RunNewImageDialog(CNewBackgroundData& data, QWidget* parent);
