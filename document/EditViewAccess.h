#pragma once
// What the document commands need of the editing view beyond redraws: its
// scroll position (view points to picture pixels, grid origin), the object
// host the objects' dialogs and trackers talk to, and whether another window
// holds the mouse. The editing view
// implements this beside CDocumentView (whose ClientSize gives the client
// area); the document finds it there.

#include "platform/WinTypes.h"

class CObjectHost;
class CViewContext;

class CEditViewAccess {
public:
    virtual ~CEditViewAccess() = default;
    virtual Point GetScrollPosition() const = 0;
    // The view as the objects see it (invalidation, cursors, menus).
    virtual CObjectHost* GetObjectHost() = 0;
    // Another window holds the mouse capture: no object is created then.
    virtual bool IsMouseCapturedElsewhere() const = 0;
    // The view forgets the object whose tracker it built last.
    virtual void ClearTrackedObject() = 0;
    // The view's own drawing context (destination, source, scale); the
    // document sets the view, the scroll position and the mouse point after it.
    virtual void FillContext(CViewContext& context) const = 0;
};
