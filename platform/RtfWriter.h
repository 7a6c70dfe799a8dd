#pragma once
// Writes a QTextDocument as RTF in the Rich Edit 1.0 form: a font table, a
// colour table, \pard paragraphs with \ql \qc \qr, character runs with
// \f \fs \b \i \ul \strike \cf, text outside ASCII as code page 932 \'xx
// bytes (characters that code page cannot hold as \uN).

#include <QString>

class QTextDocument;

namespace Rtf {

QString WriteRtf(const QTextDocument& document);

} // namespace Rtf
