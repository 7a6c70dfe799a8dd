#pragma once
// The two plain-text lists of the supported papers that the paper editor
// writes to the program folder: "対応用紙リスト.txt" (by maker) and
// "対応用紙リスト(用途別).txt" (by use).
//
// Lines end in CR LF. The files are Shift-JIS (code page 932) text, as
// makers and Windows users read them; a character the code page cannot hold
// is written as "?". They are written whole, however long.

#include <QDate>
#include <QString>

class CPaperSet;

namespace SupportedPaperList {

enum class Grouping { byMaker, byUse };

QString FileName(Grouping grouping);

// The heading with the date and an empty line, then for each distinct maker
// (use) in set order "[name]" and the sorted paper names, ten to a line,
// each followed by "," except every tenth, then an empty line.
QString BuildText(const CPaperSet& papers, Grouping grouping, const QDate& date);

// Writes both lists into `folder` (ending with '/'); false when either
// could not be written (an old file then stays as it was).
bool WriteFiles(const CPaperSet& papers, const QString& folder, const QDate& date);

// Both lists into the program folder, dated today, with a wait cursor.
bool WriteToProgramFolder(const CPaperSet& papers);

}  // namespace SupportedPaperList
