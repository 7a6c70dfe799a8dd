#include "platform/RegistryProfileStore.h"

#include "platform/RegularFile.h"
#include "platform/ReplaceFile.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Far more than any setting holds; a larger file is no value of ours.
constexpr qint64 kMaxValueBytes = 1024 * 1024;

const char* kindName(bool integer)
{
    return integer ? "REG_DWORD" : "REG_SZ";
}

// Value files are named after the entry; the few characters a file name
// cannot hold are percent-encoded, and a leading dot is kept from hiding it.
QString valueFileName(const QString& entry)
{
    QString out;
    for (int i = 0; i < entry.size(); ++i) {
        QChar c = entry[i];
        if (c == u'/' || c == u'%' || c == QChar(0) || (i == 0 && c == u'.'))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

// The existing child of `dir` whose name equals `name` without regard to case.
QString findChild(const QString& dir, const QString& name, QDir::Filters filter)
{
    const QStringList children = QDir(dir).entryList(filter | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& child : children)
        if (child.compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return {};
}

}  // namespace

CRegistryProfileStore::CRegistryProfileStore(const QString& root, const QString& keyPath)
    : m_root(root), m_keyPath(keyPath)
{
}

QString CRegistryProfileStore::DefaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString CRegistryProfileStore::OpenKey(const QString& keyPath)
{
    QString dir = m_root;
    const QStringList parts = keyPath.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString existing = findChild(dir, valueFileName(part), QDir::Dirs);
        QString name = existing.isEmpty() ? valueFileName(part) : existing;
        QString next = dir + u'/' + name;
        if (existing.isEmpty() && !QDir().mkpath(next))
            return {};
        dir = next;
    }
    return dir;
}

bool CRegistryProfileStore::DeleteKey(const QString& keyPath)
{
    QString dir = m_root;
    const QStringList parts = keyPath.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString existing = findChild(dir, valueFileName(part), QDir::Dirs);
        if (existing.isEmpty())
            return true;
        dir += u'/' + existing;
    }
    return QDir(dir).removeRecursively();
}

bool CRegistryProfileStore::readValue(const QString& section, const QString& entry, Kind kind, QString* text)
{
    QString key = OpenKey(m_keyPath + u'/' + section);
    if (key.isEmpty())
        return false;
    QString name = findChild(key, valueFileName(entry), QDir::Files);
    if (name.isEmpty())
        return false;
    // A value is a small regular file; anything else in its place gives the default.
    QByteArray bytes;
    if (!ReadRegularFile(key + u'/' + name, kMaxValueBytes, bytes))
        return false;
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (bytes.left(lineEnd).trimmed() != kindName(kind == Kind::integer))
        return false;
    *text = lineEnd < 0 ? QString() : QString::fromUtf8(bytes.mid(lineEnd + 1));
    return true;
}

bool CRegistryProfileStore::writeValue(const QString& section, const QString& entry, Kind kind, const QString& text)
{
    QString key = OpenKey(m_keyPath + u'/' + section);
    if (key.isEmpty())
        return false;
    QString name = findChild(key, valueFileName(entry), QDir::Files);
    QByteArray bytes = QByteArray(kindName(kind == Kind::integer)) + '\n' + text.toUtf8();
    return ReplaceFileContents(key + u'/' + (name.isEmpty() ? valueFileName(entry) : name), bytes);
}

QString CRegistryProfileStore::ReadString(const QString& section, const QString& entry, const QString& def)
{
    QString text;
    return readValue(section, entry, Kind::text, &text) ? text : def;
}

int CRegistryProfileStore::ReadInt(const QString& section, const QString& entry, int def)
{
    QString text;
    if (!readValue(section, entry, Kind::integer, &text))
        return def;
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    return ok ? value : def;
}

bool CRegistryProfileStore::WriteString(const QString& section, const QString& entry, const QString& value)
{
    return writeValue(section, entry, Kind::text, value);
}

bool CRegistryProfileStore::WriteInt(const QString& section, const QString& entry, int value)
{
    return writeValue(section, entry, Kind::integer, QString::number(value));
}
