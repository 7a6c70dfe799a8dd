#pragma once
// Placeholders ("<#date1#>", "<#csv=[label]#>", ...) stay in stored texts
// and are replaced each time a text is drawn or printed, against the
// drawing context and the active document's CSV binding.

#include <QDateTime>
#include <QString>

#include <functional>

class CCsvMergeData;

// What expansion takes from the drawing context.
struct PlaceholderContext {
    QString picturePath;      // the sticker's background picture
    qint64 fileTime = 0;      // its modification time, seconds since 1970; 0 unknown
    int pageNumber = 1;       // 1 for the first page
    int pageStep = 0;         // rows one page advances
    int stickerIndex = 0;     // the sticker being drawn
};

// The text with its placeholders replaced; `rich` for RTF text, where keys
// and values are matched and inserted in their escaped form.
QString ExpandPlaceholders(const QString& text, const PlaceholderContext& context, bool rich);
// Replaces every occurrence of `key` in `text` by `value`.
void ReplacePlaceholder(bool rich, QString& text, const QString& key, const QString& value);
// The text as RTF: "\", "{" and "}" escaped, every code page 932 character
// above ASCII written as its bytes in "\'xx" escapes.
QString RtfEscape(const QString& text);
// The table row that sticker `stickerIndex` takes on the context's page.
int CsvRowOfSticker(const PlaceholderContext& context, int firstDataRow);

// The CSV binding of the active document, or null. The document sets it
// when it becomes active and clears it when it goes.
const CCsvMergeData* GetActiveCsvData();
void SetActiveCsvData(const CCsvMergeData* data);

// The clock that dates and times come from; an empty function puts the
// system clock back.
void SetPlaceholderClock(std::function<QDateTime()> clock);
