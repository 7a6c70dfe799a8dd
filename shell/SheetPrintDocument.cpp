#include "shell/SheetPrintDocument.h"

#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"

StickerPrintPlacement PrintPlacementOf(const CSheel& own, const CSheel& shown)
{
    StickerPrintPlacement placement;
    placement.pictureSize = shown.GetImageSize();
    placement.usePosition = own.GetUsePosition();
    placement.useSize = own.GetUseSize();
    placement.printLeftMm = own.GetPrintLeft();
    placement.printTopMm = own.GetPrintTop();
    placement.printAlign = own.GetPrintAlign();
    placement.fitMode = own.GetFitMode();
    placement.scaleX = own.GetScaleX();
    placement.scaleY = own.GetScaleY();
    return placement;
}

bool CDocumentPrintSource::IsBusy() const
{
    return m_document.m_bBusy != 0;
}

const CPolyPaper* CDocumentPrintSource::GetCurrentPaper()
{
    return m_document.GetCurrentPaper();
}

const CPolyPaper* CDocumentPrintSource::GetPrintPaper()
{
    return m_document.GetOrientedPaper();
}

int CDocumentPrintSource::GetStickerCount() const
{
    return m_document.m_dNol.GetSize();
}

bool CDocumentPrintSource::GetSticker(int n, PrintedSticker& sticker) const
{
    const CSheel* own = m_document.m_dNol.GetAt(n);
    const CSheel* shown = m_document.m_dNol.GetEffective(n);
    if (!own || !shown)
        return false;
    sticker.printFlag = own->GetPrintFlag();
    sticker.placementPx = own->GetRect();
    sticker.blankOnly = own->IsBlankOnly() != 0;
    sticker.placement = PrintPlacementOf(*own, *shown);
    return true;
}

void CDocumentPrintSource::DrawSticker(int n, QPainter& painter, CViewContext& context)
{
    if (CSheel* own = m_document.m_dNol.GetAt(n))
        own->Draw(&painter, &context, &m_document.m_dNol);
}
