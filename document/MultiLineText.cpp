#include "document/MultiLineText.h"

#include "document/AutoNumberDlg.h"

#include <QStringList>

#include <cstdlib>

namespace MultiLineText {

QString NumberLines(const QString& text, float ruledLineCount, int paragraph, const CAutoNumberDlg& numbering)
{
    const int first = int((paragraph - 1) * ruledLineCount + 1);
    const int last = int(paragraph * ruledLineCount);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QString suffix = numbering.GetSuffix();
    QString result;
    const int span = std::abs(first - last);
    for (int i = 0; i <= span; ++i) {
        const QString line = i < lines.size() ? lines[i] : QString();
        result += numbering.FormatNumber(first + i) + suffix + line + QStringLiteral("\r\n");
    }
    if (result.size() > 2)
        result.chop(2);
    return result;
}

}  // namespace MultiLineText
