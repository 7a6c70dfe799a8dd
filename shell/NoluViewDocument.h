#pragma once
// What the editing view needs of the document: the current sticker, the zoom
// and display settings, the drag record it writes for the status bar, the
// redraw flags, the undo steps written before every change, and the document
// operations its gestures end in (new objects, the object messages, opening
// dropped files). The document implements it; the view's tests implement it
// over a few stickers of their own.
//
// Nothing here depends on the windows, so the document library can take this
// header over as it stands.

#include "platform/WinTypes.h"

#include <QString>

struct CObjectMessageParam;
class CNolObject;
class CPaperInfo;
class CSheel;
class CSheelArray;

// The editing view's drag: the press point, the previous and the current
// point of a left-button drag, in client and in view coordinates (client
// plus scroll position). Others read it (the status bar shows the range).
struct CEditDragRecord {
    Point pressClient;
    Point pressView;
    Point previousClient;
    Point previousView;
    Point currentClient;
    Point currentView;
};

class CNoluViewDocument {
public:
    virtual ~CNoluViewDocument() = default;

    // ---- the current sticker ----
    // own: the sticker itself; else the source of a link copy. Null when none.
    virtual CSheel* GetCurrentSticker(bool own) const = 0;
    virtual int GetCurrentIndex() const = 0;
    // All stickers (the link sources of the drawing).
    virtual const CSheelArray* GetStickers() const = 0;
    // The block of the current sticker as shown (turned with the paper); null without a paper.
    virtual CPaperInfo* GetOrientedBlock() = 0;
    // Selects sticker i again (object list, printable size, layout).
    virtual int SelectSticker(int i) = 0;
    virtual void UpdateCanvasSize() = 0;
    // The sticker the next redraw of the preview starts from.
    virtual void SetLastEditedSticker(int i) = 0;

    // ---- zoom and display ----
    // View 0 is the editing view, any other value the sheet preview.
    virtual double GetZoom(int view) const = 0;
    // Direction 0 steps in, any other value out.
    virtual void StepZoom(int direction, int view) = 0;
    // Mode 1 pixels per millimetre of the current sticker, else millimetres per pixel.
    virtual double GetPixelsPerMillimeter(int mode) const = 0;
    virtual int GetGridStep() const = 0;
    virtual bool GetDrawCentre() const = 0;
    virtual bool GetDrawAllFrames() const = 0;
    // 1 print range, 2 text, 3 image, 4 shape, 5 move, 6 line, 7 zoom, 8 rich text.
    virtual int GetEditMode() const = 0;
    // The busy or multi-load flag: the sticker is half built, nothing is drawn.
    virtual bool IsDrawingSuspended() const = 0;

    // ---- drag record and canvas ----
    virtual CEditDragRecord& DragRecord() = 0;
    virtual Size GetCanvasSize() const = 0;
    virtual void SetCanvasSize(Size size) = 0;
    // Set when a press was consumed (an object was hit): the next release is ignored.
    virtual bool GetPressState() const = 0;
    virtual void SetPressState(bool set) = 0;

    // ---- redrawing ----
    // The editing view's full-redraw flag: render the sticker anew at the next paint.
    virtual int GetEditFullRedraw() const = 0;
    virtual void SetEditFullRedraw(int flag) = 0;
    // The marker that the last gesture changed the sticker.
    virtual void SetSecondRedrawMarker() = 0;
    // The full-redraw flag and both redraw markers cleared (after a paint).
    virtual void ClearEditRedrawFlags() = 0;
    virtual void RedrawEditView(int full) = 0;
    virtual void RedrawPreview(int full) = 0;
    virtual void RedrawAll() = 0;
    // The paper browser repaints (after the first layout).
    virtual void InvalidatePaperBrowser() = 0;
    // The object list shows the current sticker's objects afresh, its
    // selected objects' rows selected: after an object changed through its
    // own dialog, its name, transparency and contents columns follow.
    virtual void RefreshObjectList() = 0;

    // ---- changes ----
    virtual void SetModifiedFlag(bool modified) = 0;
    // The type of the next undo step (1 positions, 2 marker).
    virtual void SetUndoType(int type) = 0;
    // An undo step of the current sticker, written before it changes.
    virtual void SaveUndo() = 0;
    // An undo step of `count` stickers from `first` on.
    virtual void SaveUndoRange(int first, int count) = 0;
    // The last undo step is thrown away (nothing changed after all).
    virtual void DiscardUndo() = 0;
    // Draws the objects marked for the background into the pictures.
    virtual void FlattenAllBackgroundObjects() = 0;

    // ---- operations the gestures end in ----
    // Inserts an object of the type (2 text, 3 image, 4 shape, 6 line, 8 rich
    // text) at the rectangle (picture pixels); true when one was inserted.
    virtual bool AddNewObject(int type, const Rect* rect, CNolObject* object) = 0;
    // 179 paste the object clipboard, 32965 the clipboard picture (at the client point).
    virtual int OnObjectMessage(int message, const CObjectMessageParam& param) = 0;
    virtual bool IsDocumentFile(const QString& path) const = 0;
    virtual bool OnOpenDocument(const QString& path) = 0;
    // Loads a picture into sticker i (i may equal the sticker count).
    virtual bool SetDocNolFromFile(const QString& path, int i) = 0;
};
