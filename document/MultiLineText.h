#pragma once
// Text operations of the multi-line creator that need no window.

#include <QString>

class CAutoNumberDlg;

namespace MultiLineText {

// Puts a number and the separator in front of each line of the paragraph
// (1-based): the paragraph's lines are numbered on from the ruled lines of
// the paragraphs before it. Numbers outside the dialog's range stay empty;
// lines past the text's end stay empty after their number.
QString NumberLines(const QString& text, float ruledLineCount, int paragraph, const CAutoNumberDlg& numbering);

}  // namespace MultiLineText
