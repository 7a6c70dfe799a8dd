#pragma once
// What the document asks of the windows around it. The main frame implements
// CDocumentFrame; every view of the document implements CDocumentView and
// registers with the document, which then reaches it for redraws. Both have
// do-nothing defaults, so tests implement only what they watch.

#include "platform/WinTypes.h"

#include <QString>

class CNoluDoc;
class CObjectList;
class CPaperInfo;
class QWidget;

class CDocumentView {
public:
    // The kinds that GetViewByKind looks for.
    enum Kind { editView = 1, preView = 2, objectView = 3, alphaView = 5 };

    virtual ~CDocumentView() = default;
    virtual int GetViewKind() const = 0;
    // Invalidate and paint at once. The document has set its full-redraw
    // flag for this view's kind before it calls.
    virtual void RedrawNow(bool erase) = 0;
    // The client area in pixels (the automatic zoom fits the print range into it).
    virtual Size ClientSize() const { return {}; }
    // The editing view recomputes its scroll range from the canvas size.
    virtual void UpdateScrollLayout(bool /*keepRelative*/) {}
    // The object list view shows this list (the current sticker's own objects).
    virtual void ShowObjectList(CObjectList* /*objects*/) {}
    // The object list view stops or resumes following the document.
    virtual void HoldUpdates(bool /*hold*/) {}
};

class CDocumentFrame {
public:
    virtual ~CDocumentFrame() = default;

    // Owner of the document's dialogs; null in tests.
    virtual QWidget* Window() { return nullptr; }
    virtual void SetStatusText(const QString& /*text*/) {}
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // The settings sheet (where the paper file is chosen).
    virtual void OpenSettingsSheet() {}
    // The right-hand pane makes the object list view active.
    virtual void ActivateObjectView() {}
    // The paper browser takes the document and shows its papers.
    virtual void AttachPaperBrowser(CNoluDoc* /*document*/) {}
    // The paper browser selects the paper of this name (exact, else partial)
    // and makes it the document's current paper.
    virtual void SelectPaperInBrowser(const QString& /*name*/) {}
    // The modal print image popup of a sticker on its block.
    virtual void ShowPrintImage(int /*sticker*/, const CPaperInfo* /*block*/) {}
    // The recent-file submenus are rebuilt (list 2 documents, 1 pictures).
    virtual void RebuildRecentMenu(int /*list*/) {}

    // The frame of the running program, or null.
    static CDocumentFrame* Current() { return s_current; }
    static void SetCurrent(CDocumentFrame* frame) { s_current = frame; }

private:
    static inline CDocumentFrame* s_current = nullptr;
};
