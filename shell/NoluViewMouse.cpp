// The mouse in the editing view, by the document's edit mode: 1 print range,
// 2 text, 3 image, 4 shape, 5 move, 6 line, 7 zoom, 8 rich text.
//
// A left press starts a gesture: a rubber band (print range, selection
// rectangle, the rectangle or line of a new object), or a drag of objects
// that the object list tracks until the release. The press point, the
// previous and the current point go into the document's drag record, which
// the status bar reads. While a rubber band runs the point is kept inside the
// visible canvas (what a clipped cursor did) and the view scrolls when it
// reaches the edge. Double clicks are recognised by time, not by the system:
// two left presses within 250 ms open the properties of the object hit.

#include "shell/NoluView.h"

#include "common/AutoScrollAtEdge.h"
#include "common/Geometry.h"
#include "common/PopupMenu.h"
#include "common/ResourceLookup.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "shell/FrameDocument.h"
#include "shell/MainFrame.h"
#include "shell/NoluViewDocument.h"
#include "shell/NoluViewGeometry.h"
#include "shell/StatusMessage.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

enum EditMode { modeNone = 0, modePrintRange = 1, modeText = 2, modeImage = 3, modeShape = 4, modeMove = 5,
                modeLine = 6, modeZoom = 7, modeRichText = 8 };

constexpr int kIdCancel = 2;
constexpr int kPasteObjectsCommand = 57637;
constexpr int kPastePictureCommand = 32965;
constexpr int kPasteObjectsMessage = 179;
constexpr int kPasteMenu = 292;

bool StartsRubberBandWithoutHit(int mode)
{
    return mode == modeImage || mode == modeShape || mode == modeMove || mode == modeLine || mode == modeRichText;
}

bool PassesPressToObjects(int mode)
{
    return mode >= modeText && mode <= modeRichText && mode != modeZoom;
}

Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

Point PointOf(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

void SetObjectViewFlag(int flag)
{
    if (CMainFrame* frame = CMainFrame::MainFrame())
        frame->SetObjectViewFlag(flag);
}

} // namespace

// ---- Qt events -------------------------------------------------------------------------

void CNoluView::mousePressEvent(QMouseEvent* event)
{
    guarded([&] {
        if (event->button() == Qt::LeftButton)
            onLeftDown(PointOf(event), event->modifiers());
        else if (event->button() == Qt::RightButton)
            onRightDown(PointOf(event));
    });
    event->accept();
}

void CNoluView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The window knows no system double click: the second press is a press,
    // and the 250 ms rule decides.
    mousePressEvent(event);
}

void CNoluView::mouseMoveEvent(QMouseEvent* event)
{
    const Point client = PointOf(event);
    guarded([&] {
        if (m_bObjectDrag || m_bCaptured)
            onDragMove(client, event->modifiers());
        else if (event->buttons() == Qt::NoButton)
            updateCursor(client);
    });
    event->accept();
}

void CNoluView::mouseReleaseEvent(QMouseEvent* event)
{
    guarded([&] {
        if (event->button() == Qt::LeftButton)
            onLeftUp(PointOf(event), event->modifiers());
        else if (event->button() == Qt::RightButton)
            onRightUp(PointOf(event));
    });
    event->accept();
}

void CNoluView::contextMenuEvent(QContextMenuEvent* event)
{
    // The paste menu follows the right button's release (see onRightUp).
    event->accept();
}

// ---- left button -------------------------------------------------------------------------

