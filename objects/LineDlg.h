#pragma once
// The line property dialog ("ラインオブジェクトの設定"): colour and width,
// straight or curly with the curl's angle, height and width, and the arrow
// heads, with a preview.

#include "objects/NolLine.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class CColorBox;
class CPreviewStatic;

class CLineDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 267;

    explicit CLineDlg(const CLineDlgData& data, QWidget* parent = nullptr);
    ~CLineDlg() override;

    const CLineDlgData& GetData() const { return m_data; }
    // The settings the controls show now.
    CLineStyle ReadControls() const;
    // Enables the controls that the settings use and draws the preview.
    void RefreshControls();
    void UpdatePreview();
    CPreviewStatic* Preview() const { return m_preview; }

    void accept() override;

private:
    struct SliderEdit {
        QLabel* label = nullptr;
        QSlider* slider = nullptr;
        QLineEdit* edit = nullptr;
    };
    SliderEdit addSlider(class QGridLayout* grid, int row, const QString& text, int labelId, int sliderId, int editId,
                         int maximum, int value);
    void exchange(class CDataExchange& dx, CLineStyle& style) const;

    CLineDlgData m_data;
    CColorBox* m_pen = nullptr;
    QLineEdit* m_penWidth = nullptr;
    QComboBox* m_kind = nullptr;
    SliderEdit m_curl[3];
    QCheckBox* m_arrowStart = nullptr;
    QCheckBox* m_arrowEnd = nullptr;
    SliderEdit m_arrow[3];
    QCheckBox* m_arrowFilled = nullptr;
    QCheckBox* m_arrowLineColor = nullptr;
    CColorBox* m_arrowFill = nullptr;
    CPreviewStatic* m_preview = nullptr;
};
