// The relay: the private messages of the views and dialogs handed on to the
// document and the views, and the drag status they show.

#include "shell/MainFrame.h"

#include "resources/CommandIds.h"
#include "shell/FrameDocument.h"
#include "shell/FramePanes.h"
#include "shell/FrameStatusBar.h"
#include "shell/StatusPaneTexts.h"

#include <QCursor>

namespace {

// The object types a ready-made object is added as.
constexpr int textObjectType = 2;
constexpr int imageObjectType = 3;
constexpr int dragStatusHoldMs = 500;

CObjectMessageParam indexParam(const std::vector<int>& indices)
{
    CObjectMessageParam param;
    param.indices = indices;
    return param;
}

CObjectMessageParam valueParam(int value)
{
    CObjectMessageParam param;
    param.value = value;
    return param;
}

}  // namespace

bool CMainFrame::relayReady() const
{
    return m_document && m_editView;
}

void CMainFrame::ShowStatusMessage(int id)
{
    m_statusBar->ShowPrompt(id);
    UpdateInfoPanes(QCursor::pos());
    m_statusBar->repaint();
}

void CMainFrame::NotifyObjectView(CObjectList* objects)
{
    if (m_objectView)
        m_objectView->SetObjectList(objects);
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CMainFrame::SetObjectViewFlag(int flag)
{
    if (m_objectView)
        m_objectView->SetUpdatingFlag(flag);
}

void CMainFrame::Msg173SelectObject()
{
    if (!relayReady())
        return;
    if (m_objectView)
        m_objectView->OnDocumentSelection();
    int percent = 0;
    if (m_transparencyBar && m_document->GetSelectedObjectTransparency(percent))
        m_transparencyBar->ShowTransparency(percent);
}

void CMainFrame::Msg175ObjectProperties()
{
    if (relayReady())
        m_document->OnObjectMessage(175, {});
}

void CMainFrame::Msg177ObjectsToBackground(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->OnObjectMessage(177, indexParam(indices));
}

void CMainFrame::Msg178CopyObjects(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->OnObjectMessage(178, indexParam(indices));
}

void CMainFrame::Msg179PasteObjects()
{
    if (relayReady())
        m_document->OnObjectMessage(179, {});
}

void CMainFrame::Msg181AddTextObject(CNolObject* object)
{
    if (relayReady())
        m_document->AddNewObject(textObjectType, nullptr, object);
}

void CMainFrame::Msg182AddImageObject(CNolObject* object)
{
    if (relayReady())
        m_document->AddNewObject(imageObjectType, nullptr, object);
}

void CMainFrame::Msg183MoveInZOrder(int index, int target)
{
    if (relayReady())
        m_document->MoveObjectInZOrder(index, target);
}

void CMainFrame::Msg1124SetObjectList(CObjectList* objects)
{
    if (relayReady() && m_objectView)
        m_objectView->SetObjectList(objects);
}

void CMainFrame::Msg1224GetGrid(CGridInfo& record)
{
    if (relayReady())
        m_document->GetGridMetrics(record);
}

void CMainFrame::Msg1524SetTransparency(int percent)
{
    if (relayReady())
        m_document->OnObjectMessage(1524, valueParam(percent));
}

void CMainFrame::Msg32880SetPosition(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->SetObjectPosition(indices);
}

void CMainFrame::Msg32881CopyPosition(CNolObject* object)
{
    if (relayReady())
        m_document->CopyObjectPosition(object);
}

void CMainFrame::Msg32882ApplyPosition(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->ApplyObjectPosition(indices);
}

void CMainFrame::Msg32916CenterVertically(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->CenterObjects(indices, false, true, true);
}

void CMainFrame::Msg32917CenterHorizontally(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->CenterObjects(indices, true, false, true);
}

void CMainFrame::Msg32918CenterBoth(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->CenterObjects(indices, true, true, true);
}

void CMainFrame::Msg32945Lock(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->LockObjects(indices);
}

void CMainFrame::Msg32946Unlock(const std::vector<int>& indices)
{
    if (relayReady())
        m_document->UnlockObjects(indices);
}

void CMainFrame::Msg62002DragRect(const Rect& clientRect)
{
    if (!relayReady())
        return;
    ShowStatusMessage(IDS_DRAG_PROMPT);
    Point scroll = m_editView->ScrollPosition();
    Rect view{clientRect.left + scroll.x, clientRect.top + scroll.y, clientRect.right + scroll.x,
              clientRect.bottom + scroll.y};
    double leftMm = 0, topMm = 0, rightMm = 0, bottomMm = 0;
    m_document->ViewToMillimeters(view.left, view.top, leftMm, topMm);
    m_document->ViewToMillimeters(view.right, view.bottom, rightMm, bottomMm);
    m_statusBar->SetPaneText(1, StatusPaneTexts::DragRectPixels(view));
    m_statusBar->SetPaneText(2, StatusPaneTexts::DragRectMillimetres(leftMm, topMm, rightMm, bottomMm));
    m_dragStatus = 1;
    m_dragStatusTime.start();
}

void CMainFrame::OnDragStatusTimer()
{
    if (m_dragStatus && m_dragStatusTime.isValid() && m_dragStatusTime.elapsed() > dragStatusHoldMs)
        m_dragStatus = 0;
}
