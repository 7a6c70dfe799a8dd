#pragma once
// Placeholders ("<#date1#>", "<#csv=[label]#>", ...) stay in stored texts
// and are replaced each time a text is drawn or printed, against the
// drawing context and the active document's CSV binding.

#include <QDateTime>
#include <QString>

#include <functional>

class CCsvMergeData;
class CViewContext;

// The text with its placeholders replaced; `rich` for RTF text, where keys
// and values are matched and inserted in their escaped form.
QString ExpandPlaceholders(const QString& text, const CViewContext& context, bool rich);
// Replaces every occurrence of `key` in `text` by `value`.
void ReplacePlaceholder(bool rich, QString& text, const QString& key, const QString& value);
// The text as RTF: "\", "{" and "}" escaped, every code page 932 character
// above ASCII written as its bytes in "\'xx" escapes.
QString RtfEscape(const QString& text);
// The table row that the context's sticker takes on the context's page:
// (page - 1) x page step + first data row + sticker index.
int CsvRowOfSticker(const CViewContext& context, int firstDataRow);

// The CSV binding of the active document, or null. The document sets it
// when it becomes active and clears it when it goes.
const CCsvMergeData* GetActiveCsvData();
void SetActiveCsvData(const CCsvMergeData* data);

// Lets the text objects below the document expand their texts through
// ExpandPlaceholders; called once at start-up.
void InstallPlaceholderExpansion();

// The clock that dates and times come from; an empty function puts the
// system clock back.
void SetPlaceholderClock(std::function<QDateTime()> clock);
