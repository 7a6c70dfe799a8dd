#pragma once
// One TCP connection through POSIX sockets: a connect with a time-out, plain
// sends, and a readability test that waits no longer than it is told.

#include <QByteArray>
#include <QString>

#include <atomic>

class CCddbSocket {
public:
    CCddbSocket() = default;
    ~CCddbSocket() { Close(); }
    CCddbSocket(const CCddbSocket&) = delete;
    CCddbSocket& operator=(const CCddbSocket&) = delete;

    // Resolves the host (dotted address or name) and connects within
    // timeoutMs; gives up early once *cancel turns true.
    bool Connect(const QString& host, int port, int timeoutMs = 5000, const std::atomic<bool>* cancel = nullptr);
    bool Send(const QByteArray& bytes);
    // After waiting at most timeoutMs for something to arrive: 1 readable,
    // 0 nothing yet, -1 error.
    int WaitReadable(int timeoutMs) const;
    // Bytes received, 0 when the peer closed, -1 on error.
    long Receive(char* buffer, long size);
    void Close();
    bool IsOpen() const { return m_socket != -1; }

private:
    int m_socket = -1;
};
