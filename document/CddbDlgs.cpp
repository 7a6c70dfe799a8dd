#include "document/CddbDlgs.h"

#include "document/CddbClient.h"
#include "document/WaitCursor.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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

bool FetchInto(CCddbClient& client, QString& text, QWidget* parent)
{
    {
        CWaitCursor wait;
        client.Search();
    }
    if (!client.HasMatch())
        return false;
    int chosen = 0;
    if (client.HasMultipleMatches()) {
        CCddbCandidateDlg candidates(parent);
        client.GetMatchList(candidates.m_candidates);
        const auto& run = CurrentRunners().candidate;
        const int result = run ? run(candidates) : candidates.exec();
        // OK with no line selected reads the first match, as Cancel does.
        if (result == QDialog::Accepted && candidates.m_nSelected >= 0)
            chosen = candidates.m_nSelected;
    }
    const CCddbEntry entry = client.ReadEntry(chosen);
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
