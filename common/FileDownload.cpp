#include "common/FileDownload.h"

#include "common/ProgressDlg.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr int kMaxErrorLength = 253;
constexpr int kTransferTimeoutMs = 30000;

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
    Download(const QString& localPath, QWidget* owner)
        : m_file(localPath)
    {
        m_file.setDirectWriteFallback(false);
        m_progress.SetText(QStringLiteral("%1 を受信しています").arg(localPath), 0);
        m_progress.SetTitle(QStringLiteral("ダウンロード中"));
        m_progress.SetRange(0, 100);
        m_progress.Create(owner);
    }

    QString Run(const QUrl& url)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            return QStringLiteral("ファイルを作成できません: %1").arg(m_file.errorString());

        QNetworkAccessManager manager;
        manager.setProxyFactory(new SystemProxyFactory);
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = manager.get(request);

        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { store(reply); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
            if (total > 0 && !m_progress.IsCancelled())
                m_progress.SetPos(int(received * 100 / total));
        });
        QObject::connect(&m_progress, &CProgressDlg::cancelRequested, reply, &QNetworkReply::abort);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        store(reply);

        const QString failure = judge(reply);
        reply->deleteLater();
        if (!failure.isEmpty()) {
            m_file.cancelWriting();
            return failure;
        }
        if (!m_file.commit())
            return QStringLiteral("ファイルを保存できません: %1").arg(m_file.errorString());
        return DownloadSucceeded();
    }

private:
    static int statusOf(QNetworkReply* reply)
    {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    void store(QNetworkReply* reply)
    {
        const QByteArray data = reply->readAll();
        // An error page is not the file asked for.
        if (data.isEmpty() || statusOf(reply) != 200)
            return;
        m_received += data.size();
        if (m_file.write(data) != data.size())
            m_writeFailed = true;
    }

    QString judge(QNetworkReply* reply) const
    {
        const int status = statusOf(reply);
        if (m_progress.IsCancelled())
            return QStringLiteral("ダウンロードを中止しました。");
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
        return QString();
    }

    QSaveFile m_file;
    CProgressDlg m_progress;
    qint64 m_received = 0;
    bool m_writeFailed = false;
};

}   // namespace

QString DownloadFile(const QString& address, const QString& localPath, QWidget* owner)
{
    const QUrl url(address);
    QString result;
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result = QStringLiteral("アドレスが正しくありません: %1").arg(address);
    } else {
        Download download(localPath, owner);
        result = download.Run(url);
    }
    return result.left(kMaxErrorLength);
}
