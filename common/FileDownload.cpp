#include "common/FileDownload.h"

#include "common/ProgressDlg.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int kMaxErrorLength = 253;
// A transfer that stalls this long is given up.
constexpr int kTransferTimeoutMs = 30000;
// The reply holds at most this much before the data is written out, so that
// a fast server cannot fill the memory faster than the disk takes it.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// The system's proxy settings, except for this machine itself, which a proxy
// could not reach anyway.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

class Download {
public:
    Download(const QString& localPath, const CDownloadCheck& check, QWidget* owner)
        : m_localPath(localPath)
        , m_check(check)
        , m_file(QFileInfo(localPath).absoluteFilePath() + QStringLiteral(".XXXXXX"))
    {
        m_progress.SetText(QStringLiteral("%1 を受信しています").arg(localPath), 0);
        m_progress.SetTitle(QStringLiteral("ダウンロード中"));
        m_progress.SetRange(0, 100);
        m_progress.Create(owner);
    }

    QString Run(const QUrl& url)
    {
        if (!m_file.open())
            return QStringLiteral("ファイルを作成できません: %1").arg(m_file.errorString());

        QNetworkAccessManager manager;
        manager.setProxyFactory(new SystemProxyFactory);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = manager.get(request);
        reply->setReadBufferSize(kReadBufferBytes);

        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
            m_timedOut = true;
            reply->abort();
        });
        deadline.start(m_check.deadlineMs);
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { store(reply); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
            if (total > 0 && !m_progress.IsCancelled())
                m_progress.SetPos(int(received * 100 / total));
        });
        QObject::connect(&m_progress, &CProgressDlg::cancelRequested, reply, &QNetworkReply::abort);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        deadline.stop();
        store(reply);

        QString failure = judge(reply);
        reply->deleteLater();
        if (failure.isEmpty() && !m_file.flush())
            failure = QStringLiteral("ファイルに書き込めません: %1").arg(m_file.errorString());
        if (failure.isEmpty() && m_check.accept && !m_check.accept(m_file.fileName()))
            failure = m_check.refusedText;
        if (!failure.isEmpty())
            return failure;  // the temporary file goes with m_file
        return replaceTarget();
    }

private:
    static int statusOf(QNetworkReply* reply)
    {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    void store(QNetworkReply* reply)
    {
        // An error page is not the file asked for, and nothing is kept past the limit.
        if (statusOf(reply) != 200 || m_tooLarge) {
            reply->readAll();
            return;
        }
        while (reply->bytesAvailable() > 0) {
            const QByteArray data = reply->read(kReadBufferBytes);
            if (data.isEmpty())
                break;
            m_received += data.size();
            if (m_received > m_check.maxBytes) {
                m_tooLarge = true;
                reply->abort();
                return;
            }
            if (m_file.write(data) != data.size())
                m_writeFailed = true;
        }
    }

    QString judge(QNetworkReply* reply) const
    {
        const int status = statusOf(reply);
        if (m_progress.IsCancelled())
            return QStringLiteral("ダウンロードを中止しました。");
        if (m_tooLarge)
            return QStringLiteral("ファイルが大きすぎます (%1 バイトを超えました)").arg(m_check.maxBytes);
        if (m_timedOut)
            return QStringLiteral("ダウンロードが時間内に終わりませんでした。");
        if (m_writeFailed)
            return QStringLiteral("ファイルに書き込めません: %1").arg(m_file.errorString());
        if (status != 0 && status != 200) {
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            return QStringLiteral("サーバーがファイルを返しませんでした (HTTP %1 %2)").arg(status).arg(reason).trimmed();
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (status == 200 && length.isValid() && length.toLongLong() != m_received)
            return QStringLiteral("ファイルを最後まで受け取れませんでした (%1 / %2 バイト)")
                .arg(m_received)
                .arg(length.toLongLong());
        if (reply->error() != QNetworkReply::NoError)
            return reply->errorString();
        if (status != 200)
            return QStringLiteral("サーバーから応答がありません。");
        if (m_received == 0)
            return QStringLiteral("サーバーが空のファイルを返しました。");
        return QString();
    }

    // The received file takes the target's place in one step.
    QString replaceTarget()
    {
        m_file.close();
        if (std::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_localPath).constData()) != 0)
            return QStringLiteral("ファイルを保存できません: %1").arg(m_localPath);
        m_file.setAutoRemove(false);
        return DownloadSucceeded();
    }

    QString m_localPath;
    CDownloadCheck m_check;
    QTemporaryFile m_file;
    CProgressDlg m_progress;
    qint64 m_received = 0;
    bool m_writeFailed = false;
    bool m_tooLarge = false;
    bool m_timedOut = false;
};

}   // namespace

QString DownloadFile(const QString& address, const QString& localPath, QWidget* owner, const CDownloadCheck& check)
{
    const QUrl url(address);
    QString result;
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result = QStringLiteral("アドレスが正しくありません: %1").arg(address);
    } else {
        Download download(localPath, check, owner);
        result = download.Run(url);
    }
    return result.left(kMaxErrorLength);
}
