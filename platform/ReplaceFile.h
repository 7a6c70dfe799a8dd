#pragma once
// Writes a small file whole: the bytes go to a file beside it that is then
// renamed over it, so a reader sees the old contents or the new, never half.
// Not synced to the disk: the settings write dozens of such files in a row.

#include <QByteArray>
#include <QString>

bool ReplaceFileContents(const QString& path, const QByteArray& bytes);
