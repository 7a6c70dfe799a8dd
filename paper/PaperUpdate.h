#pragma once
// Refreshing the known papers from a newer paper-information file: the merge
// with its report, the one-time offer of the user's own papers as a
// difference file for the maker, and the download of the maker's newest set.
//
// A file that cannot be read, is no paper file or holds no paper changes
// nothing: no merge, no "updated" message, no offer, no marks.

#include <QString>
#include <QUrl>

#include <functional>

class CPaperSet;
class QWidget;

namespace PaperUpdate {

// The maker's newest paper set; setting `Nolu`/`PaperDownloadUrl`.
QString DefaultDownloadAddress();
QString DownloadAddress();
// Where the difference file is mailed; setting `Nolu`/`PaperMailTo`.
QString DefaultContactAddress();
QString ContactAddress();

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

// Fetches DownloadAddress() into DownloadedSetPath(); true when it arrived.
bool DownloadNewestSet(QWidget* owner = nullptr);

// Opens the mail to the maker; tests replace it (null puts the desktop's back).
void SetMailOpener(std::function<void(const QUrl&)> opener);

}  // namespace PaperUpdate
