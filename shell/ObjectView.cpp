#include "shell/ObjectView.h"

#include "common/FileHelpers.h"
#include "objects/NolObject.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "resources/CommandIds.h"
#include "shell/FrameRelay.h"
#include "shell/MainFrame.h"
#include "shell/ObjectViewDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>

namespace {

// Icons of the rows by the object's type word.
constexpr int textIcon = 139;
constexpr int imageIcon = 220;
constexpr int shapeIcon = 248;
constexpr int lineIcon = 252;

int imageOfTypeWord(const QString& word)
{
    if (word == QLatin1String("Image"))
        return 1;
    if (word == QLatin1String("Shape"))
        return 2;
    if (word == QLatin1String("Line"))
        return 3;
    return 0;
}

constexpr int renameColumn = 0;

}  // namespace

CObjectView::CObjectView(CObjectViewDocument* document, QWidget* parent) : QTreeWidget(parent), m_doc(document)
{
    setObjectName(QStringLiteral("CObjectView"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    installLabelDelegate();
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CObjectView::onSelectionFromList);
    OnInitialUpdate();
}

CObjectView::~CObjectView() = default;

void CObjectView::OnInitialUpdate()
{
    m_list.AttachTo(this);
    if (m_list.GetColumnCount() != 0)
        return;
    // Labels are edited in place; the selection shows while the list has no focus.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_list.AddIcon(textIcon);
    m_list.AddIcon(imageIcon);
    m_list.AddIcon(shapeIcon);
    m_list.AddIcon(lineIcon);
    m_list.AddColumn(QStringLiteral("名前"), 100);
    m_list.AddColumn(QStringLiteral("透過率"), 50);
    m_list.AddColumn(QStringLiteral("種類"), 50);
    m_list.AddColumn(QStringLiteral("内容"), 300);
    m_list.CreateColumns();
}

CFrameRelay* CObjectView::relay() const
{
    if (m_relaySet)
        return m_relay;
    return CMainFrame::MainFrame();
}

// ---- rows ---------------------------------------------------------------------

QString CObjectView::rowName(const CNolObject* object) const
{
    return object->m_bLock ? QStringLiteral("Lock : ") + object->GetName() : object->GetName();
}

void CObjectView::SetObjectList(CObjectList* objects)
{
    m_bSelecting = 1;
    m_list.DeleteAllItems();
    if (objects) {
        for (int i = 0; i < objects->GetSize(); ++i) {
            if (CNolObject* object = objects->GetAt(i))
                AddObjectRow(object);
        }
    }
    m_bSelecting = 0;
}

void CObjectView::AddObjectRow(CNolObject* object)
{
    QStringList texts;
    object->GetInfoStrings(texts);
    if (texts.isEmpty())
        texts << object->GetName();
    texts[0] = rowName(object);
    m_list.AddRow(texts, quintptr(object), imageOfTypeWord(texts.value(2)));
    if (QTreeWidgetItem* item = topLevelItem(0))
        item->setFlags(item->flags() | Qt::ItemIsEditable);
}

CNolObject* CObjectView::ObjectOfRow(int row) const
{
    if (row < 0 || row >= m_list.GetItemCount())
        return nullptr;
    return reinterpret_cast<CNolObject*>(m_list.GetItemData(row));
}

int CObjectView::objectIndexOfRow(int row) const
{
    int index = row;
    m_list.ReverseIndex(index);
    return index;
}

// ---- selection ----------------------------------------------------------------

void CObjectView::GetSelectedIndices(std::vector<int>& indices)
{
    indices.clear();
    QList<DWORD> rows;
    m_list.GetSelectedItems(rows, false);
    for (DWORD index : rows)
        indices.push_back(int(index));
    if (!indices.empty() || !m_doc)
        return;
    CObjectList* objects = m_doc->GetCurrentObjects();
    CNolObject* selected = objects ? objects->GetSelectedObject() : nullptr;
    if (!selected)
        return;
    int row = m_list.FindItemData(quintptr(selected));
    if (row < 0)
        return;
    m_list.ReverseIndex(row);
    indices.push_back(row);
    objects->Select(row, 0);
}

int CObjectView::firstSelectedIndex()
{
    std::vector<int> indices;
    GetSelectedIndices(indices);
    return indices.empty() ? -1 : indices.front();
}

void CObjectView::onSelectionFromList()
{
    if (m_bSelecting || !m_doc)
        return;
    CObjectList* objects = m_doc->GetCurrentObjects();
    if (!objects || objects->GetSize() == 0 || m_bUpdating)
        return;
    m_bUpdating = 1;
    QList<DWORD> rows;
    m_list.GetSelectedItems(rows, false);
    std::vector<int> indices;
    for (DWORD index : rows)
        indices.push_back(int(index));
    objects->SetSelection(indices);
    if (m_doc->GetEditMode() == 1)
        m_doc->SetEditMode(2);
    m_doc->RedrawEditView(0);
    // The transparency bar follows the selection; this view ignores the
    // echo while its updating flag is set.
    if (CFrameRelay* target = relay())
        target->Msg173SelectObject();
    m_bUpdating = 0;
}

void CObjectView::OnDocumentSelection()
{
    if (m_bUpdating || !m_doc)
        return;
    CObjectList* objects = m_doc->GetCurrentObjects();
    if (!objects)
        return;
    m_bSelecting = 1;
    const int count = m_list.GetItemCount();
    QList<DWORD> rows;
    for (int index : objects->Selection()) {
        const int row = count - 1 - index;
        if (row >= 0 && row < count)
            rows << DWORD(row);
    }
    m_list.SelectMatching(rows);
    m_bSelecting = 0;
}

// ---- commands -----------------------------------------------------------------

bool CObjectView::handles(int id) const
{
    switch (id) {
    case ID_OBJECT_COPY:
    case ID_EDIT_CUT:
    case ID_OBJECT_PASTE:
    case ID_OBJECT_DELETE:
    case ID_OBJECT_PROPERTIES:
    case ID_OBJECT_TO_BACKGROUND:
    case ID_POSITION_SET:
    case ID_POSITION_COPY:
    case ID_POSITION_APPLY:
    case ID_CENTER_VERTICAL:
    case ID_CENTER_HORIZONTAL:
    case ID_CENTER_BOTH:
    case ID_OBJECT_LOCK:
    case ID_OBJECT_UNLOCK:
    case ID_ZORDER_FRONT:
    case ID_ZORDER_BACK:
    case ID_ZORDER_UP:
    case ID_ZORDER_DOWN:
    case ID_OBJECT_SET_PRINT_AREA:
    case kRenameCommand:
    case kNewTextCommand:
    case kNewImageCommand:
        return true;
    default:
        return false;
    }
}

void CObjectView::sendIndexMessage(int id, bool evenWhenEmpty)
{
    CFrameRelay* target = relay();
    if (!target)
        return;
    std::vector<int> indices;
    GetSelectedIndices(indices);
    if (indices.empty() && !evenWhenEmpty)
        return;
    switch (id) {
    case ID_OBJECT_COPY:
        target->Msg178CopyObjects(indices);
        break;
    case ID_OBJECT_TO_BACKGROUND:
        target->Msg177ObjectsToBackground(indices);
        break;
    case ID_POSITION_SET:
        target->Msg32880SetPosition(indices);
        break;
    case ID_POSITION_APPLY:
        target->Msg32882ApplyPosition(indices);
        break;
    case ID_OBJECT_LOCK:
        target->Msg32945Lock(indices);
        break;
    case ID_OBJECT_UNLOCK:
        target->Msg32946Unlock(indices);
        break;
    default:
        break;
    }
}

void CObjectView::execute(int id)
{
    switch (id) {
    case ID_OBJECT_COPY:
    case ID_POSITION_SET:
    case ID_POSITION_APPLY:
    case ID_OBJECT_LOCK:
    case ID_OBJECT_UNLOCK:
        sendIndexMessage(id, false);
        return;
    case ID_OBJECT_TO_BACKGROUND:
        sendIndexMessage(id, true);
        return;
    case ID_EDIT_CUT: {
        std::vector<int> indices;
        GetSelectedIndices(indices);
        if (CFrameRelay* target = relay())
            target->Msg178CopyObjects(indices);
        if (m_doc)
            m_doc->DeleteObjects(&indices);
        return;
    }
    case ID_OBJECT_PASTE:
        OnEditPaste();
        return;
    case ID_OBJECT_DELETE:
        if (m_doc)
            m_doc->DeleteObjects(nullptr);
        return;
    case ID_OBJECT_PROPERTIES:
        if (CFrameRelay* target = relay())
            target->Msg175ObjectProperties();
        return;
    case ID_POSITION_COPY: {
        std::vector<int> indices;
        GetSelectedIndices(indices);
        CObjectList* objects = m_doc ? m_doc->GetCurrentObjects() : nullptr;
        CNolObject* object = objects && !indices.empty() ? objects->GetAt(indices.front()) : nullptr;
        CFrameRelay* target = relay();
        if (object && target)
            target->Msg32881CopyPosition(object);
        return;
    }
    case ID_CENTER_VERTICAL:
        if (m_doc)
            m_doc->CenterSelected(false, true, 1);
        return;
    case ID_CENTER_HORIZONTAL:
        if (m_doc)
            m_doc->CenterSelected(true, false, 1);
        return;
    case ID_CENTER_BOTH:
        if (m_doc)
            m_doc->CenterSelected(true, true, 1);
        return;
    case ID_ZORDER_FRONT:
    case ID_ZORDER_BACK:
    case ID_ZORDER_UP:
    case ID_ZORDER_DOWN: {
        const int first = firstSelectedIndex();
        if (!m_doc || first < 0)
            return;
        const int target = id == ID_ZORDER_FRONT ? kToFront
                           : id == ID_ZORDER_BACK ? kToBack
                           : id == ID_ZORDER_UP   ? first + 1
                                                  : first - 1;
        m_doc->MoveObjectInZOrder(first, target);
        return;
    }
    case ID_OBJECT_SET_PRINT_AREA: {
        const int first = firstSelectedIndex();
        if (m_doc && first >= 0)
            m_doc->SetPrintAreaToObject(first);
        return;
    }
    case kNewTextCommand:
    case kNewImageCommand:
        if (CMainFrame* frame = CMainFrame::MainFrame())
            frame->ExecuteCommand(id == kNewTextCommand ? ID_INSERT_TEXT : ID_INSERT_IMAGE);
        return;
    case kRenameCommand:
        // As a command it starts the edit of the selected row's name.
        if (QTreeWidgetItem* item = currentItem())
            editItem(item, 0);
        return;
    default:
        return;
    }
}

void CObjectView::OnEditPaste()
{
    CFrameRelay* target = relay();
    if (!target)
        return;
    if (FileExists(GetAppFilePath(CObjectList::ClipFileName()))) {
        target->Msg179PasteObjects();
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The document takes the new object.
    target->Msg181AddTextObject(new CNolText(text));
}
