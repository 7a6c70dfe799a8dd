#pragma once
// The modeless progress dialog shown around a long loop (pictures being
// loaded, stickers being copied). The loop polls IsCancelled; SetPos runs the
// pending events so that キャンセル can be pressed meanwhile. The owner window
// is disabled while the dialog is up, which keeps its commands from running
// in the middle of the loop.

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    // Title string 103 "画像ファイルを展開中" unless another id is given.
    explicit CProgressDlg(int titleId = 0);
    ~CProgressDlg() override;

    // Both take effect when the window is created.
    void SetText(const QString& message, int titleId);
    // A caption that no string id names.
    void SetTitle(const QString& title);

    // Disables the owner (the top-level window of `parent`) and shows the
    // dialog. False when it could not be shown; the owner is enabled again.
    bool Create(QWidget* parent);
    void SetRange(int low, int high);
    void SetPos(int position);
    bool IsCancelled() const { return m_cancelled != 0; }

    // Closes the window and gives the owner its input back.
    void Close();

    // The caption of the known title string ids; empty for others.
    static QString TitleForId(int titleId);
    // " 0 %" before the first step, then "50%", "100%".
    static QString PercentText(int position, int low, int high);

signals:
    // キャンセル was pressed (the flag is set too).
    void cancelRequested();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void enableOwner();

    int m_cancelled = 0;
    QString m_message;
    QString m_title;
    int m_low = 0;
    int m_high = 24;
    int m_step = 1;
    int m_parentDisabled = 0;
    QPointer<QWidget> m_owner;

    QLabel* m_messageLabel = nullptr;
    QLabel* m_percentLabel = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
