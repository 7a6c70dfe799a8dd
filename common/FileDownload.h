#pragma once
// Fetching one file from the web (the paper-set update) into a local file,
// with a progress dialog whose キャンセル stops the transfer.
//
// The file appears only when the whole body arrived: the data goes into a
// temporary file beside the target, which is renamed over it at the end. A
// failed or cancelled download leaves the target as it was (and creates
// nothing when there was none).

#include <QString>

class QWidget;

// "YES" when the whole file was fetched and written; otherwise the text of
// the failure (at most 253 characters). `owner` is the window the progress
// dialog keeps disabled meanwhile; it may be null.
QString DownloadFile(const QString& address, const QString& localPath, QWidget* owner = nullptr);

// The text DownloadFile returns on success.
inline QString DownloadSucceeded() { return QStringLiteral("YES"); }
