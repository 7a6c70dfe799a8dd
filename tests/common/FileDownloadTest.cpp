/*
 * Downloads from a small local HTTP server and checks both the text DownloadFile returns and what
 * is left on the disk. Success gives a fixed result; a failure gives a text for the user. The rule
 * behind most tests is that the target changes only after a complete and accepted transfer:
 * otherwise an earlier file stays as it was and no temporary file remains. The server can close
 * early, hold the connection, send without end or drip, which covers cancelling, the size limit
 * and the deadline. DownloadFile returns only when the transfer is over, so a timer has to act
 * during it.
 */
#include "common/FileDownload.h"
#include "common/ProgressDlg.h"
#include "support/LoopbackHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The head of an answer, its blank line included: the body follows it.
QByteArray head(const char* statusLine, qint64 contentLength)
{
    QByteArray headers = "Content-Type: application/octet-stream\r\n";
    // A negative length leaves the header out.
    if (contentLength >= 0)
        headers += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    return LoopbackHttpServer::Head(statusLine, headers);
}

// A body whose end only the closed connection tells.
const QByteArray kClosingHead = LoopbackHttpServer::Head("HTTP/1.1 200 OK", "Connection: close\r\n");

QByteArray sampleBody()
{
    // 5000 bytes in steps of 7 run through all 256 byte values, zero and line ends included, so a
    // transfer that treats the body as text is noticed.
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += char(i * 7);
    return body;
}

}   // namespace

TEST(FileDownload, AWholeFileIsWritten)
{
    const QByteArray body = sampleBody();
    LoopbackHttpServer server(head("HTTP/1.1 200 OK", body.size()) + body);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));

    EXPECT_EQ(DownloadFile(server.Address(), path), QStringLiteral("YES"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    // The requested path comes from the server's address and has nothing to do with the local name
    // default.ke2.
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
    // The last case announces 5000 bytes and sends 1200 before the connection ends; both numbers
    // have to appear in the message.
    const Case cases[] = {
        {"not found", head("HTTP/1.1 404 Not Found", 9), "not found", "404"},
        {"server error", head("HTTP/1.1 500 Internal Server Error", 0), "", "500"},
        {"body shorter than announced", head("HTTP/1.1 200 OK", body.size()), body.left(1200), "1200 / 5000"},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.head + c.body);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("default.ke2"));
        const QString result = DownloadFile(server.Address(), path);
        EXPECT_NE(result, QStringLiteral("YES")) << c.name;
        EXPECT_TRUE(result.contains(QLatin1String(c.textContains))) << c.name << ": " << result.toStdString();
        // The text has an upper limit of 253 characters, whatever the cause of the failure.
        EXPECT_LE(result.size(), 253);
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        // Hidden files are listed too, so a leftover temporary file cannot escape the count.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << c.name;
    }
}

