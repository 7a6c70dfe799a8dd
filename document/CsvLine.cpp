#include "document/CsvLine.h"

#include "platform/UserPrompt.h"

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

int SkipBlanks(const QString& text, int pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

QString TrimLeft(const QString& text)
{
    return text.mid(SkipBlanks(text, 0));
}

QString TrimRight(const QString& text)
{
    int end = int(text.size());
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString Trim(const QString& text)
{
    return TrimLeft(TrimRight(text));
}

bool StartsAt(const QString& text, int pos, const QString& what)
{
    return !what.isEmpty() && QStringView(text).mid(pos).startsWith(what);
}

// Takes one quoted field from the start of `rest` (which begins with a quote)
// and returns how many characters it consumed. A doubled quote inside stands
// for one quote; the surrounding quotes stay part of the field.
int TakeQuotedField(const QString& rest, QString& field)
{
    field = QStringLiteral("\"");
    int i = 1;
    while (i < rest.size()) {
        const QChar c = rest[i];
        if (c == u'"') {
            if (i + 1 < rest.size() && rest[i + 1] == u'"') {
                field += u'"';
                i += 2;
                continue;
            }
            field += u'"';
            return i + 1;
        }
        field += c;
        ++i;
    }
    return i;
}

}  // namespace

void CCsvLine::CutComment(QString& text, const QString& separator)
{
    // Walks the fields the way Parse reads them, so that "//" inside a quoted
    // field is data and only a "//" outside any quotes starts a comment.
    const int n = int(text.size());
    int i = 0;
    bool trimBeforeField = true;
    for (;;) {
        if (trimBeforeField)
            i = SkipBlanks(text, i);
        if (i >= n)
            return;
        if (text[i] == u'"') {
            QString field;
            i += TakeQuotedField(text.mid(i), field);
            i = SkipBlanks(text, i);
            if (i >= n)
                return;
            if (StartsAt(text, i, separator)) {
                i += int(separator.size());
                trimBeforeField = false;
                continue;
            }
            // Not a separator: the parse stops here, so the rest is no field.
            const int cut = int(text.indexOf(QStringLiteral("//"), i));
            if (cut >= 0)
                text.truncate(cut);
            return;
        }
        for (; i < n; ++i) {
            if (StartsAt(text, i, QStringLiteral("//"))) {
                text.truncate(i);
                return;
            }
            if (StartsAt(text, i, separator))
                break;
        }
        if (i >= n)
            return;
        i += int(separator.size());
        trimBeforeField = true;
    }
}

int CCsvLine::Parse(const QString& text, const QString& separator)
{
    m_separator = separator;
    m_fields.clear();
    QString rest = text;
    CutComment(rest, separator);
    rest = Trim(rest);

    bool more = true;
    while (!rest.isEmpty() || more) {
        if (!rest.isEmpty() && rest[0] == u'"') {
            QString field;
            const int used = TakeQuotedField(rest, field);
            m_fields.append(field);
            rest = TrimLeft(rest.mid(used));
            if (rest.isEmpty()) {
                more = false;
                continue;
            }
            if (separator.isEmpty() || !rest.startsWith(separator)) {
                UserPrompt::MessageBox(QStringLiteral("CSVデータフォーマットエラー\n'%1'").arg(text));
                break;
            }
            rest = rest.mid(separator.size());
            more = true;
            continue;
        }
        const int at = separator.isEmpty() ? -1 : int(rest.indexOf(separator));
        QString field;
        if (at < 0) {
            field = rest;
            rest.clear();
            more = false;
        } else {
            field = rest.left(at);
            rest = TrimLeft(rest.mid(at + separator.size()));
            more = true;
        }
        m_fields.append(Trim(field));
    }
    return int(m_fields.size());
}

namespace {

// A field read from quotes is written back with its inner quotes doubled.
// A field that starts with a quote but is not closed, and is not the last,
// can only have been a plain field written after a quoted one and a blank:
// it goes back behind a blank so it stays plain.
QString FieldForJoin(const QString& field, bool last)
{
    if (!field.startsWith(u'"'))
        return field;
    const bool closed = field.size() >= 2 && field.endsWith(u'"');
    if (!closed && !last)
        return QStringLiteral(" ") + field;
    QString inner = field.mid(1, closed ? field.size() - 2 : -1);
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QStringLiteral("\"") + inner + (closed ? QStringLiteral("\"") : QString());
}

}  // namespace

int CCsvLine::Join(QString& out) const
{
    if (m_fields.isEmpty())
        return 0;
    QString joined;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            joined += m_separator;
        joined += FieldForJoin(m_fields[i], i + 1 == m_fields.size());
    }
    out = joined;
    return int(out.size());
}

QString CCsvLine::GetField(int column) const
{
    if (column < 0 || column >= m_fields.size())
        return {};
    return m_fields[column];
}
