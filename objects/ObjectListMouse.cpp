// Mouse selection and tracking of the objects on the editing canvas, and the
// object menu. A drag is started by the press, followed by the moves and
// finished by the release; the other selected objects follow the dragged one.

#include "objects/ObjectList.h"

#include "common/Geometry.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"

namespace {

CObjectList::MenuRunner& Runner()
{
    static CObjectList::MenuRunner runner;
    return runner;
}

enum MenuCommand {
    cmdProperties = 32771,
    cmdCopy = 32851,
    cmdCentreVertical = 32916,
    cmdCentreHorizontal = 32917,
    cmdCentreBoth = 32918,
    cmdPosition = 32880,
};

} // namespace

void CObjectList::SetMenuRunner(MenuRunner runner) { Runner() = std::move(runner); }

bool CObjectList::SelectUnder(Point q, Qt::KeyboardModifiers modifiers, CViewContext* context)
{
    bool hit = false;
    for (int i = 0; i < GetSize(); ++i) {
        CNolObject* object = m_objects[size_t(i)];
        // A locked object cannot be picked with the mouse.
        if (!object->m_bLock && object->HitTest(q.x, q.y, context)) {
            Select(i, GetSelectMode(i, modifiers));
            hit = true;
        }
    }
    if (context && context->m_pView)
        context->m_pView->Invalidate();
    return hit;
}

BOOL CObjectList::OnLButtonDown(int mode, CViewContext* context, double zoom, Qt::KeyboardModifiers modifiers)
{
    if (!context || m_objects.empty())
        return FALSE_;
    CancelTracking();
    const double z = zoom == 0.0 ? 1.0 : zoom;
    const Point P = context->m_ptMouse, S = context->m_ptScroll;
    const Point inView{P.x + S.x, P.y + S.y};
    const Point Q = ScalePoint(inView.x, inView.y, 1.0 / z);
    m_ptPressSticker = Q;
    m_nPressMode = mode;

    // A selection that names no object (such as [-1] after a click on empty
    // canvas) counts as nothing selected.
    if (!HasValidSelection())
        SelectUnder(Q, modifiers, context);

    std::vector<CNolObject*> selected;
    for (int index : m_selection)
        if (CNolObject* object = GetAt(index))
            selected.push_back(object);

    m_accRects.clear();
    m_accAngles.clear();
    for (CNolObject* object : selected) {
        object->SetZoom(z);
        CObjectTracker tracker;
        object->GetTracker(tracker, context);
        m_accRects.push_back(tracker.m_rect);
        m_accAngles.push_back(object->GetAngle());
    }
    context->m_pRectAccumulator = &m_accRects;
    context->m_pAngleList = &m_accAngles;

    for (CNolObject* object : selected) {
        CObjectTracker tracker;
        object->GetTracker(tracker, context);
        Rect test = tracker.m_rect;
        InflateRect(test, tracker.m_nHandleSize, tracker.m_nHandleSize);
        CObjGeom geom;
        geom.SetRectAngle(test, object->GetAngle());
        if (mode == 2 || !geom.PtInGeom(inView))
            continue;
        m_rcTrackedOld = object->GetBoundingRect();
        m_dTrackedOldAngle = object->GetAngle();
        if (object->Track(context, context->m_pView, P.x, P.y, 1, S.x, S.y, modifiers)) {
            m_pTracked = object;
            m_dTrackZoom = z;
            return TRUE_;
        }
    }
    EndTracking(context);
    if (!SelectUnder(Q, modifiers, context))
        Select(-1, 0);
    return FALSE_;
}

void CObjectList::OnMouseMove(CViewContext* context, Qt::KeyboardModifiers modifiers)
{
    if (!m_pTracked || !context)
        return;
    m_pTracked->TrackMove(context->m_ptMouse.x, context->m_ptMouse.y, modifiers);
}

