#pragma once
// What the document asks of the windows around it. The main frame implements
// CDocumentFrame; every view of the document implements CDocumentView and
// registers with the document, which then reaches it for redraws. Every
// operation is pure: a window that leaves one out does not build, so no
// request of the document can fall into a silent stand-in.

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
    virtual Size ClientSize() const = 0;
    // The view lays its scroll range out anew from the canvas size (the
    // editing view keeps the print range where it was when asked to).
    virtual void UpdateScrollLayout(bool keepRelative) = 0;
    // The current sticker's own objects: the object list view shows them.
    virtual void ShowObjectList(CObjectList* objects) = 0;
    // While a document is read the view stops following the document.
    virtual void HoldUpdates(bool hold) = 0;
};

class CDocumentFrame {
public:
    virtual ~CDocumentFrame() = default;

    // Owner of the document's dialogs.
    virtual QWidget* Window() = 0;
    // The message pane of the status bar; an empty text puts the idle text back.
    virtual void SetStatusText(const QString& text) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The settings sheet (where the paper file is chosen).
    virtual void OpenSettingsSheet() = 0;
    // The right-hand pane makes the object list view active.
    virtual void ActivateObjectView() = 0;
    // The paper browser takes the document and shows its papers.
    virtual void AttachPaperBrowser(CNoluDoc* document) = 0;
    // The paper browser selects the paper of this name (exact, else partial)
    // and makes it the document's current paper.
    virtual void SelectPaperInBrowser(const QString& name) = 0;
    // The modal print image popup of a sticker on its block.
    virtual void ShowPrintImage(int sticker, const CPaperInfo* block) = 0;
    // The recent-file submenus are rebuilt (list 2 documents, 1 pictures).
    virtual void RebuildRecentMenu(int list) = 0;
    // The document's name or path changed: the window title follows it.
    virtual void UpdateTitle() = 0;

    // The frame of the running program, or null.
    static CDocumentFrame* Current() { return s_current; }
    static void SetCurrent(CDocumentFrame* frame) { s_current = frame; }

private:
    static inline CDocumentFrame* s_current = nullptr;
};