void CNoluView::onLeftDown(Point client, Qt::KeyboardModifiers modifiers)
{
    using namespace NoluViewGeometry;
    if (m_bSwallowNextPress) {
        m_bSwallowNextPress = 0;
        return;
    }
    CEditDragRecord& drag = m_doc->DragRecord();
    drag = {};
    m_rcRubber = {};
    CSheel* own = m_doc->GetCurrentSticker(true);
    if (!own)
        return;
    m_doc->SetPressState(false);

    const double z = zoom();
    CSheel* shown = m_doc->GetCurrentSticker(false);
    const Rect clip = CursorClip(z, (shown ? shown : own)->GetImageSize(), clientSize());
    const int mode = m_doc->GetEditMode();
    if (mode == modeZoom) {
        m_doc->StepZoom(0, 0);
        return;
    }
    const Point scroll = GetScrollPosition();
    const Point view = Add(client, scroll);
    CObjectList* objects = own->GetObjects();
    const bool hit = objects && objects->HitTest(view.x, view.y, z);

    const uint32_t pressMs = now();
    if (m_bHadLeftPress && pressMs - m_nLastLeftPress < kDoubleClickMs && hit) {
        releaseCapture();
        onDoubleClick();
        return;
    }
    m_nLastLeftPress = pressMs;
    m_bHadLeftPress = true;

    if (mode == modePrintRange || (!hit && StartsRubberBandWithoutHit(mode))) {
        drag.pressClient = drag.previousClient = drag.currentClient = client;
        drag.pressView = drag.previousView = drag.currentView = view;
        m_bPrintRangeSet = 0;
        if (!clip.IsEmpty()) {
            m_rcClip = clip;
            m_bCaptured = true;
        }
    }
    if (PassesPressToObjects(mode) && objects) {
        m_doc->SetUndoType(1);
        m_doc->SaveUndo();
        SetObjectViewFlag(1);
        m_dragContext = contextAt(client);
        if (objects->OnLButtonDown(mode, &m_dragContext, z, modifiers)) {
            // The objects follow the mouse until the release.
            m_bObjectDrag = true;
            ++m_nDragGeneration;
            m_bObjectPressHit = hit;
            m_bCaptured = false;
            m_rcClip = {};
            viewport()->update();
            return;
        }
        m_bObjectPressHit = hit;
        objectPressDone(false);
    }
}

void CNoluView::objectPressDone(bool changed)
{
    if (!changed)
        m_doc->DiscardUndo();
    SetObjectViewFlag(0);
    m_rcClip = {};
    if (changed)
        m_doc->SetModifiedFlag(true);
    m_doc->SetSecondRedrawMarker();
    if (!changed) {
        m_doc->RedrawEditView(0);
        if (m_bObjectPressHit)
            m_doc->SetPressState(true);
    } else {
        m_doc->RedrawAll();
    }
}

void CNoluView::finishObjectDrag(Point client, Qt::KeyboardModifiers modifiers)
{
    m_bObjectDrag = false;
    CObjectList* objects = ownObjects();
    bool changed = false;
    if (objects) {
        m_dragContext.m_ptMouse = client;
        m_dragContext.m_ptScroll = GetScrollPosition();
        changed = objects->OnLButtonUp(&m_dragContext, modifiers) != 0;
    }
    objectPressDone(changed);
}

void CNoluView::onDragMove(Point client, Qt::KeyboardModifiers modifiers)
{
    using namespace NoluViewGeometry;
    if (m_bObjectDrag) {
        if (CObjectList* objects = ownObjects()) {
            m_dragContext.m_ptMouse = client;
            objects->OnMouseMove(&m_dragContext, modifiers);
        }
        viewport()->update();
        return;
    }
    CSheel* shown = m_doc->GetCurrentSticker(false);
    if (!shown)
        return;
    client = ClampToClip(client, m_rcClip);
    AutoScrollAtEdge(this, client.x, client.y);

    const Point scroll = GetScrollPosition();
    const Size canvas = CanvasSize(shown->GetImageSize(), zoom());
    CEditDragRecord& drag = m_doc->DragRecord();
    drag.pressClient = PullInsideCanvas(ViewToClient(drag.pressView, scroll), clientSize(), canvas);
    drag.previousView = drag.currentView = Add(client, scroll);
    drag.previousClient = drag.currentClient = client;

    const int mode = m_doc->GetEditMode();
    m_bRubberShown = 1;
    m_bRubberIsLine = mode == modeLine;
    m_rcRubber = {drag.pressClient.x, drag.pressClient.y, client.x, client.y};
    viewport()->update();
}

