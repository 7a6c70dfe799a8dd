#pragma once
// The label objects of one sticker in stacking order (index 0 at the back,
// the last on top), the indexes of the selected ones, and what works on
// several objects at once: drawing them into a drawing context, mouse
// selection and tracking on the editing canvas, the right-click menu,
// alignment, z-order, deletion, the object section of the files and the
// object clipboard file.
//
// An owning list deletes each object it removes; an object is in at most one
// owning list. A non-owning list (temporary lists) neither deletes, names nor
// announces selection changes.

#include "objects/NolObject.h"
#include "platform/WinTypes.h"

#include <QString>
#include <Qt>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CObjectHost;
class CViewContext;
class QPainter;

class CObjectList {
public:
    static constexpr int kSectionVersion = 2;
    // Targets of MoveInZOrder.
    static constexpr int kToTop = -2;
    static constexpr int kToBottom = -3;
    // The clipboard file of objects in the program folder.
    static QString ClipFileName() { return QStringLiteral("objectclip.tmp"); }
    // Shows the object menu at a screen point over the view and returns the
    // chosen command (0: dismissed). The widget side installs the real one.
    using MenuRunner = std::function<int(CObjectHost* view, Point screen)>;
    static void SetMenuRunner(MenuRunner runner);

    explicit CObjectList(bool owning = true);
    CObjectList(const CObjectList&) = delete;
    CObjectList& operator=(const CObjectList&) = delete;
    ~CObjectList();

    // ---- contents ----
    int GetSize() const { return int(m_objects.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }
    CNolObject* GetAt(int index) const { return IsValidIndex(index) ? m_objects[size_t(index)] : nullptr; }
    bool IsOwning() const { return !m_bNonOwning; }
    // Takes the object (an owning list deletes it later). Returns its index, -1 for none.
    int Add(CNolObject* object);
    int InsertAt(int index, CNolObject* object);
    void RemoveAt(int index);
    void DeleteAll();
    void DetachAll();
    // Deletes the objects at the indexes (each once; invalid ones ignored)
    // and closes the gaps, keeping the order of the rest.
    int DeleteObjects(const std::vector<int>& indexes);
    void DeleteSelected(CObjectHost* view);
    int MoveInZOrder(int index, int target);
    int CountType(const QString& tag) const;
    void AssignDefaultName(CNolObject* object);
    static QString GetTypeTag(const CNolObject* object) { return object ? object->m_strType : QString(); }
    CNolObject* MarkForMerge(int index);
    int FindMarked(CNolObject*& object) const;
    void MergeIntoBackground(CObjectHost* view, const std::vector<int>& indexes);

    // ---- selection ----
    // Mode 0: only this index; 1: added unless selected; 2: removed. Returns
    // the previously first selected index; an owning list tells the main window.
    int Select(int index, int mode);
    int GetFirstSelected() const { return m_selection.empty() ? -1 : m_selection.front(); }
    CNolObject* GetSelectedObject() const { return GetAt(GetFirstSelected()); }
    BOOL IsSelected(int index) const;
    // Whether any entry of the selection names an object.
    bool HasValidSelection() const;
    int GetSelectMode(int index, Qt::KeyboardModifiers modifiers) const;
    void SetSelection(const std::vector<int>& indexes) { m_selection = indexes; }
    void GetSelection(std::vector<int>& out) const { out = m_selection; }
    const std::vector<int>& Selection() const { return m_selection; }
    void SelectInRect(const Rect& clientRect, const CViewContext* context);

    // ---- geometry of several objects ----
    Rect GetBoundsOf(const std::vector<int>& indexes) const;
    int AlignObjects(int l, int t, int r, int b, int side, const std::vector<int>& indexes);
    BOOL HitTest(int x, int y, double zoom);
    BOOL HitTestSelected(int x, int y, CViewContext* context);

    // ---- drawing ----
    void Draw(QPainter* painter, CViewContext* context);
    void DrawSelection(QPainter* painter, CViewContext* context, int mode, double zoom);

    // ---- mouse and menu ----
    // Press at the context's mouse point. TRUE when a drag of a selected object started.
    BOOL OnLButtonDown(int mode, CViewContext* context, double zoom, Qt::KeyboardModifiers modifiers = {});
    // The mouse moved to the context's mouse point during a drag.
    void OnMouseMove(CViewContext* context, Qt::KeyboardModifiers modifiers = {});
    // Release at the context's mouse point: TRUE when objects were moved,
    // resized or turned; otherwise the click selects what lies under it.
    BOOL OnLButtonUp(CViewContext* context, Qt::KeyboardModifiers modifiers = {});
    void CancelTracking();
    bool IsTracking() const { return m_pTracked != nullptr; }
    // The tracker of the running drag, whose feedback the view paints.
    CObjectTracker* GetActiveTracker() const { return m_pTracked ? m_pTracked->GetDragTracker() : nullptr; }
    BOOL OnSetCursor(CObjectHost* view, int hitCode, int message, CViewContext* context, double zoom);
    int OnContextMenu(CViewContext* context);
    // What a command of the object menu does (0 does nothing and returns 0).
    int HandleMenuCommand(int command, CViewContext* context);
    // The commands of the object menu the list carries out itself (the
    // others go to the main window as ordinary commands).
    static bool HandlesMenuCommand(int command);
    int ShowSelectedProperties(CViewContext* context);

    // ---- object section and clipboard ----
    void Serialize(CArchive& ar, int value, int flag);
    static std::unique_ptr<CNolObject> CreateObjectByTag(const QString& tag);
    static void WriteSection(CArchive& ar, const std::vector<CNolObject*>& objects, int value, int flag);
    // Reads a section; throws CArchiveException and deletes what it read on failure.
    static std::vector<std::unique_ptr<CNolObject>> ReadSection(CArchive& ar, int flag);
    bool CopyToClipFile(const std::vector<int>& indexes) const;
    // Adds the clipboard's objects (all at the point when one is given);
    // returns how many. A damaged file is reported and pastes nothing.
    int PasteFromClipFile(const Point* point);
    static Size GetClipFileExtent();

private:
    // Runs `draw` with the object's position and zoom mapped into the context's destination.
    void DrawMapped(QPainter* painter, CNolObject* object, CViewContext* context, const std::function<void()>& draw);
    void DrawPlain(QPainter* painter, CNolObject* object, CViewContext* context);
    void DrawTransparent(QPainter* painter, CNolObject* object, CViewContext* context);
    void DrawSpecial(QPainter* painter, CNolObject* object, CViewContext* context, const Rect& viewRect, int mode);
    // Selects the objects hit at the point; false when none was hit.
    bool SelectUnder(Point stickerPoint, Qt::KeyboardModifiers modifiers, CViewContext* context);
    void EndTracking(CViewContext* context);
    void AddLoaded(std::vector<std::unique_ptr<CNolObject>> objects);

    std::vector<CNolObject*> m_objects;
    int m_bNonOwning = 0;
    std::vector<int> m_selection;

    // The running drag.
    CNolObject* m_pTracked = nullptr;
    Rect m_rcTrackedOld;
    double m_dTrackedOldAngle = 0.0;
    double m_dTrackZoom = 1.0;
    Point m_ptPressSticker;
    int m_nPressMode = 0;
    std::vector<Rect> m_accRects;
    std::vector<double> m_accAngles;
};
