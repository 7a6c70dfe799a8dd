#pragma once
// Shortcuts to nolu as desktop-entry files: one on the desktop and one in the
// applications menu. The program is started with its path and arguments as
// written here, with no working folder, description or icon.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DesktopShortcut {

// The shortcut's file name in either folder.
inline constexpr const char* kFileName = "nolu.desktop";

// One argument of an Exec line, always quoted, with the characters that are
// special inside quotes and the field-code percent escaped.
QString QuoteExecArgument(const QString& argument);

// A string value of a desktop entry with its backslashes and line breaks
// escaped, as a reader unescapes it before splitting the Exec line.
QString EscapeValue(const QString& value);

// The whole desktop-entry file that starts `target` with `arguments`.
QByteArray EntryText(const QString& target, const QStringList& arguments);

// Writes the entry to `shortcutPath` (its folder made when missing) and marks
// it executable, as desktops require of a launcher they trust; true on success.
bool CreateShortcut(const QString& target, const QString& shortcutPath, const QStringList& arguments = {});

} // namespace DesktopShortcut
