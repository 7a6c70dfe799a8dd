#pragma once
// What the text property dialog edits for a text object, and the one call
// that runs it. Model code runs the dialog through RunFontDialog only, so
// tests can answer it with a scripted runner.

#include "objects/LogFont.h"
#include "objects/TextAttr.h"

#include <functional>

struct CFontDlgData {
    CTextAttr m_attr;
    LOGFONT m_font;
    int m_bAntiAlias = 0;
    int m_nAngleDegrees = 0;
    // The user changed the size or the angle in the dialog.
    bool m_bSizeChanged = false;
    bool m_bAngleChanged = false;
};

// Runs the dialog modally on the data; true when the user chose OK.
bool RunFontDialog(CFontDlgData& data);
// Replaces the modal dialog (tests); an empty function puts it back.
void SetFontDialogRunner(std::function<bool(CFontDlgData&)> runner);
