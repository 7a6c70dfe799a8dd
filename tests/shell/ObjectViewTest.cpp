// The object list view inside a real main frame whose document records what
// reaches it: rows of a sticker's objects, selection in both directions, the
// drag that reorders objects, renaming, the z-order keys, commands, paste and
// the context menus.

#include "FrameFakes.h"
#include "common/PopupMenu.h"
#include "common/ResourceLookup.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/ObjectView.h"
#include "shell/ObjectViewDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// An object that describes itself with a type word of the test's choosing.
class RowObject : public CNolObject {
public:
    RowObject(const QString& name, const QString& word) : m_word(word)
    {
        m_strType = QStringLiteral("ROWTEST");
        m_strName = name;
    }
    void GetInfoStrings(QStringList& out) override
    {
        out.clear();
        out << m_strName << GetTransparencyText() << m_word << QStringLiteral("内容 ") + m_strName;
    }
    QString m_word;
};

// The document as both the frame and the view see it.
class ListDocument : public FakeFrameDocument, public CObjectViewDocument {
public:
    CObjectList* GetCurrentObjects() const override { return hasObjects ? const_cast<CObjectList*>(&objects) : nullptr; }
    int GetEditMode() const override { return editMode; }
    void SetEditMode(int mode) override { FakeFrameDocument::SetEditMode(mode); }
    void RedrawEditView(int full) override { calls.append(QStringLiteral("RedrawEditView %1").arg(full)); }
    void DeleteObjects(const std::vector<int>* indices) override
    {
        calls.append(QStringLiteral("DeleteObjects %1").arg(indices ? QStringLiteral("[%1]").arg(join(*indices))
                                                                   : QStringLiteral("selection")));
    }
    void CenterSelected(bool horizontal, bool vertical, int inSticker) override
    {
        calls.append(QStringLiteral("CenterSelected %1 %2 %3").arg(horizontal).arg(vertical).arg(inSticker));
    }
    void MoveObjectInZOrder(int index, int target) override { FakeFrameDocument::MoveObjectInZOrder(index, target); }
    void SetPrintAreaToObject(int index) override { calls.append(QStringLiteral("SetPrintAreaToObject %1").arg(index)); }
    void SaveUndoShownSticker() override { calls.append(QStringLiteral("SaveUndoShownSticker")); }
    void SetModifiedFlag(bool modified) override { FakeFrameDocument::SetModifiedFlag(modified); }
    bool AddNewObject(int type, const Rect* rect, CNolObject* object) override
    {
        if (object)
            added = object->GetTypeTag();
        delete object;
        return FakeFrameDocument::AddNewObject(type, rect, object);
    }

    CObjectList objects;
    bool hasObjects = true;
    QString added;
};

QIcon colouredIcon(int id)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(QRgb(0xFF000000u | uint(id))));
    return QIcon(pixmap);
}

class ObjectViewTest : public ::testing::Test {
protected:
    ObjectViewTest()
    {
        SetIconResourceLoader(colouredIcon);
        view = new CObjectView(&document);
        frame.InstallEditView(&edit);
        frame.InstallObjectView(view);
        frame.SetDocument(&document);
        frame.Router().StopIdleRefresh();
        document.objects.Add(new RowObject(QStringLiteral("文字"), QStringLiteral("Text")));
        document.objects.Add(new RowObject(QStringLiteral("写真"), QStringLiteral("Image")));
        auto* locked = new RowObject(QStringLiteral("線"), QStringLiteral("Line"));
        locked->m_bLock = 1;
        document.objects.Add(locked);
        view->SetObjectList(&document.objects);
        view->resize(400, 300);
        frame.show();
        document.calls.clear();
    }
    ~ObjectViewTest() override
    {
        SetPopupMenuRunner(nullptr);
        SetIconResourceLoader(nullptr);
        frame.SetDocument(nullptr);
        edit.setParent(nullptr);
    }

    QPoint rowCentre(int row) const { return view->visualItemRect(view->topLevelItem(row)).center(); }
    void selectRows(std::initializer_list<int> rows)
    {
        view->clearSelection();
        for (int row : rows)
            view->topLevelItem(row)->setSelected(true);
    }
    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view, &event);
    }
    void choose(int command)
    {
        SetPopupMenuRunner([command](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions())
                if (MenuCommandOf(action) == command)
                    return action;
            return nullptr;
        });
    }
    bool called(const QString& line) const { return document.calls.contains(line); }

    IniSettings settings;
    ListDocument document;
    FakeEditView edit;
    CMainFrame frame;
    CObjectView* view = nullptr;
};

