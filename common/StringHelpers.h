#pragma once
// Splitting text and looking things up in the small lists the program keeps.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Splits at the whole delimiter. A field left empty because two delimiters
// meet, or because the text starts with one, is the delimiter itself; a
// trailing delimiter ends with an empty element: "a,,b" gives a | , | b.
// Callers rely on this: an empty line split at "\r\n" is the element "\r\n".
void SplitString(QStringList& out, const QString& text, const QString& delimiter);

bool StringArrayContains(const QString& text, const QStringList& list);
bool DWordArrayContains(uint32_t value, const QList<uint32_t>& list);

template <typename T>
int FindPtrIndex(const QList<T*>& list, const T* pointer)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i] == pointer)
            return i;
    return -1;
}
