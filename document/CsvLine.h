#pragma once
// One line of a comma-separated table: its fields in order and the separator
// it was parsed with. A quoted field keeps its quote characters in its text,
// so the field shows exactly what the table author wrote around it.

#include <QString>
#include <QStringList>

class CCsvLine {
public:
    CCsvLine() = default;

    // Replaces the fields with those of `text`; returns the number of fields.
    // A quoted field followed by anything but the separator ends the parse
    // with a message; the fields found up to there stay.
    int Parse(const QString& text, const QString& separator);
    // Sets `out` to the fields joined with the separator and returns its
    // length; with no fields `out` is left alone and 0 is returned. Quotes
    // inside a quoted field are doubled again so the result parses back into
    // the same fields.
    int Join(QString& out) const;
    // The field, or an empty text when the column lies outside the line.
    QString GetField(int column) const;
    int GetFieldCount() const { return int(m_fields.size()); }
    const QStringList& Fields() const { return m_fields; }
    void SetFields(const QStringList& fields) { m_fields = fields; }
    void RemoveAll() { m_fields.clear(); }

    QString GetSeparator() const { return m_separator; }
    void SetSeparator(const QString& separator) { m_separator = separator; }

    // Cuts `text` before the first "//" that is not inside a quoted field.
    static void CutComment(QString& text, const QString& separator = QStringLiteral(","));

private:
    QStringList m_fields;
    QString m_separator = QStringLiteral(",");
};
