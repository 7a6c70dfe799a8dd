#pragma once
// The four views the main frame lays out, as the frame sees them. Each view
// widget implements its interface and is put in place with
// CMainFrame::InstallEditView and its siblings; until then the frame shows
// an empty stand-in of the right kind.

#include "platform/CommandRouter.h"
#include "platform/WinTypes.h"

#include <QWidget>

class CObjectList;

class CFramePane {
public:
    virtual ~CFramePane() = default;
    virtual QWidget* PaneWidget() = 0;
};

// The editing view (left column); on the command route after the
// right-hand column, the document and the application.
class CEditViewPane : public CFramePane, public CCommandTarget {
public:
    virtual Point ScrollPosition() const = 0;
    // The view holds the mouse (a drag that began in it goes on).
    virtual bool HasMouseCapture() = 0;
};

// The sheet preview (right column, top row).
class CPreviewPane : public CFramePane {
public:
    // The sticker under a client point, or -1.
    virtual int HitTestSticker(Point client) const = 0;
};

// The object list (right column, middle row): the right-hand column's
// active view, so it is offered every command first.
class CObjectListPane : public CFramePane, public CCommandTarget {
public:
    // Fills the list with these objects.
    virtual void SetObjectList(CObjectList* objects) = 0;
    // Selects the rows of the document's selected objects (ignored while the
    // updating flag is set).
    virtual void OnDocumentSelection() = 0;
    virtual void SetUpdatingFlag(int flag) = 0;
};

// The transparency bar (right column, bottom row, kept 20 pixels high).
class CTransparencyPane : public CFramePane {
public:
    virtual void ShowTransparency(int percent) = 0;
};