void CNoluView::onLeftUp(Point client, Qt::KeyboardModifiers modifiers)
{
    using namespace NoluViewGeometry;
    if (m_bObjectDrag) {
        finishObjectDrag(client, modifiers);
        return;
    }
    CSheel* shown = m_doc->GetCurrentSticker(false);
    const int mode = m_doc->GetEditMode();
    if (!shown || mode == modeZoom || m_doc->GetPressState())
        return;
    const double z = zoom();
    bool changed = false;
    bool rangeSetNow = false;
    if (mode == modeText) {
        releaseCapture();
        const Point view = Add(client, GetScrollPosition());
        const Point p = ScalePoint(view.x, view.y, 1.0 / z);
        const Rect r{p.x, p.y, p.x + 10, p.y + 10};
        changed = m_doc->AddNewObject(modeText, &r, nullptr);
    } else if (mode >= modePrintRange && mode <= modeRichText && m_bCaptured) {
        releaseCapture();
        CSheel* own = m_doc->GetCurrentSticker(true);
        if (!own)
            return;
        const CEditDragRecord& drag = m_doc->DragRecord();
        const Rect picture = DragPictureRect(drag.pressView, drag.currentView, z);
        const Rect view = DragViewRect(drag.pressView, drag.currentView);
        if (mode == modePrintRange) {
            if (!picture.IsEmpty()) {
                m_doc->SaveUndo();
                own->SetRect(picture);
                m_doc->SetModifiedFlag(true);
            }
            m_bPrintRangeSet = 1;
            rangeSetNow = true;
            m_doc->SetSecondRedrawMarker();
            m_bRubberShown = 0;
            UpdateScrollLayout(false);
            changed = true;
        } else if (mode == modeMove) {
            if (CObjectList* objects = own->GetObjects())
                objects->SelectInRect(view, &m_context);
        } else {
            changed = m_doc->AddNewObject(mode, &picture, nullptr);
        }
    }
    m_bRubberShown = 0;
    m_doc->SetLastEditedSticker(m_doc->GetCurrentIndex());
    if (!changed) {
        m_doc->RedrawEditView(0);
    } else if (m_bPrintRangeSet && !rangeSetNow) {
        m_doc->RedrawPreview(1);
        m_doc->RedrawEditView(0);
    } else {
        m_doc->RedrawAll();
    }
    releaseCapture();
}

void CNoluView::onDoubleClick()
{
    CSheel* shown = m_doc->GetCurrentSticker(false);
    CObjectList* objects = shown ? shown->GetObjects() : nullptr;
    if (!objects)
        return;
    CViewContext context = contextAt(m_doc->DragRecord().pressClient);
    m_doc->SaveUndo();
    if (objects->ShowSelectedProperties(&context)) {
        m_doc->SetModifiedFlag(true);
        m_doc->RedrawAll();
        m_doc->RefreshObjectList();
    } else {
        m_doc->DiscardUndo();
    }
}

// ---- right button and the paste menu -------------------------------------------------------

void CNoluView::onRightDown(Point /*client*/)
{
    m_nRightPress = now();
    if (m_bObjectDrag) {
        // The right button cancels a drag of objects.
        if (CObjectList* objects = ownObjects())
            objects->CancelTracking();
        m_bObjectDrag = false;
        objectPressDone(false);
    }
    const int mode = m_doc->GetEditMode();
    if (mode == modePrintRange || mode == modeMove)
        return;
    if (mode == modeZoom) {
        m_doc->StepZoom(1, 0);
        return;
    }
    m_doc->SetEditFullRedraw(1);
    m_doc->SetModifiedFlag(true);
    m_doc->SetSecondRedrawMarker();
    m_bRubberShown = 0;
}

