#include "document/DocumentFile.h"

#include "common/FileTag.h"
#include "platform/RegularFile.h"
#include "platform/UserPrompt.h"

#include <QFile>

namespace DocumentFile {

bool IsDocumentKind(const QString& kind)
{
    return kind == QLatin1String("NOL") || kind == QLatin1String("NLQ");
}

QString KindOfTag(const QString& tag)
{
    QString product;
    QString kind;
    int version = 0;
    ParseTag(tag, product, kind, version);
    return kind;
}

QString TagForPath(const QString& path)
{
    const QString ending = path.right(3).toLower();
    if (ending == QLatin1String("nol"))
        return MakeTag(kNolTagFormat, kDocumentVersion);
    if (ending == QLatin1String("nlq"))
        return MakeTag(kNlqTagFormat, kDocumentVersion);
    return {};
}

bool StartsLikeDocument(const QByteArray& head)
{
    // The text ends at the first zero byte; leading white space drops the
    // tag's one-byte length (0x0A to 0x0D for tags of 10 to 13 characters).
    QByteArray text = head.left(20);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    qsizetype start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    const QByteArray word = text.mid(start, 8);
    return word == "NOLU_NOL" || word == "NOLU_NLQ";
}

bool IsDocumentFile(const QString& path, bool quiet)
{
    QFile file;
    if (!OpenRegularFile(file, path)) {
        if (!quiet)
            UserPrompt::MessageBox(QStringLiteral("ファイル「%1」を開けません。").arg(path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return StartsLikeDocument(file.read(20));
}

} // namespace DocumentFile
