#include "document/CddbDlgs.h"

#include "common/ProgressDlg.h"
#include "document/CddbClient.h"
#include "platform/UserPrompt.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <thread>

CCddbCandidateDlg::CCddbCandidateDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("301"));
    setWindowTitle(QStringLiteral("複数の候補が見つかりました"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1314"));
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &CCddbCandidateDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CCddbCandidateDlg::OnOK);
}

int CCddbCandidateDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CCddbCandidateDlg::OnInitDialog()
{
    m_list->clear();
    m_list->addItems(m_candidates);
    if (!m_candidates.isEmpty())
        m_list->setCurrentRow(0);
}

void CCddbCandidateDlg::OnOK()
{
    m_nSelected = m_list->currentRow();
    accept();
}

CCddbChoiceDlg::CCddbChoiceDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("300"));
    setWindowTitle(QStringLiteral("CDDB"));
    auto* layout = new QVBoxLayout(this);
    auto* tracks = new QPushButton(QStringLiteral("曲リストを取得"), this);
    tracks->setObjectName(QStringLiteral("1311"));
    tracks->setDefault(true);
    auto* album = new QPushButton(QStringLiteral("アルバム名を取得"), this);
    album->setObjectName(QStringLiteral("1312"));
    layout->addWidget(tracks);
    layout->addWidget(album);
    connect(tracks, &QPushButton::clicked, this, &CCddbChoiceDlg::OnTrackList);
    connect(album, &QPushButton::clicked, this, &CCddbChoiceDlg::OnAlbumName);
}

namespace {

constexpr int kProgressTickMs = 100;

// Runs the work on a thread of its own while a progress dialog with
// キャンセル keeps the windows painting and answering; キャンセル asks the
// client to stop, which it does at its next step. False when cancelled.
bool RunWithProgress(CCddbClient& client, const QString& message, int steps, const std::function<void()>& work,
                     QWidget* parent)
{
    CProgressDlg dialog;
    dialog.SetText(message, 0);
    dialog.SetTitle(QStringLiteral("CDDB"));
    dialog.SetRange(0, steps);
    // Above the modal dialog that asked for the fetch, so that キャンセル answers.
    dialog.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&dialog, &CProgressDlg::cancelRequested, &loop, [&client] { client.RequestCancel(); });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] { dialog.SetPos(std::min(client.Progress(), steps)); });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dialog.Create(parent);
    tick.start(kProgressTickMs);
    if (!done)
        loop.exec();
    worker.join();
    tick.stop();
    dialog.Close();
    return !client.IsCancelled();
}

// A read that brought nothing back: no title, no tracks.
bool IsEmptyEntry(const CCddbEntry& entry)
{
    return entry.m_trackTitles.isEmpty() && entry.m_strTitle.isEmpty() && entry.m_strArtist.isEmpty();
}

} // namespace

namespace CddbFetch {

Runners& CurrentRunners()
{
    static Runners runners;
    return runners;
}

bool FetchInto(QString& text, QWidget* parent)
{
    CCddbClient client;
    return FetchInto(client, text, parent);
}

QString NoEntryMessage()
{
    return QStringLiteral("CDDBサーバーから曲の情報を受け取れませんでした。");
}

bool FetchInto(CCddbClient& client, QString& text, QWidget* parent)
{
    CCddbClient::SearchResult found = CCddbClient::SearchResult::failed;
    if (!RunWithProgress(client, QStringLiteral("CDDBサーバーに問い合わせています..."), CCddbClient::kSearchSteps,
                         [&] { found = client.FindMatches(); }, parent))
        return false;
    CCddbClient::ShowSearchMessage(found);
    if (!client.HasMatch())
        return false;
    int chosen = 0;
    if (client.HasMultipleMatches()) {
        CCddbCandidateDlg candidates(parent);
        client.GetMatchList(candidates.m_candidates);
        const auto& run = CurrentRunners().candidate;
        const int result = run ? run(candidates) : candidates.exec();
        // Cancel, or OK with no line chosen, reads nothing.
        if (result != QDialog::Accepted || candidates.m_nSelected < 0)
            return false;
        chosen = candidates.m_nSelected;
    }
    CCddbEntry entry;
    if (!RunWithProgress(client, QStringLiteral("曲の情報を受け取っています..."), 1,
                         [&] { entry = client.ReadEntry(chosen); }, parent))
        return false;
    // Without an answer the user's text stays as it is.
    if (IsEmptyEntry(entry)) {
        UserPrompt::MessageBox(NoEntryMessage(), MB_OK);
        return false;
    }
    CCddbChoiceDlg choice(parent);
    const auto& run = CurrentRunners().choice;
    const int result = run ? run(choice) : choice.exec();
    if (result == CCddbChoiceDlg::TrackList) {
        text.clear();
        for (const QString& title : entry.m_trackTitles)
            text += title + QStringLiteral("\r\n");
        return true;
    }
    if (result == CCddbChoiceDlg::AlbumName) {
        text = entry.m_strTitle;
        return true;
    }
    return false;
}

} // namespace CddbFetch
