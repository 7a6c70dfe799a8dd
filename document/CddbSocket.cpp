#include "document/CddbSocket.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A cancelled connect is noticed within this many milliseconds.
constexpr int kCancelSliceMs = 50;

bool WaitConnected(int socket, int timeoutMs, const std::atomic<bool>* cancel)
{
    pollfd fd{socket, POLLOUT, 0};
    int rc = 0;
    for (int waited = 0; rc == 0 && waited < timeoutMs; waited += kCancelSliceMs) {
        if (cancel && *cancel)
            return false;
        rc = poll(&fd, 1, std::min(kCancelSliceMs, timeoutMs - waited));
        if (rc < 0 && errno == EINTR)
            rc = 0;
    }
    if (rc != 1)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

int ConnectOne(const addrinfo* address, int timeoutMs, const std::atomic<bool>* cancel)
{
    const int s = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
    if (s == -1)
        return -1;
    const int flags = fcntl(s, F_GETFL, 0);
    fcntl(s, F_SETFL, flags | O_NONBLOCK);
    const int rc = connect(s, address->ai_addr, address->ai_addrlen);
    if (rc == 0 || (errno == EINPROGRESS && WaitConnected(s, timeoutMs, cancel))) {
        fcntl(s, F_SETFL, flags);
        return s;
    }
    close(s);
    return -1;
}

} // namespace

bool CCddbSocket::Connect(const QString& host, int port, int timeoutMs, const std::atomic<bool>* cancel)
{
    Close();
    if (host.isEmpty() || port <= 0 || port > 65535)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    if (getaddrinfo(name.constData(), service.constData(), &hints, &found) != 0)
        return false;
    for (addrinfo* address = found; address && m_socket == -1; address = address->ai_next)
        m_socket = ConnectOne(address, timeoutMs, cancel);
    freeaddrinfo(found);
    return m_socket != -1;
}

bool CCddbSocket::Send(const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (m_socket != -1 && sent < bytes.size()) {
        const ssize_t n = send(m_socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return m_socket != -1;
}

int CCddbSocket::WaitReadable(int timeoutMs) const
{
    if (m_socket == -1)
        return -1;
    pollfd fd{m_socket, POLLIN, 0};
    const int rc = poll(&fd, 1, std::max(timeoutMs, 0));
    if (rc < 0)
        return errno == EINTR ? 0 : -1;
    if (rc == 0)
        return 0;
    return (fd.revents & (POLLIN | POLLHUP)) ? 1 : -1;
}

long CCddbSocket::Receive(char* buffer, long size)
{
    if (m_socket == -1 || size <= 0)
        return -1;
    ssize_t n;
    do
        n = recv(m_socket, buffer, size_t(size), 0);
    while (n < 0 && errno == EINTR);
    return long(n);
}

void CCddbSocket::Close()
{
    if (m_socket != -1)
        close(m_socket);
    m_socket = -1;
}
