// The current sticker and the current paper: selecting stickers, the paper
// as stored and as shown (turned), and keeping one sticker per sticker of
// the paper.

#include "document/NoluDoc.h"

#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"


#include <algorithm>
#include <cmath>

CSheel* CNoluDoc::GetCurrentSticker(bool own) const
{
    return own ? m_dNol.GetAt(m_nCurrent) : m_dNol.GetEffective(m_nCurrent);
}

int CNoluDoc::GetEffectiveIndex() const
{
    const CSheel* own = m_dNol.GetAt(m_nCurrent);
    return own && own->IsLinked() ? own->GetLink() : m_nCurrent;
}

double CNoluDoc::GetEditZoom() const
{
    if (m_nEditZoom == 0)
        return 1.0;
    const double factor = m_nEditZoom * 0.25 + 1.0;
    if (factor < 0.0)
        return 1.0;
    if (factor > 0.0)
        return factor;
    // Automatic: the print range of the shown sticker fills the edit view.
    const CDocumentView* view = GetEditView();
    const CSheel* sticker = GetCurrentSticker(false);
    if (!view || !sticker || sticker->GetRect().IsEmpty())
        return 1.0;
    const Size client = view->ClientSize();
    const Rect& placement = sticker->GetRect();
    double ratio = std::min(double(client.cx) / placement.Width(), double(client.cy) / placement.Height());
    if (ratio >= 4.0)
        ratio = 4.0;
    return ratio * CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("PropRate"), 95) / 100.0;
}

void CNoluDoc::refreshObjectView()
{
    CDocumentView* view = GetObjectView();
    CSheel* sticker = GetCurrentSticker(true);
    if (!view || !sticker)
        return;
    const int undoStep = m_nUndoStep;
    const bool modified = IsModified();
    m_nUndoStep = -1;
    view->ShowObjectList(sticker->GetObjects());
    m_nUndoStep = undoStep;
    SetModifiedFlag(modified);
}

int CNoluDoc::SelectSticker(int i, int refreshOnly)
{
    if (i >= m_dNol.GetSize())
        return 0;
    if (i < 0) {
        m_nCurrent = 0;
        RedrawPreview(1);
        RedrawEditView(1);
        return 0;
    }
    if (i == m_nCurrent && refreshOnly == 1) {
        refreshObjectView();
        return 0;
    }
    m_nCurrent = i;
    CSheel* own = GetCurrentSticker(true);
    CSheel* effective = GetCurrentSticker(false);
    if (!own || !effective)
        return 0;
    refreshObjectView();
    UpdatePrintableSize();
    if (effective->IsBlankOnly()) {
        effective->InitBlankBackground(GetOrientedBlock(), 0xFFFFFF);
        RedrawPreview(1);
    }
    if (CDocumentView* view = GetEditView()) {
        view->UpdateScrollLayout(false);
        view->RedrawNow(false);
    }
    return 0;
}

void CNoluDoc::UpdateCanvasSize()
{
    SelectSticker(m_nCurrent);
    const CSheel* sticker = GetCurrentSticker(false);
    if (!sticker)
        return;
    const Size image = sticker->GetImageSize();
    const Size canvas = ScaleSize(image.cx, image.cy, GetEditZoom());
    m_nCanvasWidth = canvas.cx;
    m_nCanvasHeight = canvas.cy;
}

CPaperInfo* CNoluDoc::GetCurrentBlock() const
{
    return m_pCurrentPaper ? m_pCurrentPaper->GetBlockOfSticker(m_nCurrent) : nullptr;
}

void CNoluDoc::SetPaperRotated(bool rotated, int mode)
{
    m_bPaperRotated = rotated ? 1 : 0;
    m_nRotationMode = mode;
}

