#include "common/FileDownload.h"
#include "common/ProgressDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A one-answer HTTP server on 127.0.0.1: it replies to every request with the
// head and body it was given, then closes the connection unless told to hold
// it open (a transfer that stalls until the client gives up).
class TinyHttpServer {
public:
    TinyHttpServer(QByteArray head, QByteArray body, bool holdOpen = false)
        : m_head(std::move(head)), m_body(std::move(body)), m_holdOpen(holdOpen)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    QString Address(const QString& path = QStringLiteral("/archive/default.kem")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QByteArray LastRequest() const { return m_request; }

private:
    void accept()
    {
        QTcpSocket* socket = m_server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (!m_request.contains("\r\n\r\n") || m_answered)
                return;
            m_answered = true;
            socket->write(m_head + "\r\n" + m_body);
            socket->flush();
            if (!m_holdOpen)
                socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_body;
    bool m_holdOpen;
    QByteArray m_request;
    bool m_answered = false;
};

QByteArray head(const char* statusLine, qint64 contentLength)
{
    QByteArray text = QByteArray(statusLine) + "\r\nContent-Type: application/octet-stream\r\n";
    if (contentLength >= 0)
        text += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    return text;
}

QByteArray sampleBody()
{
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += char(i * 7);
    return body;
}

}   // namespace

TEST(FileDownload, AWholeFileIsWritten)
{
    const QByteArray body = sampleBody();
    TinyHttpServer server(head("HTTP/1.1 200 OK", body.size()), body);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));

    EXPECT_EQ(DownloadFile(server.Address(), path), QStringLiteral("YES"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    EXPECT_TRUE(server.LastRequest().startsWith("GET /archive/default.kem HTTP/1.1\r\n"));
}

TEST(FileDownload, FailuresLeaveNoFileBehind)
{
    const QByteArray body = sampleBody();
    struct Case {
        const char* name;
        QByteArray head;
        QByteArray body;
        const char* textContains;
    };
    const Case cases[] = {
        {"not found", head("HTTP/1.1 404 Not Found", 9), "not found", "404"},
        {"server error", head("HTTP/1.1 500 Internal Server Error", 0), "", "500"},
        {"body shorter than announced", head("HTTP/1.1 200 OK", body.size()), body.left(1200), "1200 / 5000"},
    };
    for (const Case& c : cases) {
        TinyHttpServer server(c.head, c.body);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("default.ke2"));
        const QString result = DownloadFile(server.Address(), path);
        EXPECT_NE(result, QStringLiteral("YES")) << c.name;
        EXPECT_TRUE(result.contains(QLatin1String(c.textContains))) << c.name << ": " << result.toStdString();
        EXPECT_LE(result.size(), 253);
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << c.name;
    }
}

TEST(FileDownload, AFailedDownloadKeepsAnEarlierFile)
{
    TinyHttpServer server(head("HTTP/1.1 404 Not Found", 0), "");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    EXPECT_NE(DownloadFile(server.Address(), path), QStringLiteral("YES"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier"));
}

TEST(FileDownload, AnUnreachableAddressGivesItsErrorText)
{
    // A port that was just free: nothing listens there.
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    const QString result = DownloadFile(QStringLiteral("http://127.0.0.1:%1/x.kem").arg(port), path);
    EXPECT_NE(result, QStringLiteral("YES"));
    EXPECT_FALSE(result.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    EXPECT_NE(DownloadFile(QStringLiteral("not an address"), path), QStringLiteral("YES"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FileDownload, CancelStopsAStalledTransfer)
{
    const QByteArray body = sampleBody();
    TinyHttpServer server(head("HTTP/1.1 200 OK", 1000000), body, /*holdOpen=*/true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    QWidget owner;
    owner.show();

    bool ownerDisabledMeanwhile = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<CProgressDlg*>(window);
            if (!progress || !progress->isVisible())
                continue;
            ownerDisabledMeanwhile = !owner.isEnabled();
            EXPECT_EQ(progress->windowTitle(), QStringLiteral("ダウンロード中"));
            QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
            presser.stop();
        }
    });
    presser.start(50);

    const QString result = DownloadFile(server.Address(), path, &owner);
    EXPECT_EQ(result, QStringLiteral("ダウンロードを中止しました。"));
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}
