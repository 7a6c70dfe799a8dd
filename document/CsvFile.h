#pragma once
// A comma-separated table read from a text file. Files are read as code
// page 932, or as UTF-8 when their bytes say so (a byte-order mark, or bytes
// that are valid UTF-8 and not plain ASCII).

#include "document/CsvLine.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class CArchive;

class CCsvFile {
public:
    explicit CCsvFile(const QString& separator = QStringLiteral(","));
    virtual ~CCsvFile() = default;
    CCsvFile(const CCsvFile& other);
    CCsvFile& operator=(const CCsvFile& other);

    // Largest file read as a table: far more than any list merged into labels.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    // Appends the file's lines to the table. With `create`, a missing file
    // is created empty. False when the file can be neither read nor created,
    // and for anything but a regular file of at most kMaxFileBytes.
    bool Load(const QString& path, bool create = false);
    // Writes every line and a line end in code page 932; to the table's own
    // path when `path` is empty. False when the file cannot be written.
    bool Save(const QString& path = {}) const;
    // The table as text lines, each followed by "\n"; loading reads to the end.
    virtual void Serialize(CArchive& ar);

    QString GetField(int row, int column) const;
    int GetFieldCount(int row) const;
    int GetMaxFieldCount() const;
    int GetLineCount() const { return int(m_lines.size()); }
    const CCsvLine* GetLine(int row) const;
    void DeleteAll() { m_lines.clear(); }
    // Makes this table's lines equal to the other's.
    void CopyFrom(const CCsvFile& other);
    // Parses `text` into a new line at the end.
    void AddLine(const QString& text);

    QString GetPath() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }
    QString GetSeparator() const { return m_separator; }

    // The text of a CSV file's bytes: UTF-8 when recognised, else code page 932.
    static QString DecodeFileText(const QByteArray& bytes);
    // Lines of a text, ending at "\n" or "\r\n"; a final line end adds no line.
    static QStringList SplitTextLines(const QString& text);

protected:
    // Writes each line joined with the separator and "\n" as raw bytes.
    void StoreLines(CArchive& ar) const;
    // Reads one "\n"-terminated line of code page 932 text (the line end removed).
    static QString ReadTextLine(CArchive& ar);

    std::vector<std::unique_ptr<CCsvLine>> m_lines;
    QString m_path;
    QString m_separator;
};