CPolyPaper* CNoluDoc::GetOrientedPaper()
{
    if (!m_pCurrentPaper)
        m_pCurrentPaper = m_pPaperSet->GetAt(0);
    if (!m_bPaperRotated || !m_pCurrentPaper)
        return m_pCurrentPaper;
    if (!m_pRotatedPaper || m_pRotatedFrom != m_pCurrentPaper || m_nRotatedMode != m_nRotationMode) {
        m_pRotatedPaper = m_pCurrentPaper->CreateRotated(m_nRotationMode);
        m_pRotatedFrom = m_pCurrentPaper;
        m_nRotatedMode = m_nRotationMode;
    }
    return m_pRotatedPaper.get();
}

CPaperInfo* CNoluDoc::GetOrientedBlock()
{
    CPolyPaper* paper = GetOrientedPaper();
    if (!paper)
        return nullptr;
    return paper->GetBlockOfSticker(m_nCurrent < 0 ? 0 : m_nCurrent);
}

void CNoluDoc::UpdatePrintableSize()
{
    const CPaperInfo* block = GetOrientedBlock();
    if (!block) {
        m_dPrintableWidth = m_dPrintableHeight = 0.0;
        return;
    }
    m_dPrintableWidth = double(block->m_fWidth - block->m_fCutLeft - block->m_fCutRight);
    m_dPrintableHeight = double(block->m_fHeight - block->m_fCutTop - block->m_fCutBottom);
}

void CNoluDoc::SyncStickerCount(int n)
{
    CPolyPaper* paper = GetOrientedPaper();
    const auto blockOf = [paper](int i) { return paper ? paper->GetBlockOfSticker(i) : nullptr; };
    for (int i = m_dNol.GetSize(); i < n; ++i) {
        auto sticker = std::make_unique<CSheel>();
        sticker->SetIndex(i);
        sticker->InitBlankBackground(blockOf(i), 0xFFFFFF);
        m_dNol.SetAt(i, sticker.release(), true);
    }
    for (int i = 0; i < n && i < m_dNol.GetSize(); ++i) {
        CSheel* sticker = m_dNol.GetAt(i);
        if (!sticker) {
            // A hole left by an interrupted restore gets a fresh sticker.
            sticker = new CSheel;
            m_dNol.SetAt(i, sticker, true);
            sticker->InitBlankBackground(blockOf(i), 0xFFFFFF);
        } else if (sticker->IsBlankOnly() && !sticker->IsLinked()) {
            // A link copy holds nothing of its own (it is read back that
            // way) but shows its source through its own colour and print
            // range: those are not an empty background to be made afresh.
            sticker->InitBlankBackground(blockOf(i), 0xFFFFFF);
        }
    }
    UpdatePrintableSize();
}

void CNoluDoc::ApplyCurrentPaper()
{
    if (CPolyPaper* paper = GetOrientedPaper())
        SyncStickerCount(paper->GetStickerCount());
    if (CDocumentFrame* frame = CDocumentFrame::Current(); frame && m_pCurrentPaper)
        frame->SelectPaperInBrowser(m_pCurrentPaper->GetName());
}

void CNoluDoc::ValidateCurrentSticker()
{
    const int count = m_pCurrentPaper ? m_pCurrentPaper->GetStickerCount() : 0;
    if (m_nCurrent < 0 || m_nCurrent > count - 1)
        m_nCurrent = 0;
    if (!m_bSuspendPreviewRedraw)
        SelectSticker(m_nCurrent);
    SyncStickerCount(count);
}

BOOL CNoluDoc::IsPaperSetReady(bool allowEmpty) const
{
    const QString path = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem"),
                                                          GetAppFilePath(QStringLiteral("default.kem")));
    if (!FileExists(path))
        return 0;
    return (allowEmpty || m_pPaperSet->GetCount() > 0) ? 1 : 0;
}

int CNoluDoc::MergePaperFile(const QString& path)
{
    CPaperSet incoming;
    if (incoming.LoadFile(path) != PaperFileStatus::ok)
        return 0;
    QString report;
    return m_pPaperSet->Merge(&incoming, report);
}
