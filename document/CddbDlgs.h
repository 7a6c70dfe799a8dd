#pragma once
// The two small CD-database dialogs and the fetch of a text from the CD:
// search, pick a candidate, read the disc, then take the track list or the
// album name.

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class CCddbClient;

class CCddbCandidateDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCddbCandidateDlg(QWidget* parent = nullptr);
    QStringList m_candidates; // filled before exec()
    int m_nSelected = -1;
    int exec() override;

protected:
    void OnInitDialog();
    void OnOK();

private:
    QListWidget* m_list = nullptr;
};

class CCddbChoiceDlg : public QDialog {
    Q_OBJECT
public:
    enum { TrackList = 1311, AlbumName = 1312 };
    explicit CCddbChoiceDlg(QWidget* parent = nullptr);
    void OnTrackList() { done(TrackList); }
    void OnAlbumName() { done(AlbumName); }
};

namespace CddbFetch {

// The dialogs the fetch runs; tests answer them without windows.
struct Runners {
    std::function<int(CCddbCandidateDlg&)> candidate; // returns the exec() result
    std::function<int(CCddbChoiceDlg&)> choice;
};
Runners& CurrentRunners();

// Fills text from the disc in the drive; true when the text was replaced.
// The network steps run away from the event loop behind a progress dialog
// with キャンセル; a cancelled fetch, a cancelled candidate list and a read
// that brought nothing leave the text as it was.
bool FetchInto(QString& text, QWidget* parent);
// The same with a client already made (tests reach its server).
bool FetchInto(CCddbClient& client, QString& text, QWidget* parent);

// What the user is told when the chosen disc's entry did not arrive.
QString NoEntryMessage();

} // namespace CddbFetch
