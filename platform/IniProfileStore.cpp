#include "platform/IniProfileStore.h"

#include "platform/Codepage932.h"
#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

#include <QFileInfo>

namespace {

// "[name]" opens a section; returns the name or a null string.
QString sectionOf(const QString& line)
{
    QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[')) {
        int close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return {};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Splits "entry=value"; false for lines that hold no entry.
bool splitEntry(const QString& line, QString* name, QString* value)
{
    int eq = line.indexOf(u'=');
    if (eq <= 0)
        return false;
    *name = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

// The system strips one pair of enclosing quotes from a value it reads.
QString unquote(const QString& value)
{
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                              (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

// Our own ini files are UTF-8; one left by the Windows program is code page 932.
QString decodeIni(const QByteArray& bytes)
{
    QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return Codepage932::ToUnicode(bytes);
}

}  // namespace

CIniProfileStore::CIniProfileStore(const QString& path) : m_path(path) {}

void CIniProfileStore::reloadIfChanged()
{
    QFileInfo info(m_path);
    if (!info.exists()) {
        m_lines.clear();
        m_loadedSize = -1;
        return;
    }
    if (info.size() == m_loadedSize && info.lastModified() == m_loadedTime)
        return;
    // Only a regular file is read: a device or a pipe in its place would
    // never end or would block.
    QByteArray bytes;
    if (!ReadRegularFile(m_path, maxFileBytes, bytes)) {
        m_lines.clear();
        m_loadedSize = -1;
        return;
    }
    QString text = decodeIni(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    m_loadedSize = info.size();
    m_loadedTime = info.lastModified();
}

bool CIniProfileStore::find(const QString& section, const QString& entry, QString* value)
{
    reloadIfChanged();
    bool inSection = false;
    for (const QString& line : m_lines) {
        QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = sameName(name, section);
            continue;
        }
        QString key, v;
        if (inSection && splitEntry(line, &key, &v) && sameName(key, entry)) {
            *value = v;
            return true;
        }
    }
    return false;
}

QString CIniProfileStore::ReadString(const QString& section, const QString& entry, const QString& def)
{
    QString value;
    if (!find(section, entry, &value))
        return def.left(maxStringRead);
    return unquote(value).left(maxStringRead);
}

int CIniProfileStore::ParseProfileInt(const QString& text)
{
    QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    quint32 value = 0;
    for (; i < t.size(); ++i) {
        int digit = t[i].isDigit() ? t[i].unicode() - '0'
                    : (base == 16 && QStringLiteral("abcdefABCDEF").contains(t[i])) ? t[i].toLower().unicode() - 'a' + 10
                                                                                     : -1;
        if (digit < 0 || digit >= base)
            break;
        value = value * quint32(base) + quint32(digit);
    }
    // As the system's reader: the value wraps modulo 2^32, "-2147483648" included.
    return int(negative ? 0u - value : value);
}

int CIniProfileStore::ReadInt(const QString& section, const QString& entry, int def)
{
    QString value;
    if (!find(section, entry, &value))
        return def;
    return ParseProfileInt(unquote(value));
}

bool CIniProfileStore::WriteString(const QString& section, const QString& entry, const QString& value)
{
    reloadIfChanged();
    QString line = entry + u'=' + value;
    int sectionLine = -1;
    int insertAt = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name = sectionOf(m_lines[i]);
        if (!name.isNull()) {
            if (sectionLine >= 0)
                break;  // end of our section
            if (sameName(name, section)) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        QString key, v;
        if (splitEntry(m_lines[i], &key, &v)) {
            if (sameName(key, entry)) {
                const QString stored = key + u'=' + value;  // the stored name keeps its case
                // What is held was just read from the disk: the same value needs no rewrite
                // (start-up writes back every recent-file slot).
                if (m_lines[i] == stored)
                    return true;
                m_lines[i] = stored;
                return save();
            }
            insertAt = i + 1;
        }
    }
    if (sectionLine < 0) {
        m_lines << (u'[' + section + u']') << line;
    } else {
        m_lines.insert(insertAt, line);
    }
    return save();
}

bool CIniProfileStore::WriteInt(const QString& section, const QString& entry, int value)
{
    return WriteString(section, entry, QString::number(value));
}

bool CIniProfileStore::save()
{
    QByteArray bytes = (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!ReplaceFileContents(m_path, bytes)) {
        m_loadedSize = -1;  // what we hold is not on disk: read it again next time
        return false;
    }
    QFileInfo info(m_path);
    m_loadedSize = info.size();
    m_loadedTime = info.lastModified();
    return true;
}
