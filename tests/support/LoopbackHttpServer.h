#pragma once
// HTTP servers on 127.0.0.1 for the download tests, honest and hostile: each
// answers every request with the bytes it was given, and then closes the
// connection, holds it open, keeps sending without end, or drips its answer
// a byte at a time.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class LoopbackHttpServer {
public:
    enum class Ending {
        close,    // the answer, then the connection is closed
        holdOpen, // the answer, then nothing more (a transfer that stalls)
        endless,  // the answer, then more of its body for as long as the client reads
        drip,     // the answer a byte at a time, every `dripMs`
    };

    LoopbackHttpServer(QByteArray answer, Ending ending = Ending::close, QByteArray endlessChunk = {}, int dripMs = 200)
        : m_answer(std::move(answer))
        , m_ending(ending)
        , m_chunk(endlessChunk.isEmpty() ? QByteArray(64 * 1024, 'x') : std::move(endlessChunk))
        , m_dripMs(dripMs)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    QString Address(const QString& path = QStringLiteral("/archive/default.kem")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QByteArray LastRequest() const { return m_request; }
    qint64 BytesSent() const { return m_sent; }

    // "HTTP/1.1 200 OK" and the headers given, each line ended, then the blank line.
    static QByteArray Head(const QByteArray& statusLine, const QByteArray& headers = {})
    {
        return statusLine + "\r\n" + headers + "\r\n";
    }
    // An honest answer: the status line, the body's length, the body.
    static QByteArray Answer(const QByteArray& statusLine, const QByteArray& body)
    {
        return Head(statusLine, "Content-Length: " + QByteArray::number(body.size()) + "\r\n") + body;
    }
    // A loopback address where nothing listens: a connection to it is refused.
    static QString RefusingAddress()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/archive/default.kem").arg(port);
    }

private:
    void accept()
    {
        QTcpSocket* socket = m_server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (!m_request.contains("\r\n\r\n") || m_answered)
                return;
            m_answered = true;
            answer(socket);
        });
    }

    void answer(QTcpSocket* socket)
    {
        switch (m_ending) {
        case Ending::close:
            send(socket, m_answer);
            socket->disconnectFromHost();
            break;
        case Ending::holdOpen:
            send(socket, m_answer);
            break;
        case Ending::endless:
            // Written without a flush: bytesWritten is not emitted again for
            // what a slot connected to it writes at once.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
                if (socket->bytesToWrite() < 4 * m_chunk.size())
                    m_sent += socket->write(m_chunk);
            });
            send(socket, m_answer);
            break;
        case Ending::drip: {
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer] {
                if (m_dripped >= m_answer.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                send(socket, m_answer.mid(m_dripped++, 1));
            });
            timer->start(m_dripMs);
            break;
        }
        }
    }

    void send(QTcpSocket* socket, const QByteArray& bytes)
    {
        m_sent += socket->write(bytes);
        socket->flush();
    }

    QTcpServer m_server;
    QByteArray m_answer;
    Ending m_ending;
    QByteArray m_chunk;
    int m_dripMs;
    QByteArray m_request;
    bool m_answered = false;
    qsizetype m_dripped = 0;
    qint64 m_sent = 0;
};
