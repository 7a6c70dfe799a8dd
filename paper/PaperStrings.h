#pragma once
// The texts of the paper records. A paper set repeats the same few texts
// thousands of times (shapes, makers, uses, category paths), so while a
// scope is open on an archive each distinct text is converted to or from
// code page 932 once. Plain ASCII needs no conversion at all. The bytes and
// the archive's note of unmappable characters are exactly those that
// CArchive's own string operators give.

#include "platform/Archive.h"

#include <QHash>

class CPaperStringScope {
public:
    explicit CPaperStringScope(CArchive& ar);
    ~CPaperStringScope();
    CPaperStringScope(const CPaperStringScope&) = delete;
    CPaperStringScope& operator=(const CPaperStringScope&) = delete;

    static CPaperStringScope* For(const CArchive& ar);

    QHash<QByteArray, QString> loaded;
    QHash<QString, QByteArray> stored;

private:
    CArchive* m_archive;
    CPaperStringScope* m_outer;
};

QString ReadPaperString(CArchive& ar);
void WritePaperString(CArchive& ar, const QString& text);
