// The object list view's mouse and keys: rows dragged to a new place in the
// stacking order, the context menus, the z-order keys and the in-place
// editing of an object's name.

#include "shell/ObjectView.h"

#include "common/PopupMenu.h"
#include "common/ResourceLookup.h"
#include "objects/NolObject.h"
#include "resources/CommandIds.h"
#include "shell/FrameRelay.h"
#include "shell/MainFrame.h"
#include "shell/ObjectViewDocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int dragCursor = 198;

struct MenuEntry {
    int id;               // 0 a separator, -1 opens a submenu, -2 closes it
    const char16_t* text;
};

constexpr MenuEntry rowMenu[] = {
    {ID_OBJECT_PROPERTIES, u"プロパティ(&P)"},
    {CObjectView::kRenameCommand, u"名前の変更(&C)"},
    {ID_OBJECT_TO_BACKGROUND, u"背景に貼り付け(&B)"},
    {0, nullptr},
    {ID_OBJECT_LOCK, u"ロックする(&L)"},
    {ID_OBJECT_UNLOCK, u"ロック解除(&U)"},
    {0, nullptr},
    {ID_OBJECT_COPY, u"コピー(&C)"},
    {32965, u"全てのシールにコピー(&A)"},
    {ID_OBJECT_DELETE, u"削除(&D)"},
    {-1, u"位置(&L)"},
    {ID_POSITION_SET, u"位置設定(&L)"},
    {ID_POSITION_COPY, u"位置コピー(&C)"},
    {ID_POSITION_APPLY, u"位置適応(&A)"},
    {-2, nullptr},
    {-1, u"センタリング(&)"},
    {ID_CENTER_VERTICAL, u"垂直方向(&V)"},
    {ID_CENTER_HORIZONTAL, u"水平方向(&H)"},
    {ID_CENTER_BOTH, u"水平・垂直方向(&B)"},
    {-2, nullptr},
    {ID_OBJECT_SET_PRINT_AREA, u"選択範囲に設定(&S)"},
    {0, nullptr},
    {ID_ZORDER_FRONT, u"一番手前に持ってくる(&T)"},
    {ID_ZORDER_BACK, u"一番奥に持ってくる(&B)"},
};

constexpr MenuEntry emptyMenu[] = {
    {ID_OBJECT_PASTE, u"貼り付け(&V)"},
    {0, nullptr},
    {CObjectView::kNewTextCommand, u"新規テキスト(&T)"},
    {CObjectView::kNewImageCommand, u"新規イメージ(&I)"},
};

template <size_t N>
std::unique_ptr<QMenu> buildMenu(const MenuEntry (&entries)[N])
{
    auto menu = std::make_unique<QMenu>();
    QMenu* into = menu.get();
    for (const MenuEntry& entry : entries) {
        if (entry.id == 0)
            into->addSeparator();
        else if (entry.id == -1)
            into = into->addMenu(QString::fromUtf16(entry.text));
        else if (entry.id == -2)
            into = menu.get();
        else
            into->addAction(QString::fromUtf16(entry.text))->setData(entry.id);
    }
    return menu;
}

// Names are edited in the first column; the edit starts from the bare name
// (without the lock mark) and ends in the view, which renames the object.
class LabelDelegate : public QStyledItemDelegate {
public:
    explicit LabelDelegate(CObjectView* view) : QStyledItemDelegate(view), m_view(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != 0)
            return nullptr;
        m_committed = false;
        m_view->OnBeginLabelEdit();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        const CNolObject* object = m_view->ObjectOfRow(index.row());
        if (edit && object)
            edit->setText(object->GetName());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        const QString text = edit ? edit->text() : QString();
        m_committed = true;
        m_view->OnEndLabelEdit(index.row(), &text);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (!m_committed)
            m_view->OnEndLabelEdit(index.row(), nullptr);
        m_view->OnLabelEditClosed();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    CObjectView* m_view;
    mutable bool m_committed = false;
};

}  // namespace

std::unique_ptr<QMenu> CObjectView::CreateMenu(int menuId)
{
    if (menuId == kRowMenu)
        return buildMenu(rowMenu);
    if (menuId == kEmptyMenu)
        return buildMenu(emptyMenu);
    return nullptr;
}

// ---- label editing ------------------------------------------------------------

void CObjectView::installLabelDelegate()
{
    setItemDelegate(new LabelDelegate(this));
}

