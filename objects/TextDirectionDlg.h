#pragma once
// The text-direction dialog ("テキストの方向"): horizontal or vertical
// writing (a face with a leading "@") and the escapement in quarter turns,
// with a sample drawn in the font.

#include "objects/LogFont.h"

#include <QDialog>

class QRadioButton;

class CTextDirDlg : public QDialog {
    Q_OBJECT
public:
    static QString Sample() { return QStringLiteral("ノルク"); }

    explicit CTextDirDlg(const LOGFONT& font, QWidget* parent = nullptr);

    LOGFONT GetLogFont() const { return m_font; }
    // 0 horizontal, 1 vertical.
    int GetWriting() const { return m_nWriting; }

    void SetEscapement(int tenths);
    void SetWriting(int vertical);

private:
    LOGFONT m_font;
    int m_nWriting = 0;
    QRadioButton* m_horizontal = nullptr;
    QRadioButton* m_vertical = nullptr;
    QWidget* m_preview = nullptr;
};
