/*
 * Builds the text of a desktop entry and writes it as an executable launcher. Each argument is
 * first quoted for the Exec line, then the joined line is escaped as a string value, in that
 * order, because a reader undoes the two layers the other way round.
 */
#include "installer/DesktopShortcut.h"

#include "installer/InstallerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DesktopShortcut {

// For example, a$5% becomes "a\$5%%", quotes included.
QString QuoteExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        // A lone percent would be read as a field code.
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

// Doubles the backslashes that quoting added, so one backslash in a path ends up as four in the
// file.
QString EscapeValue(const QString& value)
{
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QStringLiteral("\\\\"); break;
        case '\n': escaped += QStringLiteral("\\n"); break;
        case '\r': escaped += QStringLiteral("\\r"); break;
        case '\t': escaped += QStringLiteral("\\t"); break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

QByteArray EntryText(const QString& target, const QStringList& arguments)
{
    // The program itself is quoted like its arguments, so a path with spaces stays one word.
    QStringList exec{QuoteExecArgument(target)};
    for (const QString& argument : arguments)
        exec << QuoteExecArgument(argument);
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n"
                                  "Name=nolu\n")
                   + QStringLiteral("Exec=") + EscapeValue(exec.join(u' ')) + u'\n'
                   + QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

bool CreateShortcut(const QString& target, const QString& shortcutPath, const QStringList& arguments)
{
    if (!QDir().mkpath(QFileInfo(shortcutPath).absolutePath()))
        return false;
    if (!InstallerFiles::WriteFileSafely(shortcutPath, EntryText(target, arguments)))
        return false;
    // Set after the write, since the file must exist first. If this fails the result is false
    // although the entry is already in place.
    return QFile::setPermissions(shortcutPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadGroup | QFile::ExeGroup
                                                   | QFile::ReadOther | QFile::ExeOther);
}

} // namespace DesktopShortcut