void CObjectView::OnEndLabelEdit(int row, const QString* text)
{
    m_bLabelEditing = 0;
    CNolObject* object = ObjectOfRow(row);
    if (!object)
        return;
    // The name is kept in the file with the object: a new one is an edit,
    // with its undo step and the modified mark.
    if (text && !text->isEmpty() && *text != object->GetName() && m_doc) {
        m_doc->SaveUndoShownSticker();
        object->SetName(*text);
        m_doc->SetModifiedFlag(true);
    }
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(0, rowName(object));
}

// ---- drag and drop ------------------------------------------------------------

bool CObjectView::BeginRowDrag()
{
    QList<DWORD> rows;
    if (m_list.GetSelectedItems(rows, false) == 0)
        return false;
    m_bDragging = 1;
    m_nDragSource = int(rows.front());
    viewport()->setCursor(LoadCursorResource(dragCursor));
    return true;
}

void CObjectView::DragOver(QPoint viewportPoint)
{
    const int row = indexOfTopLevelItem(itemAt(viewportPoint));
    if (row >= 0)
        m_list.SelectOnly(row);
}

bool CObjectView::DropAt(QPoint viewportPoint)
{
    if (!m_bDragging)
        return false;
    const int count = m_list.GetItemCount();
    QTreeWidgetItem* item = itemAt(viewportPoint);
    const int row = indexOfTopLevelItem(item);
    const int t = count - 1 - row;
    if (t == m_nDragSource) {
        EndDrag();
        return false;
    }
    if (viewportPoint.y() < 0)
        m_nDropTarget = kToFront;
    else if (item)
        m_nDropTarget = t;
    else if (viewportPoint.y() >= viewport()->height())
        m_nDropTarget = kToBack;
    else
        m_nDropTarget = t == count ? kToBack : t;
    const int source = m_nDragSource;
    const int target = m_nDropTarget;
    EndDrag();
    if (CFrameRelay* frame = relay())
        frame->Msg183MoveInZOrder(source, target);
    return true;
}

void CObjectView::EndDrag()
{
    m_nDragSource = -1;
    m_nDropTarget = -1;
    m_bDragging = 0;
    viewport()->unsetCursor();
}

// ---- mouse --------------------------------------------------------------------

void CObjectView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->position().toPoint();
        m_bLeftPressed = true;
    }
    QTreeWidget::mousePressEvent(event);
}

void CObjectView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_bDragging) {
        DragOver(point);
        return;
    }
    if (m_bLeftPressed && (event->buttons() & Qt::LeftButton) &&
        (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem* pressed = itemAt(m_pressPoint);
        if (pressed && pressed->isSelected() && BeginRowDrag())
            return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CObjectView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_bLeftPressed = false;
    if (m_bDragging) {
        if (event->button() == Qt::LeftButton)
            DropAt(point);
        else if (event->button() == Qt::RightButton)
            EndDrag();
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        RunContextMenu(point);
}

void CObjectView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        if (CFrameRelay* frame = relay())
            frame->Msg175ObjectProperties();
    }
}

void CObjectView::RunContextMenu(QPoint viewportPoint)
{
    QTreeWidgetItem* item = itemAt(viewportPoint);
    std::unique_ptr<QMenu> menu = CreateMenu(item ? kRowMenu : kEmptyMenu);
    CMainFrame* frame = CMainFrame::MainFrame();
    if (frame)
        frame->Router().RefreshPopupMenu(*menu, [this](int id) { return handles(id); });
    const int command = TrackPopupMenu(viewport(), *menu, viewportPoint.x(), viewportPoint.y(), false);
    switch (command) {
    case 0:
        return;
    case kRenameCommand:
        if (item)
            editItem(item, 0);
        return;
    default:
        break;
    }
    if (handles(command))
        execute(command);
    else if (frame)
        frame->Router().Route(command);
}

// ---- keys ---------------------------------------------------------------------

void CObjectView::keyPressEvent(QKeyEvent* event)
{
    if (!m_bLabelEditing)
        moveByKey(event->key(), event->modifiers());
    QTreeWidget::keyPressEvent(event);
}

bool CObjectView::moveByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (!control && !shift)
        return false;
    const int first = firstSelectedIndex();
    if (!m_doc || first < 0)
        return false;
    int target = 0;
    if (control)
        target = key == Qt::Key_Down ? kToBack : kToFront;
    else
        target = key == Qt::Key_Down ? first - 1 : first + 1;
    m_doc->MoveObjectInZOrder(first, target);
    return true;
}
