#pragma once
// Choosing a folder, for nolu's settings and for the installer alike. The
// question goes through the user-prompt facade, so tests script the answer.

#include <QPointer>
#include <QString>

class QWidget;

class CFolderDialog {
public:
    CFolderDialog(const QString& title = {}, const QString& initialFolder = {}, QWidget* owner = nullptr);
    virtual ~CFolderDialog();

    // The caption of the folder browser's window.
    static QString Caption() { return QStringLiteral("フォルダの参照"); }

    // The text shown above the folder tree.
    void SetTitle(const QString& title) { m_strTitle = title; }
    // The folder selected at start.
    void SetInitialPath(const QString& folder) { m_strInitialFolder = folder; }
    QString GetTitle() const { return m_strTitle; }
    QString GetInitialPath() const { return m_strInitialFolder; }

    // True when the user chose a folder; GetResult then holds it.
    bool DoModal();
    QString GetResult() const { return m_strResult; }

private:
    QString m_strTitle;
    QPointer<QWidget> m_owner;
    QString m_strResult;
    QString m_strInitialFolder;
};