void CNoluView::onRightUp(Point client)
{
    CSheel* shown = m_doc->GetCurrentSticker(false);
    const int mode = m_doc->GetEditMode();
    if (!shown || mode == modeZoom)
        return;
    bool objectMenuShown = false;
    bool objectsChanged = false;
    if (mode == modePrintRange) {
        applyAutoPrintRange();
    } else {
        if (CObjectList* objects = ownObjects()) {
            CViewContext context = contextAt(client);
            const Point scroll = GetScrollPosition();
            objectMenuShown = objects->HitTestSelected(client.x + scroll.x, client.y + scroll.y, &context) != 0;
            const bool handled = objects->OnContextMenu(&context) != 0;
            if (!handled)
                m_bSwallowNextPress = 1;
            // A command of the objects' menu may have changed one (its properties).
            objectsChanged = objectMenuShown && handled;
        }
        m_doc->RedrawAll();
        if (objectsChanged)
            m_doc->RefreshObjectList();
    }
    releaseCapture();
    // A right click on the selected objects has had their menu: the paste
    // menu would open right after it, a second menu for one click.
    if (!objectMenuShown)
        onContextMenu(client);
}

void CNoluView::applyAutoPrintRange()
{
    const PrintRangeChooser& chooser = PrintRangeChooserInstalled();
    const int choice = chooser ? chooser(this) : kIdCancel;
    CSheel* own = m_doc->GetCurrentSticker(true);
    CSheel* shown = m_doc->GetCurrentSticker(false);
    if (!own || !shown || (choice != kWholeBackground && choice != kOptimalPrintRange))
        return;
    m_doc->SaveUndo();
    if (choice == kWholeBackground)
        own->SetRect(shown->GetImageRect());
    else
        own->SetOptimalPrintRect(m_doc->GetOrientedBlock());
    m_doc->SetModifiedFlag(true);
    UpdateScrollLayout(false);
    m_doc->RedrawAll();
}

void CNoluView::onContextMenu(Point client)
{
    if (m_doc->GetEditMode() == modePrintRange || now() - m_nRightPress > kContextMenuMs)
        return;
    const int command = TrackContextMenuOr(viewport(), kPasteMenu, client.x, client.y,
                                           {{QStringLiteral("オブジェクトの貼り付け(&O)"), kPasteObjectsCommand},
                                            {QStringLiteral("クリップボードから貼り付け(&C)"), kPastePictureCommand}});
    CObjectMessageParam param;
    param.hasPoint = true;
    param.point = client;
    if (command == kPasteObjectsCommand)
        m_doc->OnObjectMessage(kPasteObjectsMessage, param);
    else if (command == kPastePictureCommand)
        m_doc->OnObjectMessage(kPastePictureCommand, param);
}

// ---- cursor and prompts ---------------------------------------------------------------------

void CNoluView::updateCursor(Point client)
{
    const int mode = m_doc->GetEditMode();
    CSheel* own = m_doc->GetCurrentSticker(true);
    auto show = [this](const QCursor& cursor, int prompt) {
        viewport()->setCursor(cursor);
        m_nLastPrompt = prompt;
        if (prompt)
            ::ShowStatusMessage(prompt);
    };
    if (!own) {
        if (mode <= modePrintRange)
            show(QCursor(Qt::ArrowCursor), 119);
        else
            show(LoadCursorResource(167, Qt::IBeamCursor), 61454);
        return;
    }
    if (mode == modePrintRange) {
        show(LoadCursorResource(166, Qt::CrossCursor), 1038);
        return;
    }
    if (mode >= modeText) {
        if (CObjectList* objects = own->GetObjects()) {
            CViewContext context = contextAt(client);
            if (objects->OnSetCursor(this, 1, 0x200, &context, zoom())) {
                m_nLastPrompt = 0;
                return;
            }
        }
    }
    switch (mode) {
    case modeText:
    case modeRichText:
        show(LoadCursorResource(167, Qt::IBeamCursor), 57346);
        break;
    case modeImage:
        show(LoadCursorResource(221, Qt::PointingHandCursor), 61454);
        break;
    case modeShape:
        show(LoadCursorResource(166, Qt::CrossCursor), 61455);
        break;
    case modeMove:
        show(QCursor(Qt::ArrowCursor), 61456);
        break;
    case modeLine:
        show(QCursor(Qt::CrossCursor), 0);
        break;
    case modeNone:
        show(QCursor(Qt::ArrowCursor), 1041);
        break;
    default:
        show(QCursor(Qt::ArrowCursor), 0);
        break;
    }
}
