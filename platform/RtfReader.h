#pragma once
// Reads the RTF dialect a Rich Edit 1.0 control streams out (font and colour
// tables, character and paragraph formats, code page 932 \'xx escapes) into a
// QTextDocument. RTF comes from files, so the reader bounds group depth, table
// sizes and numbers and fails instead of guessing.

#include <QString>

class QTextDocument;

namespace Rtf {

constexpr int kMaxGroupDepth = 64;
constexpr int kMaxTableEntries = 4096;
constexpr int kMaxInputBytes = 16 * 1024 * 1024;

// Replaces the document's contents with the RTF text; FALSE (document left
// empty) when the text is not RTF or breaks the bounds above.
bool ReadRtf(const QString& rtf, QTextDocument& document);

} // namespace Rtf
