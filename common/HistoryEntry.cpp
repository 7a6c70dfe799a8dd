#include "common/HistoryEntry.h"

QString CHistoryEntry::GetText() const
{
    return QStringLiteral("%1 × %2 : %3").arg(m_nFirst).arg(m_nSecond).arg(m_strName);
}
