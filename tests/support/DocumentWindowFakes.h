#pragma once
// The windows around a document, for tests without the real ones: a view
// and a frame that record every request the document makes of them. Tests
// derive from them to watch more or to answer differently.

#include "document/DocumentHost.h"

#include <QList>
#include <QString>
#include <QStringList>

class RecordingDocumentView : public CDocumentView {
public:
    explicit RecordingDocumentView(int kind) : m_kind(kind) {}
    int GetViewKind() const override { return m_kind; }
    void RedrawNow(bool) override { ++redraws; }
    Size ClientSize() const override { return client; }
    void UpdateScrollLayout(bool keepRelative) override { layouts << keepRelative; }
    void ShowObjectList(CObjectList* objects) override
    {
        shown = objects;
        ++listRefills;
    }
    void HoldUpdates(bool hold) override { holds << hold; }

    Size client{800, 600};
    int redraws = 0;
    int listRefills = 0;
    CObjectList* shown = nullptr;
    QList<bool> layouts;
    QList<bool> holds;

private:
    int m_kind;
};

// Becomes the current frame while it lives.
class RecordingDocumentFrame : public CDocumentFrame {
public:
    RecordingDocumentFrame() { SetCurrent(this); }
    ~RecordingDocumentFrame() override
    {
        if (Current() == this)
            SetCurrent(nullptr);
    }
    QWidget* Window() override { return nullptr; }
    void SetStatusText(const QString& text) override { statusTexts << text; }
    void BeginWaitCursor() override { ++waitDepth; }
    void EndWaitCursor() override { --waitDepth; }
    void OpenSettingsSheet() override { ++settingsSheets; }
    void ActivateObjectView() override { ++objectViewActivations; }
    void AttachPaperBrowser(CNoluDoc*) override { ++browserAttached; }
    void SelectPaperInBrowser(const QString& name) override { selectedPapers << name; }
    void ShowPrintImage(int sticker, const CPaperInfo*) override { printImages << sticker; }
    void RebuildRecentMenu(int list) override { recentRebuilds << list; }
    void UpdateTitle() override { ++titleUpdates; }

    QStringList statusTexts;
    int waitDepth = 0;
    int settingsSheets = 0;
    int objectViewActivations = 0;
    int browserAttached = 0;
    QStringList selectedPapers;
    QList<int> printImages;
    QList<int> recentRebuilds;
    int titleUpdates = 0;
};
