#pragma once
// The private messages of the views and dialogs to the main frame, which
// hands each on to the document or to a view. They are direct calls; each
// operation keeps its message's number in its name. Every operation does
// nothing until there is a document and an editing view.

#include "platform/WinTypes.h"

#include <vector>

class CNolObject;
class CObjectList;
struct CGridInfo;

class CFrameRelay {
public:
    virtual ~CFrameRelay() = default;

    // The document's selection changed: to the object list, and the selected
    // object's transparency to the transparency bar.
    virtual void Msg173SelectObject() = 0;
    virtual void Msg175ObjectProperties() = 0;
    virtual void Msg177ObjectsToBackground(const std::vector<int>& indices) = 0;
    virtual void Msg178CopyObjects(const std::vector<int>& indices) = 0;
    virtual void Msg179PasteObjects() = 0;
    // A ready-made text or image object; the document takes it.
    virtual void Msg181AddTextObject(CNolObject* object) = 0;
    virtual void Msg182AddImageObject(CNolObject* object) = 0;
    virtual void Msg183MoveInZOrder(int index, int target) = 0;
    virtual void Msg1124SetObjectList(CObjectList* objects) = 0;
    virtual void Msg1224GetGrid(CGridInfo& record) = 0;
    virtual void Msg1524SetTransparency(int percent) = 0;
    virtual void Msg32880SetPosition(const std::vector<int>& indices) = 0;
    virtual void Msg32881CopyPosition(CNolObject* object) = 0;
    virtual void Msg32882ApplyPosition(const std::vector<int>& indices) = 0;
    virtual void Msg32916CenterVertically(const std::vector<int>& indices) = 0;
    virtual void Msg32917CenterHorizontally(const std::vector<int>& indices) = 0;
    virtual void Msg32918CenterBoth(const std::vector<int>& indices) = 0;
    virtual void Msg32945Lock(const std::vector<int>& indices) = 0;
    virtual void Msg32946Unlock(const std::vector<int>& indices) = 0;
    // The rectangle of a dragged object in editing-view client pixels.
    virtual void Msg62002DragRect(const Rect& clientRect) = 0;
};
