#pragma once
// An HTTP server on 127.0.0.1 that answers every request with one status
// line and body, for the download tests. It runs in the test's own event
// loop (the download waits in a local loop, which serves it too) and keeps
// what the last client sent.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

class OneFileHttpServer {
public:
    OneFileHttpServer(QByteArray status, QByteArray body) : m_status(std::move(status)), m_body(std::move(body))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            m_request.clear();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                m_request += socket->readAll();
                if (!m_request.contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->write(m_status + "\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                socket->flush();
                socket->disconnectFromHost();
            });
        });
    }

    // The address of the paper set on this server.
    QString Address() const
    {
        return QStringLiteral("http://127.0.0.1:%1/archive/default.kem").arg(m_server.serverPort());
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

    QByteArray m_request;

private:
    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_body;
};
