#pragma once
// The document as the print loop sees it: its paper (as shown and printed),
// its stickers' print fields and their drawing.

#include "imaging/StickerPlacement.h"
#include "shell/SheetPrintSource.h"

class CNoluDoc;
class CSheel;

// What the placement helpers read of the own sticker, with the picture size
// of the sticker it shows (its link source, or itself).
StickerPrintPlacement PrintPlacementOf(const CSheel& own, const CSheel& shown);

class CDocumentPrintSource : public CSheetPrintSource {
public:
    explicit CDocumentPrintSource(CNoluDoc& document) : m_document(document) {}

    bool IsBusy() const override;
    const CPolyPaper* GetCurrentPaper() override;
    const CPolyPaper* GetPrintPaper() override;
    int GetStickerCount() const override;
    bool GetSticker(int n, PrintedSticker& sticker) const override;
    void DrawSticker(int n, QPainter& painter, CViewContext& context) override;

private:
    CNoluDoc& m_document;
};