TEST(FileDownload, AFailedDownloadKeepsAnEarlierFile)
{
    LoopbackHttpServer server(head("HTTP/1.1 404 Not Found", 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    // The failure must not touch what was there before the download.
    EXPECT_NE(DownloadFile(server.Address(), path), QStringLiteral("YES"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier"));
}

TEST(FileDownload, AnUnreachableAddressGivesItsErrorText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    const QString result = DownloadFile(LoopbackHttpServer::RefusingAddress(), path);
    EXPECT_NE(result, QStringLiteral("YES"));
    EXPECT_FALSE(result.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // Text that is no address has to fail in the same way as a refused connection, and without
    // creating the file.
    EXPECT_NE(DownloadFile(QStringLiteral("not an address"), path), QStringLiteral("YES"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FileDownload, CancelStopsAStalledTransfer)
{
    const QByteArray body = sampleBody();
    // 1000000 bytes are announced, 5000 are sent and the connection stays open, so the transfer
    // neither completes nor breaks off by itself.
    LoopbackHttpServer server(head("HTTP/1.1 200 OK", 1000000) + body, LoopbackHttpServer::Ending::holdOpen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    QWidget owner;
    owner.show();

    bool ownerDisabledMeanwhile = false;
    QTimer presser;
    // Runs inside the event loop of DownloadFile, which has not returned yet. It looks for the
    // visible progress window and presses its cancel button, whose object name is 2.
    QObject::connect(&presser, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<CProgressDlg*>(window);
            if (!progress || !progress->isVisible())
                continue;
            // Has to be noted before the click, because the owner is enabled again once the
            // download ends.
            ownerDisabledMeanwhile = !owner.isEnabled();
            EXPECT_EQ(progress->windowTitle(), QStringLiteral("ダウンロード中"));
            QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
            presser.stop();
        }
    });
    // The timer repeats because the progress window may not be visible at the first ticks; it is
    // stopped after the click.
    presser.start(50);

    const QString result = DownloadFile(server.Address(), path, &owner);
    EXPECT_EQ(result, QStringLiteral("ダウンロードを中止しました。"));
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

namespace {

// An earlier download in place, as the update leaves one behind.
QString EarlierFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("default.ke2"));
    // Closed when the function returns, so the bytes are on the disk before a caller starts the
    // download.
    QFile old(path);
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    return path;
}

QByteArray Contents(const QString& path)
{
    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike
    // here.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the earlier file is in the folder: no temporary file is left.
void ExpectOnlyTheEarlierFile(const QTemporaryDir& dir, const QString& path)
{
    EXPECT_EQ(Contents(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("default.ke2")});
}

}   // namespace

// Bodies the transfer cannot tell from whole ones, or that are broken in
// transit: none replaces the earlier file. A body that ends with the
// connection (no length, no chunks) is whole as far as HTTP goes; the
// caller's check on its contents tells a cut-short one.
TEST(FileDownloadDamaged, BodiesThatAreNotWholeLeaveTheEarlierFile)
{
    const QByteArray whole = sampleBody();
    CDownloadCheck check;
    // The check is given the path of the received file and runs while the earlier file is still in
    // place; only when it returns true is that one replaced.
    check.accept = [&](const QString& received) { return Contents(received) == whole; };
    const QByteArray chunked = LoopbackHttpServer::Head("HTTP/1.1 200 OK", "Transfer-Encoding: chunked\r\n");
    // Chunk sizes are hexadecimal: "zz" is no number, "1000" promises 4096 bytes where 100 follow,
    // and "64" is right for its 100 bytes but the closing chunk of size 0 is missing. The first
    // case sends 3000 of the 5000 bytes and looks complete to HTTP. The empty body matches its
    // announced length and must fail all the same.
    struct Case {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"cut short without a length", kClosingHead + whole.left(3000)},
        {"malformed chunk size", chunked + "zz\r\n" + whole.left(100) + "\r\n0\r\n\r\n"},
        {"chunk longer than sent", chunked + "1000\r\n" + whole.left(100)},
        {"no last chunk", chunked + "64\r\n" + whole.left(100) + "\r\n"},
        {"empty body", head("HTTP/1.1 200 OK", 0)},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.answer);
        QTemporaryDir dir;
        const QString path = EarlierFile(dir);
        const QString result = DownloadFile(server.Address(), path, nullptr, check);
        EXPECT_NE(result, DownloadSucceeded()) << c.name;
        EXPECT_FALSE(result.isEmpty()) << c.name;
        ExpectOnlyTheEarlierFile(dir, path);
    }
    // The same check takes the whole body.
    LoopbackHttpServer server(kClosingHead + whole);
    QTemporaryDir dir;
    const QString path = EarlierFile(dir);
    EXPECT_EQ(DownloadFile(server.Address(), path, nullptr, check), DownloadSucceeded());
    EXPECT_EQ(Contents(path), whole);
}

TEST(FileDownloadDamaged, TheCallersCheckRefusesAWholeBodyOfTheWrongKind)
{
    // 14 is the exact length of the page with its line end, so the transfer itself succeeds and
    // only the check can refuse it.
    LoopbackHttpServer server(head("HTTP/1.1 200 OK", 14) + "<html></html>\n");
    QTemporaryDir dir;
    const QString path = EarlierFile(dir);
    CDownloadCheck check;
    check.accept = [](const QString& received) { return Contents(received).startsWith("NOLU"); };
    // This text becomes the result of DownloadFile when the check says no.
    check.refusedText = QStringLiteral("用紙セットではありません");
    EXPECT_EQ(DownloadFile(server.Address(), path, nullptr, check), QStringLiteral("用紙セットではありません"));
    ExpectOnlyTheEarlierFile(dir, path);
}

// A server that never stops sending: the transfer stops at the limit, with
// no more than the limit on the disk and little in memory.
TEST(FileDownloadDamaged, AnEndlessBodyStopsAtTheLimit)
{
    LoopbackHttpServer server(kClosingHead, LoopbackHttpServer::Ending::endless);
    QTemporaryDir dir;
    const QString path = EarlierFile(dir);
    CDownloadCheck check;
    // 4 MiB, or 4194304 bytes.
    check.maxBytes = 4 * 1024 * 1024;
    const QString result = DownloadFile(server.Address(), path, nullptr, check);
    EXPECT_TRUE(result.contains(QStringLiteral("大きすぎ"))) << result.toStdString();
    // More than the limit was sent, so the transfer really ran up to it and did not end early for
    // another reason.
    EXPECT_GT(server.BytesSent(), check.maxBytes);
    ExpectOnlyTheEarlierFile(dir, path);
}

// A server that drips its answer a byte at a time never lets the transfer's
// idle timer run out; the deadline of the whole exchange ends it.
TEST(FileDownloadDamaged, ADrippingServerIsGivenUpAtTheDeadline)
{
    LoopbackHttpServer server(head("HTTP/1.1 200 OK", 5000) + sampleBody(), LoopbackHttpServer::Ending::drip,
                              {}, 50);
    QTemporaryDir dir;
    const QString path = EarlierFile(dir);
    CDownloadCheck check;
    // A short deadline keeps the test quick; the answer takes longer than this to arrive.
    check.deadlineMs = 1500;
    QElapsedTimer clock;
    clock.start();
    const QString result = DownloadFile(server.Address(), path, nullptr, check);
    // A generous bound for slow machines. The text below tells that the deadline ended the
    // transfer and not some other failure.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(result, QStringLiteral("ダウンロードが時間内に終わりませんでした。"));
    ExpectOnlyTheEarlierFile(dir, path);
}
