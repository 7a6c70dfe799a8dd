#pragma once
// The five pages of the settings sheet. Each reads its values from the
// settings store when it is made and writes them all back in SaveSettings.
// Controls carry their control numbers; numbers repeat between pages
// (each page is its own dialog), never within one.

#include "shell/AppPropery.h"

#include <QString>

// "全般設定": file operations, recent-file counts, start-up and the retouch program.
class CPropertyPage1 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPropertyPage1(QWidget* parent = nullptr);
    void SaveSettings() const override;

    int m_bConfirmAtNol = 1;
    int m_bUsePluginJPGGIF = 1;
    int m_nRecentNolu = 16;
    int m_nRecentImage = 16;
    int m_bReadPlugin = 1;
    int m_bSaveWinsize = 0;
    QString m_strSoft;

    // 1226 "参照": the retouch program.
    void OnBrowseSoft();

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

// "用紙関連の設定": the paper set, the templates and how papers are drawn.
class CPropertyPage2 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPropertyPage2(QWidget* parent = nullptr);
    void SaveSettings() const override;

    QString m_strDefaultKem;
    QString m_strTemplate;
    int m_bStorePaperState = 1;
    int m_bIgnorePaperState = 0;
    // Kept and written back; no control.
    int m_bConfirmEditKem = 1;
    int m_nWarnA = 4;
    int m_nWarnB = 4;

    // 1140 / 1141 "参照": the paper set or the templates. The folder of the
    // chosen file is remembered at once, even if the sheet is cancelled.
    void OnBrowseKem();
    void OnBrowseTemplate();

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void browseFile(QString& value, const QString& filter);
};

// "フォルダ設定": the folders the file dialogs start in.
class CPropertyPage3 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPropertyPage3(QWidget* parent = nullptr);
    void SaveSettings() const override;

    QString m_strSusieDir;
    QString m_strPathImage;
    QString m_strPathNoluOpen;
    QString m_strPathNoluSave;
    QString m_strPathKemOpen;
    QString m_strPathKemSave;

    // The browse button of that number (1136..1141) chooses its folder.
    void OnBrowseFolder(int buttonId);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    QString* valueOfButton(int buttonId);
};

// "編集・作成": object frames, automatic zoom, backgrounds, text, copies and undo.
class CPropertyPage4 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPropertyPage4(QWidget* parent = nullptr);
    void SaveSettings() const override;

    int m_nObjectHanger = 10;
    int m_nPropRate = 95;
    int m_nBackSize = 400;
    int m_bBeRemainText = 1;
    int m_bDrawPreviewTextObject = 1;
    int m_bLinkCopy = 1;
    int m_bIsSupportUndo = 1;
    int m_bGraSpeed = 0;
    // Edited by hidden fields only.
    int m_nExpandX = 20;
    int m_nExpandY = 20;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

// "プレビューウインドウの設定": what clicks and drops in the sheet preview do.
class CPropertyPage6 : public CPropertyPage {
    Q_OBJECT
public:
    explicit CPropertyPage6(QWidget* parent = nullptr);
    void SaveSettings() const override;

    int m_nActClick = 1;
    int m_nActDD = 0;
    int m_nActDBClick = 1;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};
