#pragma once
// The file-open dialog for pictures: the file chooser with a preview area, a
// description and "プレビューを表示しない". Every change of the selected file
// starts a background decode (PicturePreviewWorker); only the result of the
// latest request is shown, so the dialog stays responsive.

#include "imaging/PicturePreviewWorker.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QFileDialog;
class QLabel;

class CImagePreviewDlg : public QDialog {
    Q_OBJECT
public:
    // filter in the "name|pattern|...||" form of the picture filter.
    CImagePreviewDlg(bool open, const QString& defaultExtension, const QString& fileName, bool allowMany,
                     const QString& filter, QWidget* parent = nullptr);
    ~CImagePreviewDlg() override;

    void SetFolder(const QString& folder);
    QStringList GetPathNames() const { return m_chosen; }
    QString GetPathName() const { return m_chosen.isEmpty() ? QString() : m_chosen.front(); }

    // Starts the preview of the file (when previews are wanted); the old request is cancelled.
    void OnFileNameChange(const QString& path);
    // The worker's result for a request (command 1124 of the dialog).
    void OnPreviewReady(const std::shared_ptr<CPreviewRequest>& request);
    void ShowInfoText(const CPreviewRequest& request);

    CPreviewRequest* CurrentRequest() const { return m_current.get(); }
    QFileDialog* FileChooser() const { return m_chooser; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cancelCurrent();
    std::shared_ptr<CPreviewMailbox> makeMailbox();

    QFileDialog* m_chooser = nullptr;
    QLabel* m_preview = nullptr;
    QCheckBox* m_noPreview = nullptr;
    QLabel* m_info = nullptr;
    std::shared_ptr<CPreviewRequest> m_current;
    std::shared_ptr<CPreviewMailbox> m_mailbox;
    QStringList m_chosen;
};

// Runs the dialog modally; the chosen files, empty when cancelled. While a
// script answers the user, the script's file answer stands in for it.
QStringList RunImagePreviewDialog(bool many, const QString& filter, const QString& folder, QWidget* parent);
