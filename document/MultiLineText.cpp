#include "document/MultiLineText.h"

#include "document/AutoNumberDlg.h"

#include <QStringList>

#include <cstdlib>

namespace MultiLineText {

QString NumberLines(const QString& text, float ruledLineCount, int paragraph, const CAutoNumberDlg& numbering)
{
    const QString lineEnd = QStringLiteral("\r\n");
    const int first = int((paragraph - 1) * ruledLineCount + 1);
    const int last = int(paragraph * ruledLineCount);
    const QStringList lines = text.split(lineEnd);
    const QString suffix = numbering.GetSuffix();
    const int numbered = std::abs(first - last) + 1;
    QStringList result;
    for (int i = 0; i < numbered; ++i)
        result << numbering.FormatNumber(first + i) + suffix + lines.value(i);
    // A paragraph holds one line more than it has ruled lines (the last one
    // sits below the last rule), and the user may have typed more still: the
    // lines past the numbered ones stay as they were rather than vanish.
    for (int i = numbered; i < lines.size(); ++i)
        result << lines[i];
    return result.join(lineEnd);
}

}  // namespace MultiLineText
