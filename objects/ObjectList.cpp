#include "objects/ObjectList.h"

#include "common/Geometry.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"

#include <algorithm>
#include <set>

namespace {

// The view command that draws the marked objects into the background picture.
constexpr int kMergeCommand = 1036;

} // namespace

CObjectList::CObjectList(bool owning) : m_bNonOwning(owning ? 0 : 1) {}

CObjectList::~CObjectList()
{
    if (!m_bNonOwning) {
        for (CNolObject* object : m_objects)
            delete object;
    }
    m_objects.clear();
}

// ---- contents ------------------------------------------------------------------

int CObjectList::Add(CNolObject* object)
{
    if (!object)
        return -1;
    m_objects.push_back(object);
    const int index = GetSize() - 1;
    if (!m_bNonOwning) {
        Select(index, 0);
        if (object->m_strName.isEmpty())
            AssignDefaultName(object);
    }
    return index;
}

int CObjectList::InsertAt(int index, CNolObject* object)
{
    if (!object || index < 0 || index > GetSize())
        return -1;
    m_objects.insert(m_objects.begin() + index, object);
    if (!m_bNonOwning) {
        Select(index, 0);
        if (object->m_strName.isEmpty())
            AssignDefaultName(object);
    }
    return index;
}

void CObjectList::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return;
    CNolObject* object = m_objects[size_t(index)];
    m_objects.erase(m_objects.begin() + index);
    if (!m_bNonOwning)
        delete object;
    const int first = GetFirstSelected();
    if (first < 0)
        m_selection.clear();
    else
        m_selection = {first - 1};
}

void CObjectList::DeleteAll()
{
    CancelTracking();
    if (!m_bNonOwning) {
        for (CNolObject* object : m_objects)
            delete object;
    }
    m_objects.clear();
}

void CObjectList::DetachAll()
{
    CancelTracking();
    m_objects.clear();
}

int CObjectList::DeleteObjects(const std::vector<int>& indexes)
{
    CancelTracking();
    std::set<int> doomed;
    for (int index : indexes)
        if (IsValidIndex(index))
            doomed.insert(index);
    std::vector<CNolObject*> kept;
    kept.reserve(m_objects.size());
    for (int i = 0; i < GetSize(); ++i) {
        if (doomed.count(i)) {
            if (!m_bNonOwning)
                delete m_objects[size_t(i)];
        } else {
            kept.push_back(m_objects[size_t(i)]);
        }
    }
    m_objects.swap(kept);
    return 0;
}

void CObjectList::DeleteSelected(CObjectHost* view)
{
    DeleteObjects(m_selection);
    // The old indexes would now name other objects.
    m_selection.clear();
    if (view)
        view->OnObjectsDeleted();
}

int CObjectList::MoveInZOrder(int index, int target)
{
    if (!IsValidIndex(index))
        return 1;
    CNolObject* object = m_objects[size_t(index)];
    if (target == kToTop) {
        m_objects.erase(m_objects.begin() + index);
        m_objects.push_back(object);
    } else if (target == kToBottom) {
        m_objects.erase(m_objects.begin() + index);
        m_objects.insert(m_objects.begin(), object);
    } else {
        target = std::max(target, 0);
        if (IsValidIndex(target))
            std::swap(m_objects[size_t(index)], m_objects[size_t(target)]);
    }
    return 1;
}

int CObjectList::CountType(const QString& tag) const
{
    return int(std::count_if(m_objects.begin(), m_objects.end(),
                             [&](const CNolObject* o) { return o->m_strType == tag; }));
}

void CObjectList::AssignDefaultName(CNolObject* object)
{
    if (object)
        object->SetDefaultName(CountType(object->m_strType));
}

CNolObject* CObjectList::MarkForMerge(int index)
{
    CNolObject* object = GetAt(index);
    if (object)
        object->m_bMergeMark = 1;
    return object;
}

int CObjectList::FindMarked(CNolObject*& object) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_objects[size_t(i)]->m_bMergeMark) {
            object = m_objects[size_t(i)];
            return i;
        }
    }
    object = nullptr;
    return -1;
}