BOOL CObjectList::OnLButtonUp(CViewContext* context, Qt::KeyboardModifiers modifiers)
{
    if (!m_pTracked || !context)
        return FALSE_;
    CNolObject* leader = m_pTracked;
    const BOOL changed = leader->TrackEnd(context->m_ptMouse.x, context->m_ptMouse.y, modifiers);
    m_pTracked = nullptr;
    if (!changed) {
        // A click without a drag picks what lies under it.
        EndTracking(context);
        if (!SelectUnder(m_ptPressSticker, modifiers, context))
            Select(-1, 0);
        return FALSE_;
    }
    const Rect newRect = leader->GetBoundingRect();
    leader->OnRectScaled(m_rcTrackedOld, newRect);
    const bool turned = leader->m_bRotateDrag != 0;
    const double turn = leader->GetAngle() - m_dTrackedOldAngle;
    for (int index : m_selection) {
        CNolObject* other = GetAt(index);
        if (!other || other == leader)
            continue;
        if (turned) {
            other->SetAngle(other->GetAngle() + turn);
            continue;
        }
        const Rect before = other->GetBoundingRect();
        const Rect after = CObjectTracker::GetFollowerRect(m_rcTrackedOld, newRect, before, leader->m_nLastHit);
        // The position is replaced directly, whatever the kind does with SetRect.
        other->CNolObject::SetRect(after);
        other->OnRectScaled(before, after);
    }
    EndTracking(context);
    return TRUE_;
}

void CObjectList::CancelTracking()
{
    if (m_pTracked)
        m_pTracked->TrackCancel();
    m_pTracked = nullptr;
}

void CObjectList::EndTracking(CViewContext* context)
{
    for (int index : m_selection)
        if (CNolObject* object = GetAt(index))
            object->ResetZoom();
    if (context) {
        context->m_pRectAccumulator = nullptr;
        context->m_pAngleList = nullptr;
    }
    m_accRects.clear();
    m_accAngles.clear();
}

BOOL CObjectList::OnSetCursor(CObjectHost* view, int hitCode, int message, CViewContext* context, double zoom)
{
    for (int index : m_selection) {
        CNolObject* object = GetAt(index);
        if (!object)
            continue;
        const double previous = object->m_dZoom;
        object->SetZoom(zoom);
        const BOOL set = object->OnSetCursor(view, hitCode, message, context);
        object->SetZoom(previous);
        if (set)
            return TRUE_;
    }
    return FALSE_;
}

int CObjectList::OnContextMenu(CViewContext* context)
{
    if (!context)
        return 1;
    const Point P = context->m_ptMouse, S = context->m_ptScroll;
    if (!HitTestSelected(P.x + S.x, P.y + S.y, context))
        return 1;
    CObjectHost* view = context->m_pView;
    const Point screen = view ? view->ClientToScreen(P) : P;
    const int command = Runner() ? Runner()(view, screen) : 0;
    if (command == 0)
        return 0;
    HandleMenuCommand(command, context);
    return 1;
}

bool CObjectList::HandlesMenuCommand(int command)
{
    switch (command) {
    case cmdProperties:
    case cmdCopy:
    case cmdCentreVertical:
    case cmdCentreHorizontal:
    case cmdCentreBoth:
    case cmdPosition:
        return true;
    default:
        return false;
    }
}

int CObjectList::HandleMenuCommand(int command, CViewContext* context)
{
    CObjectHost* main = CObjectHost::MainWindow();
    switch (command) {
    case 0:
        return 0;
    case cmdProperties:
        return ShowSelectedProperties(context);
    case cmdCopy:
        if (main)
            main->CopyObjects(m_selection);
        return 1;
    case cmdCentreVertical:
    case cmdCentreHorizontal:
    case cmdCentreBoth:
    case cmdPosition:
        if (main)
            main->RelayIndexCommand(command, m_selection);
        return 1;
    default:
        if (main)
            main->RouteCommand(command);
        return 1;
    }
}

int CObjectList::ShowSelectedProperties(CViewContext* context)
{
    CNolObject* object = GetSelectedObject();
    if (!object || !context)
        return 0;
    context->m_ptMouse = {object->m_rcPosition.left, object->m_rcPosition.top};
    return object->EditProperties(context);
}
