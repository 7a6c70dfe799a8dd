#pragma once
// Refreshing the known papers from a newer paper-information file: the merge
// with its report, the one-time offer of the user's own papers as a
// difference file for the maker, and the download of the newest set.
//
// A file that cannot be read, is no paper file or holds no paper changes
// nothing: no merge, no "updated" message, no offer, no marks.

#include <QString>

class CPaperSet;
class QWidget;

namespace PaperUpdate {

// The downloaded set waits here, in the program folder, until it is merged.
QString DownloadedSetPath();

// "用紙データを更新しました。..." with the names of the new papers.
QString MergedMessage(const QString& addedNames);
// "%d枚の標準用紙セットにはない用紙データが見つかりました。..."
QString DifferenceQuestion(int count);
// A readable paper file without papers.
QString EmptySetMessage();

// Merges the file into `papers`, reports the new names, then offers the
// papers of `papers` that the file lacks and that were never offered (and
// marks them offered, whatever the answer). False when the file could not
// be read as a paper file (the user is told it could not be opened) or held
// no paper (the user is told so); `papers` is then untouched.
bool MergeAndOfferDifference(CPaperSet& papers, const QString& path);

// Fetches the newest paper set (the address of MakerAddresses::Address::paperSet)
// into DownloadedSetPath(). Empty when a whole paper set arrived; otherwise
// what the user is told: the address is not set, or the download failed and
// why. A failed download leaves an earlier one as it was.
QString DownloadNewestSet(QWidget* owner = nullptr);
// "最新の用紙セットをダウンロードできませんでした。..." with the address and the reason.
QString DownloadFailedMessage(const QString& address, const QString& reason);

}  // namespace PaperUpdate
