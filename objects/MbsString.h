#pragma once
// Character-wise operations on Shift-JIS (code page 932) text: counting,
// cutting and splitting by characters, a double-byte character counting as
// one. The byte forms work on code page 932 bytes as stored; the QString
// forms give the same counts, since every character of a text maps to
// exactly one code page 932 character (one that cannot be held becomes "?").

#include <QByteArray>
#include <QString>
#include <QStringList>

// Number of characters: a lead byte with a valid trail byte after it is one
// character, every other byte one character. "" gives 0.
int MbsCharCount(const QByteArray& bytes);
int MbsCharCount(const QString& text);
// Characters first .. first + count - 1; "" when the text is empty, first is
// outside it or count is below 1; shorter when the text ends first.
QByteArray MbsMid(const QByteArray& bytes, int first, int count);
QString MbsMid(const QString& text, int first, int count);
// Empties `out` and appends each character as a string of its own; returns the count.
int MbsSplitChars(const QString& text, QStringList& out);

// The pieces of `text` split at `delimiter`, each followed by `separator`,
// the last one too: n pieces give n separators.
QString JoinTokens(const QString& text, const QString& delimiter, const QString& separator);
