#include "objects/MbsString.h"

#include "common/StringHelpers.h"
#include "platform/Codepage932.h"

namespace {

bool IsTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Byte offsets at which each character of `bytes` starts, and the end.
QList<int> CharStarts(const QByteArray& bytes)
{
    QList<int> starts;
    int i = 0;
    while (i < bytes.size()) {
        starts.append(i);
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80 && Codepage932::IsLeadByte(byte) && i + 1 < bytes.size()
            && IsTrailByte(static_cast<unsigned char>(bytes[i + 1])))
            i += 2;
        else
            i += 1;
    }
    starts.append(int(bytes.size()));
    return starts;
}

// Positions in the QString at which each character (code point) starts, and the end.
QList<int> CodePointStarts(const QString& text)
{
    QList<int> starts;
    int i = 0;
    while (i < text.size()) {
        starts.append(i);
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    }
    starts.append(int(text.size()));
    return starts;
}

bool MidRange(int charCount, int& first, int& count)
{
    if (charCount == 0 || first < 0 || first >= charCount || count < 1)
        return false;
    count = std::min(count, charCount - first);
    return true;
}

}  // namespace

int MbsCharCount(const QByteArray& bytes)
{
    return int(CharStarts(bytes).size()) - 1;
}

int MbsCharCount(const QString& text)
{
    return int(CodePointStarts(text).size()) - 1;
}

QByteArray MbsMid(const QByteArray& bytes, int first, int count)
{
    const QList<int> starts = CharStarts(bytes);
    if (!MidRange(int(starts.size()) - 1, first, count))
        return {};
    return bytes.mid(starts[first], starts[first + count] - starts[first]);
}

QString MbsMid(const QString& text, int first, int count)
{
    const QList<int> starts = CodePointStarts(text);
    if (!MidRange(int(starts.size()) - 1, first, count))
        return {};
    return text.mid(starts[first], starts[first + count] - starts[first]);
}

int MbsSplitChars(const QString& text, QStringList& out)
{
    out.clear();
    const QList<int> starts = CodePointStarts(text);
    for (int i = 0; i + 1 < starts.size(); ++i)
        out.append(text.mid(starts[i], starts[i + 1] - starts[i]));
    return int(out.size());
}

QString JoinTokens(const QString& text, const QString& delimiter, const QString& separator)
{
    QStringList pieces;
    SplitString(pieces, text, delimiter);
    QString joined;
    for (const QString& piece : pieces)
        joined += piece + separator;
    return joined;
}
