#include "common/FileTag.h"

#include "platform/Archive.h"
#include "platform/Codepage932.h"

namespace {

constexpr int tagFieldLimit = 16;

int findUnderscore(const QByteArray& bytes, int from)
{
    for (int i = from; i < from + tagFieldLimit && i < bytes.size(); ++i)
        if (bytes[i] == '_')
            return i;
    return -1;
}

// The leading decimal value, as the C library reads it: blanks, a sign, digits.
int leadingNumber(const QByteArray& bytes)
{
    int i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '-' || bytes[i] == '+'))
        negative = bytes[i++] == '-';
    qint64 value = 0;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = std::min<qint64>(value * 10 + (bytes[i] - '0'), qint64(INT32_MAX) + 1);
    value = negative ? -value : value;
    return int(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void ParseTag(const QString& tag, QString& prefix, QString& kind, int& version)
{
    QByteArray bytes = Codepage932::FromUnicode(tag);
    if (bytes.isEmpty())
        return;
    int first = findUnderscore(bytes, 0);
    if (first < 0)
        return;
    prefix = Codepage932::ToUnicode(bytes.left(first));
    int second = findUnderscore(bytes, first + 1);
    if (second < 0)
        return;
    kind = Codepage932::ToUnicode(bytes.mid(first + 1, second - first - 1));
    version = leadingNumber(bytes.mid(second + 1));
}

bool ReadTagHeader(CArchive& ar, QString& prefix, QString& kind, int& version)
{
    QString tag = ar.ReadString();
    ParseTag(tag, prefix, kind, version);
    return true;
}

QString MakeTag(const QString& format, int version)
{
    QString tag = format;
    return tag.replace(QStringLiteral("%d"), QString::number(version));
}