TEST_F(ObjectViewTest, RowsShowTheTopmostObjectFirstWithLockMarkAndIcon)
{
    const QStringList headers = {QStringLiteral("名前"), QStringLiteral("透過率"), QStringLiteral("種類"),
                                 QStringLiteral("内容")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(view->headerItem()->text(c), headers[c]);
    struct Row {
        const char16_t* name;
        const char16_t* word;
        int icon;
        int object;
    } rows[] = {
        {u"Lock : 線", u"Line", 252, 2},
        {u"写真", u"Image", 220, 1},
        {u"文字", u"Text", 139, 0},
    };
    ASSERT_EQ(view->topLevelItemCount(), 3);
    for (int r = 0; r < 3; ++r) {
        QTreeWidgetItem* item = view->topLevelItem(r);
        EXPECT_EQ(item->text(0), QString::fromUtf16(rows[r].name));
        EXPECT_EQ(item->text(1), QStringLiteral("0%"));
        EXPECT_EQ(item->text(2), QString::fromUtf16(rows[r].word));
        EXPECT_EQ(view->ObjectOfRow(r), document.objects.GetAt(rows[r].object));
        const QImage icon = item->icon(0).pixmap(16, 16).toImage();
        EXPECT_EQ(icon.pixel(8, 8) & 0xFFFFFFu, uint(rows[r].icon)) << r;
    }
}

TEST_F(ObjectViewTest, SelectingRowsSelectsTheObjectsAndLeavesPrintRangeMode)
{
    document.editMode = 1;
    selectRows({0, 2});
    EXPECT_EQ(document.objects.Selection(), (std::vector<int>{2, 0}));
    EXPECT_EQ(document.editMode, 2);
    EXPECT_TRUE(called(QStringLiteral("RedrawEditView 0")));
    EXPECT_EQ(view->UpdatingFlag(), 0);
}

TEST_F(ObjectViewTest, DocumentSelectionSelectsTheRowsWithoutEcho)
{
    document.objects.SetSelection({0});
    view->OnDocumentSelection();
    EXPECT_TRUE(view->topLevelItem(2)->isSelected());
    EXPECT_FALSE(view->topLevelItem(0)->isSelected());
    EXPECT_TRUE(document.calls.isEmpty());

    // While the editing view holds the flag the list stays as it is.
    frame.SetObjectViewFlag(1);
    document.objects.SetSelection({2});
    view->OnDocumentSelection();
    EXPECT_TRUE(view->topLevelItem(2)->isSelected());
    EXPECT_FALSE(view->topLevelItem(0)->isSelected());
    frame.SetObjectViewFlag(0);
    frame.Msg173SelectObject();
    EXPECT_TRUE(view->topLevelItem(0)->isSelected());
}

TEST_F(ObjectViewTest, SelectedIndicesFallBackToTheDocumentsSelection)
{
    view->clearSelection();
    document.objects.SetSelection({1});
    std::vector<int> indices;
    view->GetSelectedIndices(indices);
    EXPECT_EQ(indices, std::vector<int>{1});
    EXPECT_EQ(document.objects.Selection(), std::vector<int>{1});
}

TEST_F(ObjectViewTest, DraggingARowMovesTheObjectInTheStackingOrder)
{
    const QPoint belowRows(rowCentre(2).x(), rowCentre(2).y() + 60);
    struct Case {
        int sourceRow;
        QPoint drop;
        const char* sent;
    } cases[] = {
        {0, rowCentre(2), "MoveObjectInZOrder 2 0"},
        {2, rowCentre(0), "MoveObjectInZOrder 0 2"},
        {2, belowRows, "MoveObjectInZOrder 0 -3"},
        {2, QPoint(20, -5), "MoveObjectInZOrder 0 -2"},
        {1, rowCentre(1), nullptr},
    };
    for (const Case& c : cases) {
        document.calls.clear();
        selectRows({c.sourceRow});
        document.calls.clear();
        ASSERT_TRUE(view->BeginRowDrag());
        const bool sent = view->DropAt(c.drop);
        EXPECT_FALSE(view->IsDragging());
        if (c.sent) {
            EXPECT_TRUE(sent);
            EXPECT_EQ(document.calls, QStringList{QString::fromLatin1(c.sent)}) << c.sent;
        } else {
            EXPECT_FALSE(sent);
            EXPECT_TRUE(document.calls.isEmpty());
        }
    }
}

TEST_F(ObjectViewTest, DragByMouseSelectsTheRowUnderThePointer)
{
    selectRows({0});
    QWidget* port = view->viewport();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, port->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &event);
    };
    send(QEvent::MouseButtonPress, rowCentre(0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, rowCentre(1), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(view->IsDragging());
    send(QEvent::MouseMove, rowCentre(1) + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(view->topLevelItem(1)->isSelected());
    EXPECT_FALSE(view->topLevelItem(0)->isSelected());
    document.calls.clear();
    send(QEvent::MouseButtonRelease, rowCentre(1), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(called(QStringLiteral("MoveObjectInZOrder 2 1")));
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(ObjectViewTest, RenamingKeepsTheNameWhenTheTextIsEmpty)
{
    view->OnEndLabelEdit(1, nullptr);
    EXPECT_EQ(document.objects.GetAt(1)->GetName(), QStringLiteral("写真"));
    const QString empty;
    view->OnEndLabelEdit(1, &empty);
    EXPECT_EQ(document.objects.GetAt(1)->GetName(), QStringLiteral("写真"));
    EXPECT_EQ(view->topLevelItem(1)->text(0), QStringLiteral("写真"));
    // Nothing changed so far: no undo step, no modified mark.
    EXPECT_TRUE(document.calls.isEmpty());
    const QString renamed = QStringLiteral("集合写真");
    view->OnEndLabelEdit(1, &renamed);
    EXPECT_EQ(document.objects.GetAt(1)->GetName(), renamed);
    EXPECT_EQ(view->topLevelItem(1)->text(0), renamed);
    // A new name is an edit of the sticker whose objects are shown.
    EXPECT_EQ(document.calls, (QStringList{QStringLiteral("SaveUndoShownSticker"), QStringLiteral("SetModifiedFlag 1")}));
    const QString line = QStringLiteral("罫線");
    view->OnEndLabelEdit(0, &line);
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("Lock : 罫線"));
}

TEST_F(ObjectViewTest, TheEmptyListsNewTextAndNewImageInsertAsTheMainMenuDoes)
{
    EXPECT_TRUE(view->handles(CObjectView::kNewTextCommand));
    EXPECT_TRUE(view->handles(CObjectView::kNewImageCommand));
    std::unique_ptr<QMenu> empty = CObjectView::CreateMenu(CObjectView::kEmptyMenu);
    QList<int> ids;
    for (QAction* action : empty->actions())
        if (!action->isSeparator())
            ids << MenuCommandOf(action);
    EXPECT_EQ(ids, (QList<int>{ID_OBJECT_PASTE, CObjectView::kNewTextCommand, CObjectView::kNewImageCommand}));
}

TEST_F(ObjectViewTest, ZOrderKeysMoveTheFirstSelectedObject)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* sent;
    } cases[] = {
        {Qt::Key_Up, Qt::ControlModifier, "MoveObjectInZOrder 1 -2"},
        {Qt::Key_Down, Qt::ControlModifier, "MoveObjectInZOrder 1 -3"},
        {Qt::Key_Up, Qt::ShiftModifier, "MoveObjectInZOrder 1 2"},
        {Qt::Key_Down, Qt::ShiftModifier, "MoveObjectInZOrder 1 0"},
    };
    for (const Case& c : cases) {
        selectRows({1});
        document.calls.clear();
        key(c.key, c.modifiers);
        EXPECT_EQ(document.calls.value(0), QString::fromLatin1(c.sent));
    }
}

TEST_F(ObjectViewTest, CommandsSendTheSelectedIndices)
{
    struct Case {
        int command;
        std::initializer_list<int> rows;
        QStringList expected;
    } cases[] = {
        {ID_OBJECT_COPY, {0, 1}, {QStringLiteral("OnObjectMessage 178 [2,1] 0")}},
        {ID_OBJECT_COPY, {}, {}},
        {ID_EDIT_CUT, {2}, {QStringLiteral("OnObjectMessage 178 [0] 0"), QStringLiteral("DeleteObjects [0]")}},
        {ID_OBJECT_DELETE, {1}, {QStringLiteral("DeleteObjects selection")}},
        {ID_OBJECT_PROPERTIES, {1}, {QStringLiteral("OnObjectMessage 175 [] 0")}},
        {ID_OBJECT_TO_BACKGROUND, {}, {QStringLiteral("OnObjectMessage 177 [] 0")}},
        {ID_OBJECT_LOCK, {1}, {QStringLiteral("LockObjects [1]")}},
        {ID_POSITION_SET, {0}, {QStringLiteral("SetObjectPosition [2]")}},
        {ID_CENTER_VERTICAL, {0}, {QStringLiteral("CenterSelected 0 1 1")}},
        {ID_CENTER_BOTH, {0}, {QStringLiteral("CenterSelected 1 1 1")}},
        {ID_ZORDER_UP, {1}, {QStringLiteral("MoveObjectInZOrder 1 2")}},
        {ID_ZORDER_BACK, {0}, {QStringLiteral("MoveObjectInZOrder 2 -3")}},
        {ID_OBJECT_SET_PRINT_AREA, {2}, {QStringLiteral("SetPrintAreaToObject 0")}},
    };
    for (const Case& c : cases) {
        selectRows(c.rows);
        document.objects.SetSelection({});
        document.calls.clear();
        // The frame offers the command to the object list first.
        EXPECT_TRUE(frame.Router().Route(c.command));
        QStringList seen = document.calls;
        seen.removeAll(QStringLiteral("RedrawEditView 0"));
        EXPECT_EQ(seen, c.expected) << c.command;
    }
}

TEST_F(ObjectViewTest, PastePrefersTheObjectClipboardFile)
{
    QApplication::clipboard()->setText(QStringLiteral("貼り付ける文字"));
    settings.folder.WriteFile(CObjectList::ClipFileName(), QByteArray("x"));
    view->OnEditPaste();
    EXPECT_EQ(document.calls, QStringList{QStringLiteral("OnObjectMessage 179 [] 0")});

    QFile::remove(settings.folder.File(CObjectList::ClipFileName()));
    document.calls.clear();
    view->OnEditPaste();
    EXPECT_EQ(document.calls, QStringList{QStringLiteral("AddNewObject 2 null object")});
    EXPECT_EQ(document.added, QStringLiteral("NOLTEXT"));
}

TEST_F(ObjectViewTest, ContextMenuRenamesOrPastes)
{
    choose(CObjectView::kRenameCommand);
    view->RunContextMenu(rowCentre(1));
    EXPECT_TRUE(view->IsLabelEditing());
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The edit starts from the bare name; Escape cancels it.
    EXPECT_EQ(editor->text(), QStringLiteral("写真"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->IsLabelEditing());
    EXPECT_EQ(view->topLevelItem(1)->text(0), QStringLiteral("写真"));

    QApplication::clipboard()->setText(QStringLiteral("文字"));
    QFile::remove(settings.folder.File(CObjectList::ClipFileName()));
    document.calls.clear();
    choose(ID_OBJECT_PASTE);
    view->RunContextMenu(QPoint(20, 250));
    EXPECT_EQ(document.calls, QStringList{QStringLiteral("AddNewObject 2 null object")});
}

TEST_F(ObjectViewTest, ContextMenusHoldTheirEntries)
{
    std::unique_ptr<QMenu> row = CObjectView::CreateMenu(CObjectView::kRowMenu);
    std::unique_ptr<QMenu> empty = CObjectView::CreateMenu(CObjectView::kEmptyMenu);
    QStringList texts;
    for (QAction* action : row->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts.first(), QStringLiteral("プロパティ(&P)"));
    EXPECT_TRUE(texts.contains(QStringLiteral("センタリング(&)")));
    EXPECT_EQ(texts.last(), QStringLiteral("一番奥に持ってくる(&B)"));
    EXPECT_EQ(MenuCommandOf(empty->actions().first()), ID_OBJECT_PASTE);
}

TEST_F(ObjectViewTest, DoubleClickAsksForTheObjectsProperties)
{
    QWidget* port = view->viewport();
    const QPoint at = rowCentre(1);
    QMouseEvent press(QEvent::MouseButtonPress, at, port->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, port->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, port->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(port, &press);
    QCoreApplication::sendEvent(port, &release);
    document.calls.clear();
    QCoreApplication::sendEvent(port, &twice);
    EXPECT_EQ(document.calls, QStringList{QStringLiteral("OnObjectMessage 175 [] 0")});
}

TEST_F(ObjectViewTest, TheDocumentRefillsTheListAndHoldsItsUpdates)
{
    CDocumentView* asView = view;
    EXPECT_EQ(asView->GetViewKind(), CDocumentView::objectView);
    document.objects.RemoveAt(2);
    asView->ShowObjectList(&document.objects);
    ASSERT_EQ(view->topLevelItemCount(), 2);
    EXPECT_EQ(view->topLevelItem(0)->text(0), QStringLiteral("写真"));
    EXPECT_TRUE(document.calls.isEmpty());
    asView->HoldUpdates(true);
    EXPECT_EQ(view->UpdatingFlag(), 1);
    asView->HoldUpdates(false);
    EXPECT_EQ(view->UpdatingFlag(), 0);
    // An empty sticker empties the list.
    view->SetObjectList(nullptr);
    EXPECT_EQ(view->topLevelItemCount(), 0);
}

}  // namespace
