// Moving the selection (or, in the print-range mode, the print range) with
// the arrow keys: each key moves an outline on the screen; the release of the
// arrow key puts the objects where the outline is, as one undoable step.
// Ctrl and Shift choose the step (5, 10, both 50 picture pixels); pressing
// either alone drops the move under way.

#include "shell/NoluView.h"

#include "common/Geometry.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "shell/NoluViewDocument.h"
#include "shell/NoluViewGeometry.h"

#include <QKeyEvent>

namespace {

constexpr int kModePrintRange = 1;

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool IsStepKey(int key) { return key == Qt::Key_Shift || key == Qt::Key_Control; }

} // namespace

void CNoluView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (!IsArrow(key) && !IsStepKey(key)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A held Shift or Ctrl repeats; only its first press counts.
    if (!(IsStepKey(key) && event->isAutoRepeat()))
        guarded([&] { onKeyDown(key, event->modifiers()); });
    event->accept();
}

void CNoluView::keyReleaseEvent(QKeyEvent* event)
{
    // A held arrow key repeats as press and release pairs; the move ends at the real release.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    guarded([&] { onKeyUp(event->key()); });
    event->accept();
}

void CNoluView::onKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    using namespace NoluViewGeometry;
    CSheel* own = m_doc->GetCurrentSticker(true);
    CObjectList* objects = own ? own->GetObjects() : nullptr;
    if (!objects)
        return;
    const std::vector<int>& selection = objects->Selection();
    const int mode = m_doc->GetEditMode();
    if (!m_bKeyMoveRunning) {
        if (mode == kModePrintRange) {
            m_rcKeyMove = own->GetRect();
            m_bKeyMoveRunning = !m_rcKeyMove.IsEmpty();
        } else if (CNolObject* first = objects->GetSelectedObject()) {
            m_rcKeyMove = first->m_rcPosition;
            m_movedOutlines.clear();
            for (int index : selection) {
                if (CNolObject* object = objects->GetAt(index)) {
                    CObjGeom outline;
                    outline.SetRectAngle(object->m_rcPosition, object->GetAngle());
                    m_movedOutlines.push_back(outline);
                }
            }
            m_bKeyMoveRunning = true;
        }
    }
    const Point d = KeyDelta(key, KeyStep(modifiers));
    if (d.x == 0 && d.y == 0) {
        endKeyboardMove();
        return;
    }
    if (!m_bKeyMoveRunning)
        return;
    OffsetRect(m_rcKeyMove, d.x, d.y);
    if (mode != kModePrintRange) {
        for (CObjGeom& outline : m_movedOutlines)
            outline.Offset(d.x, d.y);
        m_shownOutlines = m_movedOutlines;
    }
    viewport()->update();
}

void CNoluView::onKeyUp(int key)
{
    CSheel* own = m_doc->GetCurrentSticker(true);
    if (IsArrow(key) && m_bKeyMoveRunning && own) {
        CObjectList* objects = own->GetObjects();
        if (m_doc->GetEditMode() == kModePrintRange) {
            if (m_rcKeyMove != own->GetRect()) {
                m_doc->SaveUndo();
                own->SetRect(m_rcKeyMove);
                m_doc->SetModifiedFlag(true);
            }
            m_doc->RedrawEditView(0);
            m_doc->SetLastEditedSticker(m_doc->GetCurrentIndex());
            m_doc->RedrawPreview(1);
        } else if (CNolObject* first = objects ? objects->GetSelectedObject() : nullptr) {
            const int dx = m_rcKeyMove.left - first->m_rcPosition.left;
            const int dy = m_rcKeyMove.top - first->m_rcPosition.top;
            m_doc->SetUndoType(1);
            m_doc->SaveUndo();
            for (int index : objects->Selection())
                if (CNolObject* object = objects->GetAt(index))
                    object->Offset(dx, dy);
            m_doc->SetModifiedFlag(true);
            m_doc->SetLastEditedSticker(m_doc->GetCurrentIndex());
            m_doc->RedrawAll();
        }
    }
    endKeyboardMove();
}

void CNoluView::endKeyboardMove()
{
    const bool shown = !m_shownOutlines.empty();
    m_bKeyMoveRunning = false;
    m_rcKeyMove = {};
    m_shownOutlines.clear();
    m_movedOutlines.clear();
    if (shown)
        viewport()->update();
}
