#pragma once
// The canvas expansion: a new size in pixels or in percent, the picture's
// place on the new canvas (centred per axis, or at an entered position or
// where it was dragged in the preview), an optional kept proportion, and the
// canvas colour, entered or picked from the preview.

#include "platform/WinTypes.h"

#include <QDialog>

class CColorBox;
class CExpandPreview;
class CPaperInfo;
class CSheel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QSpinBox;
struct CCanvasExpandData;

class CCanvasExpandDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCanvasExpandDlg(QWidget* parent = nullptr);

    void SetImage(const CSheel* sticker, COLORREF color);
    // Without a sticker: the old picture size.
    void SetOldSize(int width, int height);
    void SetBlock(const CPaperInfo* block) { m_pBlock = block; }

    Size GetNewSize() const;
    Point GetImageOffset() const;
    COLORREF GetBackColor() const { return m_crBack; }
    CExpandPreview* Preview() const { return m_preview; }

    int m_nOldWidth = 0;
    int m_nOldHeight = 0;
    int m_nNewWidth = 0;
    int m_nNewHeight = 0;
    int m_nPercentX = 100;
    int m_nPercentY = 100;
    int m_nSizeMode = 0;       // 0 pixels, 1 percent
    int m_nPositionMode = 0;   // 0 centred, 1 entered
    int m_bCenterX = 1;
    int m_bCenterY = 1;
    int m_nX = 0;
    int m_nY = 0;
    int m_nAspectMode = 0;     // 0 free, 1 the current proportion, 2 the block's stickers
    int m_nBaseWidth = 0;
    int m_nBaseHeight = 0;
    int m_nBasePercentX = 1;
    int m_nBasePercentY = 1;

    // Controls to fields and back.
    void ReadControls();
    void WriteControls();

private:
    void buildControls();
    void onSizeEdited(int id);
    void refreshPreview();
    void onPreviewNotify(int code);
    bool partnerFactors(bool percent, double& f, double& g) const;

    const CSheel* m_pSheel = nullptr;
    const CPaperInfo* m_pBlock = nullptr;
    COLORREF m_crBack = 0xFFFFFF;
    bool m_updating = false;

    QLabel* m_oldWidth = nullptr;
    QLabel* m_oldHeight = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QSpinBox* m_percentX = nullptr;
    QSpinBox* m_percentY = nullptr;
    QSpinBox* m_x = nullptr;
    QSpinBox* m_y = nullptr;
    QButtonGroup* m_sizeModes = nullptr;
    QButtonGroup* m_positionModes = nullptr;
    QButtonGroup* m_aspectModes = nullptr;
    QButtonGroup* m_tools = nullptr;
    QCheckBox* m_centerX = nullptr;
    QCheckBox* m_centerY = nullptr;
    CColorBox* m_colorBox = nullptr;
    CExpandPreview* m_preview = nullptr;
};

// Runs the dialog modally for the sticker (may be null); on OK the new size,
// offset and colour are in data.
bool RunCanvasExpandDialog(CCanvasExpandData& data, const CSheel* sticker, QWidget* parent);
