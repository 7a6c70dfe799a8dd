#pragma once
// The font choice of the multi-line creator: face, bold, italic, strike-out,
// underline and the text colour. The size is left out on purpose: the
// creator sizes its texts from the ruled lines, whatever was chosen.

#include "objects/LogFont.h"
#include "platform/WinTypes.h"

#include <QDialog>

#include <functional>

class CColorBox;
class QCheckBox;
class QComboBox;

class CLogFontChooser : public QDialog {
    Q_OBJECT
public:
    CLogFontChooser(const LOGFONT& font, COLORREF color, QWidget* parent = nullptr);

    // The font as chosen: the given record with the face and effects replaced.
    LOGFONT GetLogFont() const;
    COLORREF GetColor() const;

private:
    LOGFONT m_font;
    QComboBox* m_face = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QCheckBox* m_underline = nullptr;
    CColorBox* m_color = nullptr;
};

// Edits both in place; true after OK. Tests replace the modal run.
bool RunLogFontChooser(LOGFONT& font, COLORREF& color, QWidget* parent);
void SetLogFontChooserRunner(std::function<bool(LOGFONT& font, COLORREF& color)> runner);
