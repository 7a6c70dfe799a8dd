#pragma once
// Asks where nolu goes and which shortcuts are made. Closing the window
// cancels; "インストール開始" confirms.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CInstallFolderDlg : public QDialog {
    Q_OBJECT
public:
    explicit CInstallFolderDlg(QWidget* parent = nullptr);

    // Puts the values into the controls (before showing, as the caller presets them).
    void UpdateControls();
    // Takes the values from the controls.
    void TakeControls();

    // The folder chosen with "参照" becomes the install folder, in a
    // folder "Nolu" of its own unless it is one already.
    static QString FolderForChoice(const QString& chosen);
    // The install folder as confirmed: one trailing separator dropped,
    // except from the root.
    static QString FolderForConfirm(const QString& folder);

    QString m_strInstallFolder;
    bool m_bDesktop = true;
    bool m_bStartMenu = true;

public slots:
    void OnBrowse();
    void OnOK();

private:
    QLineEdit* m_folderEdit;
    QCheckBox* m_desktopCheck;
    QCheckBox* m_startMenuCheck;
    QPushButton* m_browseButton;
    QPushButton* m_okButton;
};
