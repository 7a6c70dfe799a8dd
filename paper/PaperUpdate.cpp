#include "paper/PaperUpdate.h"

#include "common/FileDownload.h"
#include "common/FileHelpers.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "paper/PaperFiles.h"
#include "paper/PaperSet.h"
#include "platform/UserPrompt.h"

#include <QFileInfo>

namespace PaperUpdate {
namespace {

const QString kNolu = QStringLiteral("Nolu");
const QString kPaperFilter = QStringLiteral("KEMファイル(*.kem)|*.kem||");
// A paper set is a few megabytes; ten times that is no paper set.
constexpr qint64 kLargestPaperSetDownload = 32 * 1024 * 1024;

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

void OfferDifference(const CPaperSet& difference)
{
    if (UserPrompt::MessageBox(DifferenceQuestion(difference.GetCount()), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    UserPrompt::MessageBox(QStringLiteral("次に表示されるウインドウで、差分用紙データを保存する場所を指定してください。"));
    const QString folder = CProfileHelper::GetProfileString(kNolu, QStringLiteral("PaperSub"));
    const QString path = UserPrompt::GetSaveFileName(QString(), folder, kPaperFilter, QStringLiteral("kem"));
    if (path.isEmpty())
        return;
    if (!difference.SaveFile(path)) {
        UserPrompt::MessageBox(PaperCreateFailedMessage(), MB_OK | MB_ICONSTOP);
        return;
    }
    CProfileHelper::WriteProfileString(kNolu, QStringLiteral("PaperSub"), FolderOf(path));
    // Without the maker's address the file stays saved, and the user learns where the address goes.
    if (MakerAddresses::Url(MakerAddresses::Address::makerMail).isEmpty()) {
        UserPrompt::MessageBox(MakerAddresses::UnusableMessage(MakerAddresses::Address::makerMail),
                               MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    UserPrompt::MessageBox(QStringLiteral("今保存したファイルをメールに添付して、作者に送信してください。"));
    MakerAddresses::Open(MakerAddresses::Address::makerMail);
    UserPrompt::MessageBox(QStringLiteral("御協力ありがとうございました。"));
}

}  // namespace

QString DownloadedSetPath() { return GetAppFilePath(QStringLiteral("default.ke2")); }

QString MergedMessage(const QString& addedNames)
{
    return QStringLiteral("用紙データを更新しました。また以下の用紙を追加しました。\nこのウインドウを閉じるにはEnterを押して下さい。\n\n%1")
        .arg(addedNames);
}

QString EmptySetMessage()
{
    return QStringLiteral("この用紙ファイルには用紙データがありません。用紙データは更新されませんでした。");
}

QString DifferenceQuestion(int count)
{
    return QStringLiteral("%1枚の標準用紙セットにはない用紙データが見つかりました。\n"
                          "標準用紙セットの充実のために、このデータをファイルに保存し、作者にメールで送信してもらえますか?")
        .arg(count);
}

bool MergeAndOfferDifference(CPaperSet& papers, const QString& path)
{
    CPaperSet incoming;
    if (incoming.LoadFileChecked(path) != PaperFileStatus::ok) {
        UserPrompt::MessageBox(PaperOpenFailedMessage(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // A set without papers updates nothing, and against it every paper of the
    // user's would look new: none is offered or marked.
    if (incoming.IsEmpty()) {
        UserPrompt::MessageBox(EmptySetMessage(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    QString added;
    papers.Merge(&incoming, added);
    UserPrompt::MessageBox(MergedMessage(added));

    CPaperSet difference;
    difference.AddMissing(&papers, &incoming, 1);
    if (!difference.IsEmpty())
        OfferDifference(difference);
    return true;
}

QString DownloadFailedMessage(const QString& address, const QString& reason)
{
    return QStringLiteral("最新の用紙セットをダウンロードできませんでした。\n\nダウンロード先: %1\n理由: %2").arg(address, reason);
}

QString DownloadNewestSet(QWidget* owner)
{
    const QUrl address = MakerAddresses::Url(MakerAddresses::Address::paperSet);
    if (address.isEmpty())
        return MakerAddresses::UnusableMessage(MakerAddresses::Address::paperSet);
    // Only a whole paper set may take the place of an earlier download: a
    // server's error page, a body cut short or an endless one never does.
    CDownloadCheck check;
    check.maxBytes = kLargestPaperSetDownload;
    check.accept = [](const QString& received) {
        CPaperSet set;
        return set.LoadFileChecked(received) == PaperFileStatus::ok;
    };
    check.refusedText = QStringLiteral("ダウンロードしたファイルは用紙セットではありません。");
    const QString result = DownloadFile(address.toString(), DownloadedSetPath(), owner, check);
    return result == DownloadSucceeded() ? QString() : DownloadFailedMessage(address.toString(), result);
}

}  // namespace PaperUpdate
