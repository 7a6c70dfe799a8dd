#pragma once
// "ノルクのバージョン情報": the program's name, version and terms, with
// the maker's web page, the image plug-in author's page and a mail to the
// maker as link lines (1245, 1246, 1247).

#include <QDialog>

class CHyperlinkStatic;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // IDOK.
    int DoModal();

    CHyperlinkStatic* m_wndMakerPage;
    CHyperlinkStatic* m_wndPluginAuthorPage;
    CHyperlinkStatic* m_wndMakerMail;
};
