#pragma once
// The text property dialog ("挿入するテキストの設定"): for now the text,
// the face, the size in points, the angle and the main switches.

#include "objects/FontDlgData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPlainTextEdit;
class QSpinBox;

class CFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFontDlg(const CFontDlgData& data, QWidget* parent = nullptr);

    // The data as the controls show it.
    CFontDlgData GetData() const;

private:
    CFontDlgData m_data;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_face = nullptr;
    QSpinBox* m_size = nullptr;
    QSpinBox* m_angle = nullptr;
    QCheckBox* m_keepAspect = nullptr;
    QCheckBox* m_circle = nullptr;
    QCheckBox* m_mirror = nullptr;
    QComboBox* m_location = nullptr;
    int m_initialPoints = 0;
};
