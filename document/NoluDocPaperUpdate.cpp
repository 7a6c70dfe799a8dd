// The paper-update commands: merging a newer paper-information file chosen
// by the user or downloaded, then saving the refreshed set.

#include "document/NoluDoc.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "document/WaitCursor.h"
#include "paper/PaperSet.h"
#include "paper/PaperUpdate.h"
#include "platform/UserPrompt.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum : int {
    cmdPaperDataUpdate = 32953,
    cmdPaperAutoUpdate = 32955,
};

const QString kNolu = QStringLiteral("Nolu");

QString PaperFilePath()
{
    return CProfileHelper::GetProfileString(kNolu, QStringLiteral("DefaultKem"), GetAppFilePath(QStringLiteral("default.kem")));
}

}  // namespace

bool CNoluDoc::HandlesPaperUpdateCommand(int id)
{
    return id == cmdPaperDataUpdate || id == cmdPaperAutoUpdate;
}

void CNoluDoc::ExecutePaperUpdateCommand(int id)
{
    if (id == cmdPaperDataUpdate)
        OnPaperDataUpdate();
    else if (id == cmdPaperAutoUpdate)
        OnPaperAutoUpdate();
}

void CNoluDoc::OnPaperDataUpdate()
{
    UserPrompt::MessageBox(QStringLiteral("次に表示されるウインドウで、新しい用紙ファイルを選択してください。"));
    const QString folder = CProfileHelper::GetProfileString(kNolu, QStringLiteral("PaperUpdate"));
    const QString path = UserPrompt::GetOpenFileName(QString(), folder, QStringLiteral("KEMファイル(*.kem)|*.kem||"));
    if (path.isEmpty())
        return;
    CProfileHelper::WriteProfileString(kNolu, QStringLiteral("PaperUpdate"), QFileInfo(path).absolutePath());
    MergePaperUpdateFile(path);
}

void CNoluDoc::OnPaperAutoUpdate()
{
    if (UserPrompt::MessageBox(QStringLiteral("インターネットに接続して、最新の用紙セットをダウンロードしますか?"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString downloaded = PaperUpdate::DownloadedSetPath();
    QString failure;
    {
        CWaitCursor waiting;
        failure = PaperUpdate::DownloadNewestSet();
    }
    // The user asked for the download: a failure is said, never passed over.
    if (!failure.isEmpty())
        UserPrompt::MessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
    // An older download left behind is merged too; either way the file goes.
    if (!QFile::exists(downloaded))
        return;
    MergePaperUpdateFile(downloaded);
    QFile::remove(downloaded);
}

bool CNoluDoc::MergePaperUpdateFile(const QString& path)
{
    bool merged = false;
    {
        CWaitCursor waiting;
        merged = PaperUpdate::MergeAndOfferDifference(*m_pPaperSet, path);
    }
    if (!merged)
        return false;
    // The offered marks are saved too, so no paper is offered twice.
    OpenOrSavePaperFile(PaperFilePath(), QStringLiteral("s"));
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->AttachPaperBrowser(this);
    return true;
}
