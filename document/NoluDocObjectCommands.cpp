// The document's object commands: inserting objects of each kind, the object
// messages the main frame relays from the views and the object list, deletion,
// stacking order, locking, positions, alignment and centring, frames, and
// copying objects to every sticker.
//
// Every edit writes its undo step before it changes anything, marks the
// document modified and redraws both views.

#include "document/NoluDoc.h"

#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "common/Hint.h"
#include "common/ProfileHelper.h"
#include "common/TimeLog.h"
#include "document/DocumentDialogs.h"
#include "document/EditViewAccess.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/NolImage.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "objects/ObjectTracker.h"
#include "objects/ViewContext.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <QFileInfo>

namespace {

enum ObjectCommand : int {
    cmdInsertText = 32886,
    cmdInsertImage = 32887,
    cmdInsertShape = 32902,
    cmdShapeTool = 32901,
    cmdInsertFrame = 32885,
    cmdCopyToAllStickers = 32965,
    cmdNoEntry = 32883,
    cmdAlignStickerLeft = 32790,
    cmdAlignStickerRight = 32791,
    cmdAlignStickerTop = 32792,
    cmdAlignStickerBottom = 32796,
    cmdAlignSelectionLeft = 32922,
    cmdAlignSelectionTop = 32940,
    cmdAlignSelectionRight = 32931,
    cmdAlignSelectionBottom = 32942,
    cmdCentreSelectionHorizontal = 32932,
    cmdCentreSelectionVertical = 32941,
};

enum ObjectMessage : int {
    msgProperties = 175,
    msgToBackground = 177,
    msgCopy = 178,
    msgPaste = 179,
    msgTransparency = 1524,
    msgClipboardPicture = 32965,
};

constexpr int kHintTextInsert = 62000;
constexpr int kDefaultCorner = 100;
constexpr int kDefaultSide = 100;
constexpr int kClipboardPictureSide = 150;
constexpr int kUndoPositions = 1;
constexpr int kUndoMarker = 2;
// An axis the position dialog leaves alone: MoveTo keeps it, Offset moves it by 0.
constexpr int kKeepAxis = -10000;

CEditViewAccess* EditAccess(const CNoluDoc& doc)
{
    return dynamic_cast<CEditViewAccess*>(doc.GetEditView());
}

// The editing view's drawing context with the view, its scroll position and the point.
CViewContext EditContext(CEditViewAccess& access, Point mouse)
{
    CViewContext context;
    access.FillContext(context);
    context.m_pView = access.GetObjectHost();
    context.m_ptScroll = access.GetScrollPosition();
    context.m_ptMouse = mouse;
    return context;
}

Point Centre(const Rect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The image's own background flag; other kinds answer with the base's.
bool IsBackgroundImage(const CNolObject& object)
{
    if (const auto* image = dynamic_cast<const CNolImage*>(&object))
        return image->IsBackground() != 0;
    return object.m_bBackground != 0;
}

// The size of the image's picture; other kinds answer with their rectangle's.
Rect PictureRect(const CNolObject& object)
{
    if (const auto* image = dynamic_cast<const CNolImage*>(&object); image && image->m_dib.IsValid())
        return {0, 0, image->m_dib.GetWidth(), image->m_dib.GetHeight()};
    return {0, 0, object.m_rcPosition.Width(), object.m_rcPosition.Height()};
}

std::vector<CNolObject*> ObjectsInOrder(const CObjectList& list)
{
    std::vector<CNolObject*> objects;
    for (int i = 0; i < list.GetSize(); ++i)
        objects.push_back(list.GetAt(i));
    return objects;
}

} // namespace

QString CNoluDoc::TypeTagOf(int type)
{
    switch (type) {
    case objectText: return QStringLiteral("NOLTEXT");
    case objectImage: return QStringLiteral("NOLIMAGE");
    case objectShape: return QStringLiteral("NOLSHAPE");
    case objectLine: return QStringLiteral("NOLLINE");
    case objectRichText: return QStringLiteral("NOLTEXTRICH");
    default: return QString();
    }
}

namespace {

// The undo step for the sticker whose objects an edit of the effective
// sticker changes: the source of a link copy, else the current one.
void SaveUndoForEffective(CNoluDoc& doc)
{
    const CSheel* own = doc.GetCurrentSticker(true);
    if (own && own->IsLinked())
        doc.SaveUndoRange(own->GetLink(), own->GetLink() + 1);
    else
        doc.SaveUndoCurrent();
}

void ShowObjectsOfCurrent(CNoluDoc& doc)
{
    CDocumentView* view = doc.GetObjectView();
    CSheel* sticker = doc.GetCurrentSticker(true);
    if (view && sticker)
        view->ShowObjectList(sticker->GetObjects());
}

// A point of the editing view in picture pixels.
Point ViewToPicture(CNoluDoc& doc, Point view)
{
    Point scroll;
    if (CEditViewAccess* access = EditAccess(doc))
        scroll = access->GetScrollPosition();
    const double zoom = doc.GetZoom(0);
    return ScalePoint(view.x + scroll.x, view.y + scroll.y, zoom == 0.0 ? 1.0 : 1.0 / zoom);
}

} // namespace

// ---- inserting objects -----------------------------------------------------------------

BOOL CNoluDoc::AddNewObject(int type, const Rect* rect, CNolObject* object)
{
    std::unique_ptr<CNolObject> inserted(object);
    WriteLog(QStringLiteral("CNoluDoc::AddNewObject エントリー"));
    CSheel* sticker = GetCurrentSticker(true);
    CEditViewAccess* access = EditAccess(*this);
    CObjectList* list = sticker ? sticker->GetObjects() : nullptr;
    if (!list || !access)
        return 0;

    Point p = rect ? Point{rect->left, rect->top} : Point{0, 0};
    if (!PtInRect(sticker->GetImageRect(), p))
        p = {50, 50};

    WriteLog(QStringLiteral("CNoluDoc::AddNewObject オブジェクト挿入の有無チェック"));
    CViewContext context = EditContext(*access, p);
    bool allowed = true;
    if (CNolObject* selected = list->GetSelectedObject(); rect && selected) {
        // A click on the selected object's handles does not create an object.
        CObjectTracker tracker;
        selected->GetTracker(tracker, &context);
        const Point scroll = context.m_ptScroll;
        if (tracker.HitTest({p.x + scroll.x, p.y + scroll.y}) >= 0)
            allowed = false;
    }

    WriteLog(QStringLiteral("CNoluDoc::AddNewObject オブジェクトタイプ分岐"));
    switch (type) {
    case objectText: {
        if (access->IsMouseCapturedElsewhere() || !allowed)
            return 0;
        ShowHint(kHintTextInsert);
        if (!inserted) {
            auto text = std::make_unique<CNolText>();
            text->SaveLoadDefaults(FALSE_);
            CViewContext dialogContext = context;
            dialogContext.m_ptScroll = {};
            if (!text->Construct(text->m_logFont, &dialogContext))
                return 0;
            inserted = std::move(text);
        } else if (auto* pasted = dynamic_cast<CNolText*>(inserted.get()); pasted && pasted->m_rcPosition.IsEmpty()) {
            // A text made from the clipboard's string has no rectangle yet:
            // without one it could be neither seen whole nor picked.
            pasted->RecalcExtent(&context);
        }
        inserted->SaveLoadDefaults(TRUE_);
        if (const auto* text = dynamic_cast<const CNolText*>(inserted.get()))
            m_crLastText = text->m_attr.m_fill.m_color;
        SaveUndoCurrent();
        list->Add(inserted.release());
        break;
    }
    case objectImage: {
        if (access->IsMouseCapturedElsewhere() || !allowed)
            return 0;
        if (!inserted) {
            inserted = CObjectList::CreateObjectByTag(TypeTagOf(type));
            if (!inserted)
                return 0;
            inserted->SaveLoadDefaults(FALSE_);
        }
        if (!inserted->RunPropertyDialog(&context))
            return 0;
        inserted->SaveLoadDefaults(TRUE_);
        SaveUndoCurrent();
        const Rect own = inserted->m_rcPosition;
        if (IsBackgroundImage(*inserted)) {
            // A background covers the print range and stays behind every object.
            const CSheel* effective = GetCurrentSticker(false);
            const Rect placement = effective ? effective->GetRect() : sticker->GetRect();
            inserted->SetRect(FitRectCover(placement, PictureRect(*inserted)));
            inserted->m_bLock = 1;
            list->InsertAt(0, inserted.release());
        } else {
            Rect placed = rect ? FitRectInside(*rect, own) : Rect{};
            if (placed.IsEmpty()) {
                placed = own;
                OffsetRect(placed, -context.m_ptScroll.x, -context.m_ptScroll.y);
            }
            inserted->SetRect(placed);
            list->Add(inserted.release());
        }
        break;
    }
    case objectShape:
    case objectLine:
    case objectRichText: {
        if (!allowed)
            return 0;
        if (!inserted) {
            inserted = CObjectList::CreateObjectByTag(TypeTagOf(type));
            if (!inserted)
                return 0;
            inserted->SaveLoadDefaults(FALSE_);
            if (rect)
                inserted->SetRect(*rect);
            const int x = rect ? rect->left : kDefaultCorner;
            const int y = rect ? rect->top : kDefaultCorner;
            if (!rect || rect->Width() == 0 || rect->Height() == 0)
                inserted->SetRect({x, y, x + kDefaultSide, y + kDefaultSide});
        }
        if (!inserted->RunPropertyDialog(&context))
            return 0;
        inserted->SaveLoadDefaults(TRUE_);
        SaveUndoCurrent();
        list->Add(inserted.release());
        break;
    }
    default:
        return 0;
    }

    SetModifiedFlag(true);
    access->ClearTrackedObject();
    m_bEditFullRedraw = 1;
    m_bObjectFullRedraw = 1;
    RedrawPreview(1);
    RedrawEditView(1);
    m_nPendingOperation = pendingObjectInserted;
    m_nEditMode = type;
    SetUndoType(kUndoMarker);
    ShowObjectsOfCurrent(*this);
    SaveUndoCurrent();
    return 1;
}

// ---- relayed object messages -------------------------------------------------------------

int CNoluDoc::OnObjectMessage(int message, const ObjectMessageParam& param)
{
    CSheel* sticker = GetCurrentSticker(true);
    if (!sticker || !sticker->GetObjects())
        return -1;
    CObjectList* list = sticker->GetObjects();
    CEditViewAccess* access = EditAccess(*this);

    switch (message) {
    case msgProperties: {
        if (!access)
            break;
        CViewContext context = EditContext(*access, {});
        SaveUndoCurrent();
        if (list->ShowSelectedProperties(&context))
            SetModifiedFlag(true);
        else
            DiscardUndoStep();
        break;
    }
    case msgToBackground:
        SaveUndoCurrent();
        list->MergeIntoBackground(access ? access->GetObjectHost() : nullptr, param.indices);
        SetModifiedFlag(true);
        break;
    case msgCopy:
        SaveUndoCurrent();
        CopyObjectsToClip(param.indices);
        break;
    case msgPaste:
        if (param.hasPoint) {
            const Point at = ViewToPicture(*this, param.point);
            PasteObjects(&at);
        } else {
            PasteObjects(nullptr);
        }
        break;
    case msgTransparency:
        if (CNolObject* selected = list->GetSelectedObject()) {
            SetUndoType(kUndoPositions);
            SaveUndoCurrent();
            selected->m_nTransparency = param.value;
            SetModifiedFlag(true);
        }
        break;
    case msgClipboardPicture:
        if (param.hasPoint) {
            const Point at = ViewToPicture(*this, param.point);
            auto picture = std::make_unique<CDib>();
            if (picture->PasteFromClipboard() && picture->IsValid()) {
                const Rect pictureRect{0, 0, picture->GetWidth(), picture->GetHeight()};
                Rect placed = FitRectInside({0, 0, kClipboardPictureSide, kClipboardPictureSide}, pictureRect);
                OffsetRect(placed, at.x - placed.left, at.y - placed.top);
                if (CNolObject* image = CDocumentDialogs::Current().makeImageObject(std::move(picture), false))
                    AddNewObject(objectImage, &placed, image);
            }
        }
        break;
    default:
        break;
    }
    RedrawAll();
    ShowObjectsOfCurrent(*this);
    return 1;
}

void CNoluDoc::CopyObjectsToClip(const std::vector<int>& indices)
{
    if (CSheel* sticker = GetCurrentSticker(true); sticker && sticker->GetObjects())
        sticker->GetObjects()->CopyToClipFile(indices);
}

void CNoluDoc::PasteObjects(const Point* point)
{
    CSheel* sticker = GetCurrentSticker(true);
    if (!sticker || !sticker->GetObjects())
        return;
    if (!QFileInfo::exists(GetAppFilePath(CObjectList::ClipFileName())))
        return;
    const Size extent = CObjectList::GetClipFileExtent();
    // Only a sticker with no background at all gets one made for the objects.
    // A plain background has no picture either, and it is what every sticker
    // starts with: replacing it by one the size of the objects would shrink
    // the sticker's background and print range into a corner. A clipboard
    // file that yields no objects (damaged) leaves the background alone too.
    if (!sticker->HasBackground() && extent.cx > 0 && extent.cy > 0) {
        // The objects need a background large enough to hold them.
        const QString edit = QStringLiteral("Edit");
        m_nNewWidth = extent.cx + CProfileHelper::GetProfileInt(edit, QStringLiteral("expand_X"), 20);
        m_nNewHeight = extent.cy + CProfileHelper::GetProfileInt(edit, QStringLiteral("expand_Y"), 20);
        m_bShowNewBackgroundDialog = 0;
        m_nPendingOperation = pendingCanvasExpanded;
        OnNewPlainBackground();
        sticker = GetCurrentSticker(true);
        if (!sticker || !sticker->GetObjects())
            return;
    }
    SaveUndoCurrent();
    if (sticker->GetObjects()->PasteFromClipFile(point) == 0) {
        DiscardUndoStep();
        return;
    }
    SetUndoType(kUndoMarker);
    SaveUndoCurrent();
    SetModifiedFlag(true);
}

// ---- deleting, order, locking ---------------------------------------------------------------

void CNoluDoc::DeleteObjects(const std::vector<int>* indices)
{
    CSheel* sticker = GetCurrentSticker(true);
    if (!sticker || !sticker->GetObjects())
        return;
    CObjectList* list = sticker->GetObjects();
    SaveUndoCurrent();
    const std::vector<int> doomed = indices ? *indices : list->Selection();
    list->DeleteObjects(doomed);
    list->Select(0, 0);
    ShowObjectsOfCurrent(*this);
    SetModifiedFlag(true);
    RedrawAll();
}

void CNoluDoc::MoveObjectInZOrder(int index, int target)
{
    CSheel* sticker = GetCurrentSticker(true);
    if (!sticker || !sticker->GetObjects())
        return;
    CObjectList* list = sticker->GetObjects();
    SaveUndoCurrent();
    const std::vector<CNolObject*> before = ObjectsInOrder(*list);
    list->MoveInZOrder(index, target);
    if (ObjectsInOrder(*list) == before) {
        DiscardUndoStep();
        return;
    }
    ShowObjectsOfCurrent(*this);
    RedrawAll();
    SetModifiedFlag(true);
}

namespace {

// The lock is part of the design the file keeps: a change of it is an edit
// like any other, undone with one step and saved.
void SetLock(CNoluDoc& doc, const std::vector<int>& indices, int lock)
{
    CSheel* effective = doc.GetCurrentSticker(false);
    if (!effective || !effective->GetObjects())
        return;
    std::vector<CNolObject*> changing;
    for (int index : indices)
        if (CNolObject* object = effective->GetObjects()->GetAt(index); object && object->m_bLock != lock)
            changing.push_back(object);
    if (!changing.empty()) {
        doc.SaveUndoSticker(doc.GetEffectiveIndex());
        for (CNolObject* object : changing)
            object->m_bLock = lock;
        doc.SetModifiedFlag(true);
    }
    ShowObjectsOfCurrent(doc);
}

} // namespace

void CNoluDoc::LockObjects(const std::vector<int>& indices)
{
    SetLock(*this, indices, 1);
}

void CNoluDoc::UnlockObjects(const std::vector<int>& indices)
{
    SetLock(*this, indices, 0);
}

bool CNoluDoc::GetSelectedObjectTransparency(int& percent) const
{
    const CSheel* sticker = GetCurrentSticker(true);
    const CNolObject* selected = sticker && sticker->GetObjects() ? sticker->GetObjects()->GetSelectedObject() : nullptr;
    if (!selected)
        return false;
    percent = selected->m_nTransparency;
    return true;
}

// ---- positions -------------------------------------------------------------------------------

void CNoluDoc::SetObjectPosition(const std::vector<int>& indices)
{
    CSheel* sticker = GetCurrentSticker(true);
    CObjectList* list = sticker ? sticker->GetObjects() : nullptr;
    if (indices.empty() || !list)
        return;
    const CNolObject* first = list->GetAt(indices.front());
    if (!first)
        return;
    CPositionDialogData data;
    data.x = first->m_rcPosition.left;
    data.y = first->m_rcPosition.top;
    if (!CDocumentDialogs::Current().positionDialog(data))
        return;

    SetUndoType(kUndoPositions);
    SaveUndoCurrent();
    int x = TruncToInt(data.x);
    int y = TruncToInt(data.y);
    if (data.millimetres) {
        const double perMm = GetPixelsPerMillimeter(1);
        x = TruncToInt(data.x * perMm);
        y = TruncToInt(data.y * perMm);
        if (!data.relative) {
            x += sticker->GetRect().left;
            y += sticker->GetRect().top;
        }
    }
    if (!data.useX)
        x = kKeepAxis;
    if (!data.useY)
        y = kKeepAxis;
    for (int index : indices) {
        CNolObject* object = list->GetAt(index);
        if (!object)
            continue;
        if (data.relative)
            object->Offset(x, y);
        else
            object->MoveTo(x, y);
    }
    RedrawAll();
    SetModifiedFlag(true);
}

void CNoluDoc::CopyObjectPosition(const CNolObject* object)
{
    if (!object)
        return;
    m_nCopyX = object->m_rcPosition.left;
    m_nCopyY = object->m_rcPosition.top;
}

void CNoluDoc::ApplyObjectPosition(const std::vector<int>& indices)
{
    CSheel* sticker = GetCurrentSticker(true);
    CObjectList* list = sticker ? sticker->GetObjects() : nullptr;
    if (!list)
        return;
    SaveUndoCurrent();
    for (int index : indices)
        if (CNolObject* object = list->GetAt(index))
            object->MoveTo(m_nCopyX, m_nCopyY);
    SetModifiedFlag(true);
    RedrawAll();
}

// ---- alignment and centring ---------------------------------------------------------------------

BOOL CNoluDoc::AlignSelected(int side, bool toSticker)
{
    CSheel* effective = GetCurrentSticker(false);
    CObjectList* list = effective ? effective->GetObjects() : nullptr;
    if (!list)
        return 0;
    const std::vector<int> selection = list->Selection();
    if (selection.empty())
        return 1;
    SetUndoType(kUndoPositions);
    SaveUndoForEffective(*this);
    const Rect ref = toSticker ? effective->GetRect() : list->GetBoundsOf(selection);
    list->AlignObjects(ref.left, ref.top, ref.right, ref.bottom, side, selection);
    SetModifiedFlag(true);
    RedrawAll();
    return 1;
}

void CNoluDoc::CenterSelected(bool horizontal, bool vertical, bool toSticker)
{
    const CSheel* effective = GetCurrentSticker(false);
    if (!effective || !effective->GetObjects())
        return;
    CenterObjects(effective->GetObjects()->Selection(), horizontal, vertical, toSticker);
}

void CNoluDoc::CenterObjects(const std::vector<int>& indices, bool horizontal, bool vertical, bool toSticker)
{
    CSheel* effective = GetCurrentSticker(false);
    CObjectList* list = effective ? effective->GetObjects() : nullptr;
    if (!list || indices.empty())
        return;
    const Rect ref = toSticker ? effective->GetRect() : list->GetBoundsOf(list->Selection());
    SetUndoType(kUndoPositions);
    SaveUndoForEffective(*this);
    const Point target = Centre(ref);
    for (int index : indices) {
        CNolObject* object = list->GetAt(index);
        if (!object)
            continue;
        const Point centre = Centre(object->GetBoundingRect());
        object->Offset(horizontal ? target.x - centre.x : 0, vertical ? target.y - centre.y : 0);
    }
    SetModifiedFlag(true);
    RedrawAll();
}

// ---- frames and copies to every sticker -------------------------------------------------------

void CNoluDoc::InsertFrame()
{
    if (!GetCurrentSticker(false)) {
        UserPrompt::MessageBox(QStringLiteral("背景がないとフレームを挿入できません"));
        return;
    }
    const QString folder = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("path_Image"));
    const QStringList chosen = CDocumentDialogs::Current().openImages(false, m_strPictureFilter, folder);
    if (chosen.isEmpty())
        return;
    const QString& path = chosen.front();
    const QString unreadable = QStringLiteral("ファイルの読み込みに失敗しました｡");
    if (!FileExists(path)) {
        UserPrompt::MessageBox(unreadable);
        return;
    }
    auto picture = std::make_unique<CDib>();
    if (!CSheel::ReadPictureFile(*picture, path)) {
        // A file that opens but holds no picture is as unreadable to us.
        UserPrompt::MessageBox(unreadable);
        return;
    }
    if (!picture->Is24Bit())
        UserPrompt::MessageBox(QStringLiteral("背景の画像がフルカラーでないため､表示が変になる恐れがあります｡"));
    CNolObject* frame = CDocumentDialogs::Current().makeImageObject(std::move(picture), true);
    if (!frame)
        return;
    UserPrompt::MessageBox(QStringLiteral("次に出るダイアログで､左の画像プレビューをクリックして､透過させたい色を指定してOKボタンを押してください"));
    AddNewObject(objectImage, nullptr, frame);
}

