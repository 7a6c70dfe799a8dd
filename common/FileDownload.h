#pragma once
// Fetching one file from the web (the paper-set update) into a local file,
// with a progress dialog whose キャンセル stops the transfer.
//
// The file appears only when the whole body arrived and is what was asked
// for: the data streams into a temporary file beside the target, which is
// renamed over it at the end. A body that is cut short, malformed, larger
// than allowed, too slow in coming or refused by the caller's check leaves
// the target as it was (and creates nothing when there was none).

#include <QString>

#include <functional>

class QWidget;

// What a download must be to take the local file's place.
struct CDownloadCheck {
    // A longer body stops the transfer as a failure.
    qint64 maxBytes = 64 * 1024 * 1024;
    // The whole exchange gives up after this long, however the bytes come.
    int deadlineMs = 10 * 60 * 1000;
    // Given the received body as a file (whole, as far as the transfer can
    // tell): true when it is the file asked for. None takes any body.
    std::function<bool(const QString& receivedPath)> accept;
    // The failure text when `accept` refuses the body.
    QString refusedText = QStringLiteral("受け取ったファイルは求めたファイルではありません。");
};

// "YES" when the whole file was fetched and written; otherwise the text of
// the failure (at most 253 characters). `owner` is the window the progress
// dialog keeps disabled meanwhile; it may be null.
QString DownloadFile(const QString& address, const QString& localPath, QWidget* owner = nullptr,
                     const CDownloadCheck& check = {});

// The text DownloadFile returns on success.
inline QString DownloadSucceeded() { return QStringLiteral("YES"); }
