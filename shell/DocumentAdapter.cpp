#include "shell/DocumentAdapter.h"

#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PaperBrowse.h"
#include "paper/PolyPaper.h"
#include "shell/MainFrame.h"

namespace {

CNoluDoc::ObjectMessageParam toDocument(const CObjectMessageParam& param)
{
    CNoluDoc::ObjectMessageParam out;
    out.indices = param.indices;
    out.value = param.value;
    out.hasPoint = param.hasPoint;
    out.point = param.point;
    return out;
}

}  // namespace

CDocumentAdapter::CDocumentAdapter(CNoluDoc& document) : m_doc(document) {}

// The document's commands come in five maps, one per concern.
bool CDocumentAdapter::handles(int id) const
{
    return CNoluDoc::HandlesCommand(id) || CNoluDoc::HandlesObjectCommand(id) ||
           CNoluDoc::HandlesStickerCommand(id) || CNoluDoc::HandlesZoomCommand(id) ||
           CNoluDoc::HandlesUndoCommand(id) || CNoluDoc::HandlesPaperUpdateCommand(id) ||
           CNoluDoc::HandlesIndexCommand(id);
}

void CDocumentAdapter::execute(int id)
{
    if (CNoluDoc::HandlesCommand(id))
        m_doc.ExecuteCommand(id);
    else if (CNoluDoc::HandlesObjectCommand(id))
        m_doc.ExecuteObjectCommand(id);
    else if (CNoluDoc::HandlesStickerCommand(id))
        m_doc.ExecuteStickerCommand(id);
    else if (CNoluDoc::HandlesZoomCommand(id))
        m_doc.ExecuteZoomCommand(id);
    else if (CNoluDoc::HandlesUndoCommand(id))
        m_doc.ExecuteUndoCommand(id);
    else if (CNoluDoc::HandlesPaperUpdateCommand(id))
        m_doc.ExecutePaperUpdateCommand(id);
    else if (CNoluDoc::HandlesIndexCommand(id))
        m_doc.ExecuteIndexCommand(id);
}

bool CDocumentAdapter::updateState(int id, bool& enabled, bool& checked)
{
    if (CNoluDoc::HandlesObjectCommand(id))
        return m_doc.UpdateObjectCommandState(id, enabled, checked);
    if (CNoluDoc::HandlesStickerCommand(id))
        return m_doc.UpdateStickerCommandState(id, enabled, checked);
    if (CNoluDoc::HandlesZoomCommand(id))
        return m_doc.UpdateZoomCommandState(id, enabled, checked);
    if (CNoluDoc::HandlesUndoCommand(id))
        return m_doc.UpdateUndoCommandState(id, enabled, checked);
    if (CNoluDoc::HandlesCommand(id) || CNoluDoc::HandlesPaperUpdateCommand(id) || CNoluDoc::HandlesIndexCommand(id)) {
        enabled = true;
        return true;
    }
    return false;
}

int CDocumentAdapter::GetEditMode() const { return m_doc.m_nEditMode; }
void CDocumentAdapter::SetEditMode(int mode) { m_doc.m_nEditMode = mode; }
bool CDocumentAdapter::CanCloseFrame() { return m_doc.CanCloseFrame() != 0; }
QString CDocumentAdapter::GetTitle() const { return m_doc.GetTitle(); }
void CDocumentAdapter::SetModifiedFlag(bool modified) { m_doc.SetModifiedFlag(modified); }
void CDocumentAdapter::RedrawPreview(int full) { m_doc.RedrawPreview(full); }
void CDocumentAdapter::RedrawEditView(int full) { m_doc.RedrawEditView(full); }
void CDocumentAdapter::RedrawAll() { m_doc.RedrawAll(); }

void CDocumentAdapter::InvalidatePaperBrowser()
{
    if (CMainFrame* frame = CMainFrame::MainFrame(); frame && frame->PaperBrowser())
        frame->PaperBrowser()->update();
}

void CDocumentAdapter::RefreshObjectList()
{
    m_doc.SelectSticker(m_doc.GetCurrentIndex(), 1);
    // The rows are new: the selection is shown on them again.
    if (CMainFrame* frame = CMainFrame::MainFrame())
        frame->Msg173SelectObject();
}

int CDocumentAdapter::OnObjectMessage(int message, const CObjectMessageParam& param)
{
    return m_doc.OnObjectMessage(message, toDocument(param));
}

bool CDocumentAdapter::AddNewObject(int type, const Rect* rect, CNolObject* object)
{
    return m_doc.AddNewObject(type, rect, object) != 0;
}

