// The main window as the label objects reach it: their selection, copies,
// menu commands and status texts go through the same relay as the views'.

#include "shell/MainFrame.h"

#include "resources/CommandIds.h"
#include "shell/FrameDocument.h"
#include "shell/FramePanes.h"
#include "shell/FrameStatusBar.h"

CObjectHost* CMainFrame::editViewHost() const
{
    auto* host = dynamic_cast<CObjectHost*>(m_editView);
    return host == this ? nullptr : host;
}

void CMainFrame::Invalidate()
{
    if (CObjectHost* view = editViewHost())
        view->Invalidate();
}

void CMainFrame::OnObjectsDeleted()
{
    if (CObjectHost* view = editViewHost())
        view->OnObjectsDeleted();
}

void CMainFrame::SetCursorShape(int cursorIndex)
{
    if (CObjectHost* view = editViewHost())
        view->SetCursorShape(cursorIndex);
}

void CMainFrame::ExecuteViewCommand(int command)
{
    if (CObjectHost* view = editViewHost())
        view->ExecuteViewCommand(command);
}

Size CMainFrame::ClientSize() const
{
    CObjectHost* view = editViewHost();
    return view ? view->ClientSize() : Size{};
}

Point CMainFrame::ClientToScreen(Point p) const
{
    CObjectHost* view = editViewHost();
    return view ? view->ClientToScreen(p) : p;
}

bool CMainFrame::IsAlive() const
{
    CObjectHost* view = editViewHost();
    return view && view->IsAlive();
}

void CMainFrame::OnSelectionChanged(int, CNolObject*)
{
    Msg173SelectObject();
}

void CMainFrame::CopyObjects(const std::vector<int>& indexes)
{
    Msg178CopyObjects(indexes);
}

void CMainFrame::RelayIndexCommand(int command, const std::vector<int>& indexes)
{
    switch (command) {
    case ID_POSITION_SET: Msg32880SetPosition(indexes); break;
    case ID_CENTER_VERTICAL: Msg32916CenterVertically(indexes); break;
    case ID_CENTER_HORIZONTAL: Msg32917CenterHorizontally(indexes); break;
    case ID_CENTER_BOTH: Msg32918CenterBoth(indexes); break;
    case ID_OBJECT_LOCK: Msg32945Lock(indexes); break;
    case ID_OBJECT_UNLOCK: Msg32946Unlock(indexes); break;
    default: ExecuteCommand(command); break;
    }
}

void CMainFrame::RouteCommand(int command)
{
    ExecuteCommand(command);
}

void CMainFrame::ShowDragRect(const Rect& rect)
{
    Msg62002DragRect(rect);
}

void CMainFrame::ShowStatusMessage(int id, const QString& text)
{
    if (text.isEmpty())
        ShowStatusMessage(id);
    else
        m_statusBar->ShowText(text);
}

void CMainFrame::ShowHint(int id)
{
    if (m_showHint)
        m_showHint(id);
}

CGridInfo CMainFrame::GetGrid() const
{
    CGridInfo record;
    if (m_document)
        m_document->GetGridMetrics(record);
    return record;
}
