#pragma once
// Refreshing the known papers from a newer paper-information file: the merge
// with its report, the one-time offer of the user's own papers as a
// difference file for the maker, and the download of the maker's newest set.
//
// A file that cannot be read changes nothing: no merge, no offer, no marks.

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

// Merges the file into `papers`, reports the new names, then offers the
// papers of `papers` that the file lacks and that were never offered (and
// marks them offered, whatever the answer). False when the file could not
// be read; the user is then told the paper file could not be opened and
// `papers` is untouched.
bool MergeAndOfferDifference(CPaperSet& papers, const QString& path);

// Fetches DownloadAddress() into DownloadedSetPath(); true when a whole paper
// set arrived. Anything else leaves an earlier download as it was.
bool DownloadNewestSet(QWidget* owner = nullptr);

// Opens the mail to the maker; tests replace it (null puts the desktop's back).
void SetMailOpener(std::function<void(const QUrl&)> opener);

}  // namespace PaperUpdate