void CDocumentAdapter::MoveObjectInZOrder(int index, int target) { m_doc.MoveObjectInZOrder(index, target); }
int CDocumentAdapter::GetGridMetrics(CGridInfo& record) { return m_doc.GetGridMetrics(record); }
void CDocumentAdapter::SetObjectPosition(const std::vector<int>& indices) { m_doc.SetObjectPosition(indices); }
void CDocumentAdapter::CopyObjectPosition(CNolObject* object) { m_doc.CopyObjectPosition(object); }
void CDocumentAdapter::ApplyObjectPosition(const std::vector<int>& indices) { m_doc.ApplyObjectPosition(indices); }
void CDocumentAdapter::LockObjects(const std::vector<int>& indices) { m_doc.LockObjects(indices); }
void CDocumentAdapter::UnlockObjects(const std::vector<int>& indices) { m_doc.UnlockObjects(indices); }
void CDocumentAdapter::DeleteObjects(const std::vector<int>* indices) { m_doc.DeleteObjects(indices); }

void CDocumentAdapter::CenterObjects(const std::vector<int>& indices, bool horizontal, bool vertical, bool inSticker)
{
    m_doc.CenterObjects(indices, horizontal, vertical, inSticker);
}

bool CDocumentAdapter::GetSelectedObjectTransparency(int& percent) const
{
    return m_doc.GetSelectedObjectTransparency(percent);
}

bool CDocumentAdapter::HasCurrentSticker() const
{
    return m_doc.GetCurrentSticker() != nullptr;
}

bool CDocumentAdapter::GetCurrentPictureInfo(CStickerPictureInfo& info) const
{
    CSheel* sticker = m_doc.GetCurrentSticker(false);
    if (!sticker || sticker->GetImageByteSize() == 0)
        return false;
    Size size = sticker->GetImageSize();
    info.widthPx = size.cx;
    info.heightPx = size.cy;
    info.bitsPerPixel = sticker->GetImageBitCount();
    info.byteSize = DWORD(sticker->GetImageByteSize());
    // The preview's last layout fitted the placement to the sticker's shape;
    // what of that lies beyond the picture is printed as a blank margin.
    if (const CSheel* own = m_doc.GetCurrentSticker(true)) {
        const Rect fitted = own->GetFittedPrintRect();
        info.placementDiffersFromPrint = !fitted.IsEmpty() && (fitted.left < 0 || fitted.top < 0 || fitted.right > size.cx
                                                                || fitted.bottom > size.cy);
    }
    return true;
}

double CDocumentAdapter::GetZoom(int view) const { return m_doc.GetZoom(view); }
double CDocumentAdapter::GetPixelsPerMillimeter(int mode) const { return m_doc.GetPixelsPerMillimeter(mode); }

void CDocumentAdapter::ViewToMillimeters(int x, int y, double& xMm, double& yMm) const
{
    m_doc.ViewToMillimeters(x, y, xMm, yMm);
}

void CDocumentAdapter::GetDragPoints(Point& pressView, Point& currentView) const
{
    pressView = m_drag.pressView;
    currentView = m_drag.currentView;
}

bool CDocumentAdapter::GetStickerSizeMm(int sticker, double& widthMm, double& heightMm) const
{
    CPolyPaper* paper = m_doc.GetOrientedPaper();
    CPaperInfo* block = paper ? paper->GetBlockOfSticker(sticker) : nullptr;
    if (!block)
        return false;
    widthMm = block->m_fWidth;
    heightMm = block->m_fHeight;
    return true;
}

DWORD CDocumentAdapter::GetTotalPictureBytes() const
{
    DWORD total = 0;
    for (int i = 0; i < m_doc.m_dNol.GetSize(); ++i)
        if (CSheel* sticker = m_doc.m_dNol.GetAt(i))
            total += DWORD(sticker->GetImageByteSize());
    return total;
}

CSheel* CDocumentAdapter::GetCurrentSticker(bool own) const { return m_doc.GetCurrentSticker(own); }
int CDocumentAdapter::GetCurrentIndex() const { return m_doc.GetCurrentIndex(); }
const CSheelArray* CDocumentAdapter::GetStickers() const { return &m_doc.m_dNol; }
CPaperInfo* CDocumentAdapter::GetOrientedBlock() { return m_doc.GetOrientedBlock(); }
int CDocumentAdapter::SelectSticker(int i) { return m_doc.SelectSticker(i); }
void CDocumentAdapter::UpdateCanvasSize() { m_doc.UpdateCanvasSize(); }
void CDocumentAdapter::StepZoom(int direction, int view) { m_doc.StepZoom(direction, view); }
int CDocumentAdapter::GetGridStep() const { return m_doc.m_nGridStep; }
bool CDocumentAdapter::GetDrawCentre() const { return m_doc.m_bDrawCentre != 0; }
bool CDocumentAdapter::GetDrawAllFrames() const { return m_doc.m_bDrawAllFrames != 0; }
bool CDocumentAdapter::IsDrawingSuspended() const { return m_doc.m_bBusy != 0 || m_doc.m_bMultiLoad != 0; }
Size CDocumentAdapter::GetCanvasSize() const { return {m_doc.m_nCanvasWidth, m_doc.m_nCanvasHeight}; }

