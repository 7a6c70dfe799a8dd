#pragma once
// What the object list view needs of the document: the objects of the
// current sticker (as shown: a link copy's are its source's), the edit mode
// that a selection in the list switches, and the object operations its
// commands call directly. Everything else goes to the main frame's relay.
// The document implements it; the view's tests implement it over an object
// list of their own.
//
// Nothing here depends on the windows, so the document library can take this
// header over as it stands.

#include <vector>

class CObjectList;

class CObjectViewDocument {
public:
    virtual ~CObjectViewDocument() = default;

    // The current sticker's objects, resolved through its link; null without one.
    virtual CObjectList* GetCurrentObjects() const = 0;
    // 1 print range, 2 text, ...
    virtual int GetEditMode() const = 0;
    virtual void SetEditMode(int mode) = 0;
    virtual void RedrawEditView(int full) = 0;
    // Null: the current sticker's selection.
    virtual void DeleteObjects(const std::vector<int>* indices) = 0;
    virtual void CenterSelected(bool horizontal, bool vertical, int inSticker) = 0;
    // Target -2 to the front, -3 to the back, else that index.
    virtual void MoveObjectInZOrder(int index, int target) = 0;
    virtual void SetPrintAreaToObject(int index) = 0;
    // An undo step of the sticker whose objects the list shows (the source
    // of a link copy), before one of them is renamed.
    virtual void SaveUndoShownSticker() = 0;
    virtual void SetModifiedFlag(bool modified) = 0;
};