void CNoluDoc::CopyObjectsToAllStickers()
{
    CSheel* sticker = GetCurrentSticker(true);
    if (!sticker || !sticker->GetObjects())
        return;
    if (!sticker->GetObjects()->CopyToClipFile(sticker->GetObjects()->Selection()))
        return;
    const int count = m_dNol.GetSize();
    SaveUndoRange(0, count);
    for (int i = 0; i < count; ++i) {
        if (i != GetCurrentIndex() && m_dNol.GetAt(i))
            m_dNol.GetObjectsOf(i)->PasteFromClipFile(nullptr);
    }
    SetUndoType(kUndoMarker);
    SaveUndoRange(0, count);
    SetModifiedFlag(true);
    RedrawAll();
}

// ---- command routing -----------------------------------------------------------------------------

bool CNoluDoc::HandlesObjectCommand(int id)
{
    switch (id) {
    case cmdInsertText: case cmdInsertImage: case cmdInsertShape: case cmdShapeTool: case cmdInsertFrame:
    case cmdCopyToAllStickers: case cmdNoEntry:
    case cmdAlignStickerLeft: case cmdAlignStickerRight: case cmdAlignStickerTop: case cmdAlignStickerBottom:
    case cmdAlignSelectionLeft: case cmdAlignSelectionTop: case cmdAlignSelectionRight:
    case cmdAlignSelectionBottom: case cmdCentreSelectionHorizontal: case cmdCentreSelectionVertical:
        return true;
    default:
        return false;
    }
}