void CDocumentAdapter::SetCanvasSize(Size size)
{
    m_doc.m_nCanvasWidth = size.cx;
    m_doc.m_nCanvasHeight = size.cy;
}

bool CDocumentAdapter::GetPressState() const { return m_doc.m_bIgnoreNextRelease != 0; }
void CDocumentAdapter::SetPressState(bool set) { m_doc.m_bIgnoreNextRelease = set ? 1 : 0; }
int CDocumentAdapter::GetEditFullRedraw() const { return m_doc.m_bEditFullRedraw; }
void CDocumentAdapter::SetEditFullRedraw(int flag) { m_doc.m_bEditFullRedraw = flag; }

void CDocumentAdapter::ClearEditRedrawFlags()
{
    m_doc.m_bEditFullRedraw = 0;
    m_secondRedrawMarker = false;
}

void CDocumentAdapter::SetUndoType(int type) { m_doc.SetUndoType(type); }
void CDocumentAdapter::SaveUndo() { m_doc.SaveUndoCurrent(); }
// The view counts stickers; the document takes the end of the range.
void CDocumentAdapter::SaveUndoRange(int first, int count) { m_doc.SaveUndoRange(first, first + count); }
void CDocumentAdapter::DiscardUndo() { m_doc.DiscardUndoStep(); }
void CDocumentAdapter::FlattenAllBackgroundObjects() { m_doc.m_dNol.FlattenAllBackgroundObjects(); }
bool CDocumentAdapter::IsDocumentFile(const QString& path) const { return CNoluDoc::IsDocumentFile(path) != 0; }
bool CDocumentAdapter::OnOpenDocument(const QString& path) { return m_doc.OnOpenDocument(path) != 0; }
bool CDocumentAdapter::SetDocNolFromFile(const QString& path, int i) { return m_doc.SetDocNolFromFile(path, i) != 0; }

CSheelArray& CDocumentAdapter::Stickers() { return m_doc.m_dNol; }
int CDocumentAdapter::SelectSticker(int i, int refreshOnly) { return m_doc.SelectSticker(i, refreshOnly); }
CPolyPaper* CDocumentAdapter::GetCurrentPaper() const { return m_doc.GetCurrentPaper(); }
CPolyPaper* CDocumentAdapter::GetOrientedPaper() { return m_doc.GetOrientedPaper(); }
int CDocumentAdapter::GetPreviewZoomIndex() const { return m_doc.m_nPreviewZoom; }
int CDocumentAdapter::GetPreviewFullRedraw() const { return m_doc.m_bPreviewFullRedraw; }
void CDocumentAdapter::SetPreviewFullRedraw(int flag) { m_doc.m_bPreviewFullRedraw = flag; }
bool CDocumentAdapter::IsPreviewRedrawSuspended() const { return m_doc.m_bSuspendPreviewRedraw != 0; }

bool CDocumentAdapter::IsWaitCursorSuppressed() const
{
    // Nothing in the program asks for paints without the wait cursor.
    return false;
}

void CDocumentAdapter::ClearPreviewRedrawFlags()
{
    m_lastEditedSticker = -1;
    m_doc.m_bPreviewFullRedraw = 0;
    m_secondRedrawMarker = false;
}

void CDocumentAdapter::SaveUndoSticker(int i) { m_doc.SaveUndoSticker(i); }
void CDocumentAdapter::SaveUndoStickerList(const std::vector<int>& indexes) { m_doc.SaveUndoStickers(indexes); }

void CDocumentAdapter::OnFileOpenImage() { m_doc.OnFileOpenImage(); }
void CDocumentAdapter::PasteObjects() { m_doc.PasteObjects(nullptr); }
void CDocumentAdapter::OpenImagesIntoStickers(int first) { m_doc.OpenImagesIntoStickers(first); }

CObjectList* CDocumentAdapter::GetCurrentObjects() const
{
    CSheel* sticker = m_doc.GetCurrentSticker(false);
    return sticker ? sticker->GetObjects() : nullptr;
}

void CDocumentAdapter::CenterSelected(bool horizontal, bool vertical, int inSticker)
{
    m_doc.CenterSelected(horizontal, vertical, inSticker != 0);
}

void CDocumentAdapter::SetPrintAreaToObject(int index) { m_doc.SetPrintAreaToObject(index); }
void CDocumentAdapter::SaveUndoShownSticker() { m_doc.SaveUndoSticker(m_doc.GetEffectiveIndex()); }