void CObjectList::MergeIntoBackground(CObjectHost* view, const std::vector<int>& indexes)
{
    for (int index : indexes)
        MarkForMerge(index);
    if (view)
        view->ExecuteViewCommand(kMergeCommand);
}

// ---- selection ------------------------------------------------------------------

int CObjectList::Select(int index, int mode)
{
    const int previous = GetFirstSelected();
    switch (mode) {
    case 0:
        m_selection = {index};
        break;
    case 1:
        if (!IsSelected(index))
            m_selection.push_back(index);
        break;
    case 2:
        m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), index), m_selection.end());
        break;
    default:
        break;
    }
    if (!m_bNonOwning) {
        if (CObjectHost* main = CObjectHost::MainWindow())
            main->OnSelectionChanged(index, GetSelectedObject());
    }
    return previous;
}

BOOL CObjectList::IsSelected(int index) const
{
    return IsValidIndex(index) && std::find(m_selection.begin(), m_selection.end(), index) != m_selection.end();
}

bool CObjectList::HasValidSelection() const
{
    return std::any_of(m_selection.begin(), m_selection.end(), [this](int i) { return IsValidIndex(i); });
}

int CObjectList::GetSelectMode(int index, Qt::KeyboardModifiers modifiers) const
{
    if (!(modifiers & Qt::ControlModifier))
        return 0;
    return IsSelected(index) ? 2 : 1;
}

void CObjectList::SelectInRect(const Rect& clientRect, const CViewContext* context)
{
    m_selection.clear();
    if (!context)
        return;
    for (int i = 0; i < GetSize(); ++i) {
        CNolObject* object = m_objects[size_t(i)];
        if (object->m_bLock)
            continue;
        Rect r = object->GetViewRect(context);
        OffsetRect(r, -context->m_ptScroll.x, -context->m_ptScroll.y);
        if (RectInside(r, clientRect))
            m_selection.push_back(i);
    }
}

// ---- geometry of several objects -------------------------------------------------

Rect CObjectList::GetBoundsOf(const std::vector<int>& indexes) const
{
    std::vector<Rect> rects;
    for (int index : indexes)
        if (CNolObject* object = GetAt(index))
            rects.push_back(object->GetBoundingRect());
    return UnionRects(rects);
}

int CObjectList::AlignObjects(int l, int t, int r, int b, int side, const std::vector<int>& indexes)
{
    for (int index : indexes) {
        CNolObject* object = GetAt(index);
        if (!object)
            continue;
        const Rect bound = object->GetBoundingRect();
        Point d{r, b};
        switch (side) {
        case 0: d = {l - bound.left, 0}; break;
        case 1: d = {0, t - bound.top}; break;
        case 2: d = {r - bound.right, 0}; break;
        case 3: d = {0, b - bound.bottom}; break;
        default: break;
        }
        OffsetRect(object->m_rcPosition, d.x, d.y);
    }
    return int(indexes.size());
}

BOOL CObjectList::HitTest(int x, int y, double zoom)
{
    const double back = zoom == 0.0 ? 1.0 : 1.0 / zoom;
    const Point scaled = ScalePoint(x, y, back);
    for (CNolObject* object : m_objects) {
        if (object->m_bLock)
            continue;
        if (object->HitTest(scaled.x, scaled.y, nullptr))
            return TRUE_;
        const Rect p = NormalizeRect(object->m_rcPosition);
        Rect r = ScaleRect(p.left, p.top, p.right, p.bottom, zoom);
        object->AdjustHitRect(r);
        const int widen = int(zoom * 10);
        InflateRect(r, widen, widen);
        const Point c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const double angle = object->GetAngle();
        const Point q = angle == 0.0 ? Point{x, y} : RotatePoint(x, y, c.x, c.y, -angle);
        if (PtInRect(r, q))
            return TRUE_;
    }
    return FALSE_;
}

BOOL CObjectList::HitTestSelected(int x, int y, CViewContext* context)
{
    const double scale = context && context->m_dScale != 0.0 ? context->m_dScale : 1.0;
    const Point p = ScalePoint(x, y, 1.0 / scale);
    for (int index : m_selection) {
        CNolObject* object = GetAt(index);
        if (object && object->HitTest(p.x, p.y, context))
            return TRUE_;
    }
    return FALSE_;
}
