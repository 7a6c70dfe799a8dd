#pragma once
// The colours the user has named in the colour dialog, kept in
// CustomColor.hst in the program folder: a reserved int (0), the count, then
// each name with its COLORREF. The file has no tag.

#include "platform/WinTypes.h"

#include <QList>
#include <QStringList>

class CArchive;

class CCustomColors {
public:
    static QString FileName() { return QStringLiteral("CustomColor.hst"); }

    int GetCount() const { return int(m_colors.size()); }
    void Add(COLORREF color, const QString& name);
    // False when there is no such index.
    bool RemoveAt(int index);
    void Clear();

    // Raises CArchiveException when the bytes are damaged.
    void Read(CArchive& ar);
    void Write(CArchive& ar) const;

    // A missing file gives an empty list (true); a damaged one too, but false.
    bool LoadFile(const QString& path);
    // False when the file could not be written (the old file then stays).
    bool SaveFile(const QString& path) const;

    QList<COLORREF> m_colors;
    QStringList m_names;
};
