#pragma once
// What the rich-text property dialog edits for a rich-text object, and the
// one call that runs it. Model code runs the dialog through RunRichTextDialog
// only, so tests can answer it with a scripted runner.

#include <QString>

#include <functional>

// The rich text and its one option, copied whole into and out of the dialog.
struct CRichTextData {
    QString m_strRtf;    // the formatted text, as RTF
    QString m_strPlain;  // the same text without formats, lines ending in CR LF
    int m_bKeepFontSize = 0;  // 1: resizing the object leaves the character sizes alone
};

// Runs the dialog modally on the data; true, with the data changed, when the
// user chose OK.
bool RunRichTextDialog(CRichTextData& data);
// Replaces the modal dialog (tests); an empty function puts it back.
void SetRichTextDialogRunner(std::function<bool(CRichTextData&)> runner);