void CNoluDoc::ExecuteObjectCommand(int id)
{
    try {
        switch (id) {
        case cmdInsertText: AddNewObject(objectText, nullptr, nullptr); break;
        case cmdInsertImage: AddNewObject(objectImage, nullptr, nullptr); break;
        case cmdInsertShape: AddNewObject(objectShape, nullptr, nullptr); break;
        case cmdShapeTool: m_nEditMode = objectShape; break;
        case cmdInsertFrame: InsertFrame(); break;
        case cmdCopyToAllStickers: CopyObjectsToAllStickers(); break;
        case cmdAlignStickerLeft: AlignSelected(0, true); break;
        case cmdAlignStickerRight: AlignSelected(2, true); break;
        case cmdAlignStickerTop: AlignSelected(1, true); break;
        case cmdAlignStickerBottom: AlignSelected(3, true); break;
        case cmdAlignSelectionLeft: AlignSelected(0, false); break;
        case cmdAlignSelectionTop: AlignSelected(1, false); break;
        case cmdAlignSelectionRight: AlignSelected(2, false); break;
        case cmdAlignSelectionBottom: AlignSelected(3, false); break;
        case cmdCentreSelectionHorizontal: CenterSelected(true, false, false); break;
        case cmdCentreSelectionVertical: CenterSelected(false, true, false); break;
        default: break;
        }
    } catch (const CArchiveException&) {
        UserPrompt::MessageBox(QStringLiteral("ファイルの読み込みに失敗しました｡"), MB_OK | MB_ICONSTOP);
    }
}

bool CNoluDoc::UpdateObjectCommandState(int id, bool& enabled, bool& /*checked*/) const
{
    switch (id) {
    case cmdNoEntry:
        enabled = false;
        return true;
    case cmdAlignStickerLeft:
        enabled = IsPaperSetReady(false) != 0;
        return true;
    default:
        if (!HandlesObjectCommand(id))
            return false;
        enabled = true;
        return true;
    }
}
