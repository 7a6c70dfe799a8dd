#pragma once
// CBrowseImageDlg ("参照", template 288): picking a picture by its
// thumbnail. The folder tree on the left, the thumbnail grid with its
// scroll bar on the right and the chosen file's name below. The image
// object uses the single-choice form; the multi-select form gathers files
// in a list and the folder-only form hands back a folder.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class CFolderTree;
class CThumbnailView;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

class CBrowseImageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 288;
    static constexpr int kBackCode = 1256;   // the result of "戻る"
    // The grid's columns and rows come from the setting Thumnail/size, kept to this range.
    static constexpr int kMaxGridSize = 10;

    explicit CBrowseImageDlg(QWidget* parent = nullptr);
    ~CBrowseImageDlg() override;

    // Before the dialog is shown.
    void SetMultiSelect(bool on) { m_multiSelect = on; }
    void SetFolderOnly(bool on) { m_folderOnly = on; }

    CThumbnailView* View() const { return m_view; }
    CFolderTree* Tree() const { return m_tree; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    QListWidget* ChosenList() const { return m_list; }

    QString GetChosenFile() const { return m_chosenFile; }
    QStringList GetChosenFiles() const { return m_chosenFiles; }
    // The folder shown last: where the next browse starts.
    QString GetStartFolder() const { return m_startFolder; }

    // The buttons of the multi-select and folder-only forms.
    void OnAdd();            // 1227
    void OnRemoveFromList(); // 1228
    void OnRemoveAll();      // 1044
    void OnAddAll();         // 1101

    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void initDialog();
    void onFolderSelected(const QString& folder);
    void onScrollRange(int maxTopRow);      // 1124
    void onSelectionChanged();              // 1126
    void onPictureActivated();              // 1128

    CFolderTree* m_tree = nullptr;
    CThumbnailView* m_view = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
    QWidget* m_listPart = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_back = nullptr;
    QString m_chosenFile;
    QString m_startFolder;
    bool m_multiSelect = false;
    bool m_folderOnly = false;
    bool m_initialised = false;
    QStringList m_chosenFiles;
};

// What the image object asks of the browse dialog: the extensions of the
// image plug-ins go in; after OK the chosen file and the folder shown come out.
struct CBrowseImageChoice {
    QStringList extensions;
    QString file;
    QString folder;
};

// Runs the single-choice form; true after OK with a chosen file. While a
// script answers the user and no runner stands in, it counts as cancelled.
bool RunBrowseImageDialog(CBrowseImageChoice& choice, QWidget* parent);
// Tests put a runner in the dialog's place; null puts the dialog back.
void SetBrowseImageDialogRunner(std::function<bool(CBrowseImageChoice&)> runner);
