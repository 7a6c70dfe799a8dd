#pragma once
// Opening the files the program reads: only regular files. A path taken from
// a document, a setting or the command line may name a device that never
// ends (/dev/zero) or a pipe that blocks until someone writes to it; neither
// is ever opened for reading, not even for a moment.

#include <QByteArray>
#include <QFile>
#include <QString>

// Opens `file` (named `path`) read-only when `path` names a regular file, or
// a link to one; the kind is found without waiting on a pipe, and what is
// opened is checked to be the file that was looked at. False, with `file`
// closed, otherwise.
bool OpenRegularFile(QFile& file, const QString& path);

// True when `path` names a regular file that can be opened for reading.
bool IsReadableRegularFile(const QString& path);

// The whole file into `bytes`, when it is a regular file of at most
// `maxBytes` bytes (a reader's limit: what its format can hold). False, with
// `bytes` empty, when it is not, is larger, or cannot be read.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes);
