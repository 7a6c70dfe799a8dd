#pragma once
// The object list view: the middle pane of the right-hand column, a report
// list of the current sticker's label objects, topmost object first. Objects
// are selected, renamed, reordered by drag and drop and reached through a
// context menu and keyboard shortcuts here. The view changes no data itself:
// each edit goes to the main frame's relay or is a call of a document
// operation. The document fills the list and tells it which objects are
// selected; the updating and selecting flags keep the two directions of the
// selection from calling each other.
//
// Its implementation is split by concern: ObjectView.cpp (rows, selection,
// commands, paste), ObjectViewMouse.cpp (drag and drop, context menu, keys,
// label editing).

#include "common/ListCtrlEx.h"
#include "document/DocumentHost.h"
#include "shell/FramePanes.h"

#include <QTreeWidget>

#include <memory>
#include <vector>

class CFrameRelay;
class CNolObject;
class CObjectList;
class CObjectViewDocument;
class QMenu;

class CObjectView : public QTreeWidget, public CObjectListPane, public CDocumentView {
    Q_OBJECT
public:
    // Drop targets that are no object index.
    static constexpr int kToFront = -2;
    static constexpr int kToBack = -3;
    // The context menus: on a row, and on the empty list.
    static constexpr int kRowMenu = 223;
    static constexpr int kEmptyMenu = 224;
    static constexpr int kRenameCommand = 32858;
    // The empty list's "新規テキスト" and "新規イメージ": a new text or image
    // object on the current sticker, as the insert commands of the main menu.
    static constexpr int kNewTextCommand = 32859;
    static constexpr int kNewImageCommand = 32860;

    explicit CObjectView(CObjectViewDocument* document, QWidget* parent = nullptr);
    ~CObjectView() override;

    // Where the view's messages go; by default the main frame (nothing when there is none).
    void SetRelay(CFrameRelay* relay) { m_relay = relay; m_relaySet = true; }

    void OnInitialUpdate();
    CListCtrlEx& ListCtrl() { return m_list; }
    // The object indices of the selected rows (the first is the topmost);
    // without a selected row the document's selected object, which is then
    // selected alone in the object list.
    void GetSelectedIndices(std::vector<int>& indices);
    void AddObjectRow(CNolObject* object);
    // The object of a row, or null.
    CNolObject* ObjectOfRow(int row) const;
    void OnEditPaste();

    // Drag and drop of rows (the mouse handlers call these).
    bool BeginRowDrag();
    void DragOver(QPoint viewportPoint);
    // Ends the drag at the point; true when a move in the z-order was sent.
    bool DropAt(QPoint viewportPoint);
    void EndDrag();
    bool IsDragging() const { return m_bDragging != 0; }
    // The context menu for a click at a viewport point.
    void RunContextMenu(QPoint viewportPoint);
    // The menus as the view shows them.
    static std::unique_ptr<QMenu> CreateMenu(int menuId);

    bool IsLabelEditing() const { return m_bLabelEditing != 0; }
    // A label edit of the row ended with this text (cancelled: null text).
    void OnEndLabelEdit(int row, const QString* text);
    void OnBeginLabelEdit() { m_bLabelEditing = 1; }
    void OnLabelEditClosed() { m_bLabelEditing = 0; }

    // ---- CObjectListPane ----
    QWidget* PaneWidget() override { return this; }
    void SetObjectList(CObjectList* objects) override;
    void OnDocumentSelection() override;
    void SetUpdatingFlag(int flag) override { m_bUpdating = flag; }
    int UpdatingFlag() const { return m_bUpdating; }
    bool handles(int id) const override;
    void execute(int id) override;
    // The object commands keep no state of their own here.
    bool updateState(int, bool&, bool&) override { return false; }

    // ---- CDocumentView ----
    int GetViewKind() const override { return objectView; }
    void RedrawNow(bool /*erase*/) override { viewport()->update(); }
    Size ClientSize() const override { return {viewport()->width(), viewport()->height()}; }
    // The list lays its rows out itself.
    void UpdateScrollLayout(bool /*keepRelative*/) override { updateGeometries(); }
    void ShowObjectList(CObjectList* objects) override { SetObjectList(objects); }
    void HoldUpdates(bool hold) override { m_bUpdating = hold ? 1 : 0; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void installLabelDelegate();
    CFrameRelay* relay() const;
    void onSelectionFromList();
    int firstSelectedIndex();
    // The z-order keys: true when the key was one of them.
    bool moveByKey(int key, Qt::KeyboardModifiers modifiers);
    void sendIndexMessage(int id, bool evenWhenEmpty);
    int objectIndexOfRow(int row) const;
    QString rowName(const CNolObject* object) const;

    CObjectViewDocument* m_doc = nullptr;
    CFrameRelay* m_relay = nullptr;
    bool m_relaySet = false;
    CListCtrlEx m_list;
    int m_bUpdating = 0;
    int m_bLabelEditing = 0;
    int m_bDragging = 0;
    int m_nDragSource = -1;
    int m_nDropTarget = -1;
    int m_bSelecting = 0;
    QPoint m_pressPoint;
    bool m_bLeftPressed = false;
};
