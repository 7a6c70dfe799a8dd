#include "shell/DocumentAdapter.h"

#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "resources/CommandIds.h"

CDocumentAdapter::CDocumentAdapter(CNoluDoc& document) : m_doc(document)
{
    addCommands();
}

void CDocumentAdapter::addCommands()
{
    auto always = std::function<bool()>();
    m_commands.insert(ID_FILE_OPEN_NOLU, {[this] { m_doc.OnFileOpenDocument(); }, always});
    m_commands.insert(ID_FILE_SAVE_NOLU, {[this] { m_doc.OnFileSave(); }, always});
    m_commands.insert(ID_FILE_SAVE_AS_NOLU, {[this] { m_doc.OnFileSaveAs(); }, always});
    for (int id = ID_RECENT_NOLU_FIRST; id <= ID_RECENT_LAST; ++id) {
        if (id >= ID_RECENT_NOLU_FIRST + 16 && id < ID_RECENT_PICTURE_FIRST)
            continue;
        m_commands.insert(id, {[this, id] { m_doc.OnOpenRecentFile(id); }, always});
    }
}

bool CDocumentAdapter::handles(int id) const
{
    return m_commands.contains(id);
}

void CDocumentAdapter::execute(int id)
{
    auto it = m_commands.constFind(id);
    if (it != m_commands.constEnd() && it->run)
        it->run();
}

bool CDocumentAdapter::updateState(int id, bool& enabled, bool&)
{
    auto it = m_commands.constFind(id);
    if (it == m_commands.constEnd())
        return false;
    enabled = !it->enabled || it->enabled();
    return true;
}

int CDocumentAdapter::GetEditMode() const
{
    return m_doc.m_nEditMode;
}

void CDocumentAdapter::SetEditMode(int mode)
{
    m_doc.m_nEditMode = mode;
}

bool CDocumentAdapter::CanCloseFrame()
{
    return m_doc.CanCloseFrame() != 0;
}

void CDocumentAdapter::SetModifiedFlag(bool modified)
{
    m_doc.SetModifiedFlag(modified);
}

void CDocumentAdapter::RedrawPreview(int full)
{
    m_doc.RedrawPreview(full);
}

int CDocumentAdapter::OnObjectMessage(int, const CObjectMessageParam&)
{
    return 0;
}

bool CDocumentAdapter::AddNewObject(int, const Rect*, CNolObject* object)
{
    delete object;
    return false;
}

void CDocumentAdapter::MoveObjectInZOrder(int, int) {}

int CDocumentAdapter::GetGridMetrics(CGridInfo&)
{
    return 0;
}

void CDocumentAdapter::SetObjectPosition(const std::vector<int>&) {}
void CDocumentAdapter::CopyObjectPosition(CNolObject*) {}
void CDocumentAdapter::ApplyObjectPosition(const std::vector<int>&) {}
void CDocumentAdapter::CenterObjects(const std::vector<int>&, bool, bool, bool) {}
void CDocumentAdapter::LockObjects(const std::vector<int>&) {}
void CDocumentAdapter::UnlockObjects(const std::vector<int>&) {}
void CDocumentAdapter::DeleteObjects(const std::vector<int>*) {}

bool CDocumentAdapter::GetSelectedObjectTransparency(int& percent) const
{
    CSheel* sticker = m_doc.GetCurrentSticker(false);
    CObjectList* objects = sticker ? sticker->GetObjects() : nullptr;
    CNolObject* object = objects ? objects->GetSelectedObject() : nullptr;
    if (!object)
        return false;
    percent = object->m_nTransparency;
    return true;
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
    return true;
}

double CDocumentAdapter::GetZoom(int view) const
{
    return view == 0 ? m_doc.GetEditZoom() : 1.0;
}

double CDocumentAdapter::GetPixelsPerMillimeter(int) const
{
    return 1.0;
}

void CDocumentAdapter::ViewToMillimeters(int, int, double& xMm, double& yMm) const
{
    xMm = 0.0;
    yMm = 0.0;
}

void CDocumentAdapter::GetDragPoints(Point& pressView, Point& currentView) const
{
    pressView = {m_doc.m_nDragPoints[0], m_doc.m_nDragPoints[1]};
    currentView = {m_doc.m_nDragPoints[2], m_doc.m_nDragPoints[3]};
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
