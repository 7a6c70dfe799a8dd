#pragma once
// One remembered entry of a history list: a name with two numbers (width and
// height, x and y, by the list's kind) and a colour.

#include "platform/WinTypes.h"

#include <QString>

class CHistoryEntry {
public:
    CHistoryEntry() = default;
    CHistoryEntry(const QString& name, int first, int second, COLORREF color = 0xFFFFFF)
        : m_strName(name), m_nFirst(first), m_nSecond(second), m_crColor(color)
    {
    }
    virtual ~CHistoryEntry() = default;

    // "210 × 297 : A4"
    QString GetText() const;

    QString m_strName;
    int m_nFirst = 0;
    int m_nSecond = 0;
    COLORREF m_crColor = 0xFFFFFF;
};
