#include "common/StringHelpers.h"

void SplitString(QStringList& out, const QString& text, const QString& delimiter)
{
    if (text.isEmpty())
        return;
    if (delimiter.isEmpty()) {
        out << text;
        return;
    }
    QString rest = text;
    while (true) {
        int at = rest.indexOf(delimiter);
        if (at < 0) {
            out << rest;
            return;
        }
        if (at > 0) {
            out << rest.left(at);
            rest.remove(0, at + delimiter.size());
            while (rest.startsWith(delimiter)) {
                out << delimiter;
                rest.remove(0, delimiter.size());
            }
            continue;
        }
        out << delimiter;
        rest.remove(0, delimiter.size());
    }
}

bool StringArrayContains(const QString& text, const QStringList& list)
{
    return list.contains(text, Qt::CaseSensitive);
}

bool DWordArrayContains(uint32_t value, const QList<uint32_t>& list)
{
    return list.contains(value);
}
