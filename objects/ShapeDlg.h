#pragma once
// The shape property dialog ("図形オブジェクト設定"): kind, draw way, pen
// and brush colours, pen width, corner size and the gradient, with a preview.

#include "objects/NolShape.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class CColorBox;
class CPreviewStatic;

class CShapeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 246;
    static constexpr int kPreviewDelayMs = 500;

    explicit CShapeDlg(const CShapeDlgData& data, QWidget* parent = nullptr);
    ~CShapeDlg() override;

    // The data as confirmed (the opening data until OK).
    const CShapeDlgData& GetData() const { return m_data; }
    // The values the controls show now (kind and draw way as OK takes them).
    CShapeDlgData ReadControls() const;
    // Draws the shape of the controls' values into the preview.
    void UpdatePreview();
    CPreviewStatic* Preview() const { return m_preview; }
    // 入れ替え: exchanges the gradient's start and end colours.
    void SwapGradientColors();

    void accept() override;

private:
    void exchange(class CDataExchange& dx);

    CShapeDlgData m_data;
    QComboBox* m_kind = nullptr;
    QComboBox* m_drawWay = nullptr;
    CColorBox* m_pen = nullptr;
    CColorBox* m_brush = nullptr;
    QLineEdit* m_penWidth = nullptr;
    QLineEdit* m_effect = nullptr;
    QButtonGroup* m_gradientKind = nullptr;
    CColorBox* m_start = nullptr;
    CColorBox* m_end = nullptr;
    CPreviewStatic* m_preview = nullptr;
    QImage m_offscreen; // made at the first preview, kept until the dialog closes
};
