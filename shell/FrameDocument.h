#pragma once
// What the main frame needs of the active document: the edit mode that the
// tool commands set, the object operations it relays from the views and
// dialogs, the save question before the window closes, and what the status
// panes show. The document implements it; it is also a command target, met
// on the command route after the right-hand column's active view.
//
// Nothing here depends on the windows, so the document library can take
// this header over as it stands.

#include "platform/CommandRouter.h"
#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class CNolObject;
class CObjectList;
struct CGridInfo;

// The parameter of a relayed object message: the index list of 177 and 178,
// the transparency of 1524, the client point of a paste at a point (179).
struct CObjectMessageParam {
    std::vector<int> indices;
    int value = 0;
    bool hasPoint = false;
    Point point;
};

// The current sticker's picture as the image pane shows it.
struct CStickerPictureInfo {
    int widthPx = 0;
    int heightPx = 0;
    int bitsPerPixel = 0;
    DWORD byteSize = 0;
    // The placement rectangle differs from the print rectangle: the printed
    // sticker gets a margin.
    bool placementDiffersFromPrint = false;
};

class CFrameDocument : public CCommandTarget {
public:
    // The current tool: 1 print range, 2 text, 3 image, 4 shape, 5 move,
    // 6 line, 7 zoom, 8 rich text.
    virtual int GetEditMode() const = 0;
    virtual void SetEditMode(int mode) = 0;

    // The save question before the main window closes; false keeps it open.
    virtual bool CanCloseFrame() = 0;
    // The document's name as the window title shows it ("無題" before a save).
    virtual QString GetTitle() const = 0;
    virtual void SetModifiedFlag(bool modified) = 0;
    virtual void RedrawPreview(int full) = 0;

    // Object operations relayed by the main frame. Index lists belong to the
    // caller; AddNewObject takes the object it is given.
    virtual int OnObjectMessage(int message, const CObjectMessageParam& param) = 0;
    virtual bool AddNewObject(int type, const Rect* rect, CNolObject* object) = 0;
    virtual void MoveObjectInZOrder(int index, int target) = 0;
    virtual int GetGridMetrics(CGridInfo& record) = 0;
    virtual void SetObjectPosition(const std::vector<int>& indices) = 0;
    virtual void CopyObjectPosition(CNolObject* object) = 0;
    virtual void ApplyObjectPosition(const std::vector<int>& indices) = 0;
    virtual void CenterObjects(const std::vector<int>& indices, bool horizontal, bool vertical, bool inSticker) = 0;
    virtual void LockObjects(const std::vector<int>& indices) = 0;
    virtual void UnlockObjects(const std::vector<int>& indices) = 0;
    // Null: the current sticker's selection.
    virtual void DeleteObjects(const std::vector<int>* indices) = 0;
    // The transparency (0..100) of the current sticker's selected object;
    // false when nothing is selected.
    virtual bool GetSelectedObjectTransparency(int& percent) const = 0;

    // What the status panes show.
    virtual bool HasCurrentSticker() const = 0;
    // False when the current sticker has no picture (byte size 0).
    virtual bool GetCurrentPictureInfo(CStickerPictureInfo& info) const = 0;
    // View 0 is the editing view, any other the sheet preview.
    virtual double GetZoom(int view) const = 0;
    virtual double GetPixelsPerMillimeter(int view) const = 0;
    // A point in editing-view coordinates (client plus scroll) to millimetres on the sticker.
    virtual void ViewToMillimeters(int x, int y, double& xMm, double& yMm) const = 0;
    // The press point and the current point of the editing view's drag, in view coordinates.
    virtual void GetDragPoints(Point& pressView, Point& currentView) const = 0;
    // Width and height of the sticker's block on the paper as shown; false
    // when the paper or the block does not exist.
    virtual bool GetStickerSizeMm(int sticker, double& widthMm, double& heightMm) const = 0;
    // The byte sizes of all stickers' pictures added up.
    virtual DWORD GetTotalPictureBytes() const = 0;
};
