#pragma once
// What the print loop needs of a document: the paper as printed, the
// stickers' print fields and a way to draw one sticker. The document stands
// behind it in the program (CDocumentPrintSource); tests hand in their own.

#include "imaging/StickerPlacement.h"
#include "platform/WinTypes.h"

class CPolyPaper;
class CViewContext;
class QPainter;

// The print fields of one sticker position: the own sticker's settings and
// the size of the picture it shows (a link copy shows its source's).
struct PrintedSticker {
    int printFlag = 1;             // 1: printed; anything else leaves the place blank
    Rect placementPx;              // the part of the picture printed into the sticker
    bool hasObjects = false;       // the own or the shown sticker has label objects
    bool blankOnly = true;         // holds no data: no picture path, no objects
    StickerPrintPlacement placement; // alignment, offsets, scales, fit mode, picture size
};

class CSheetPrintSource {
public:
    virtual ~CSheetPrintSource() = default;

    // While the document is busy nothing is printed.
    virtual bool IsBusy() const = 0;
    // The paper chosen for the document (what the confirmation names); null for none.
    virtual const CPolyPaper* GetCurrentPaper() = 0;
    // The paper as shown and printed (turned when the paper is turned); null for none.
    virtual const CPolyPaper* GetPrintPaper() = 0;
    virtual int GetStickerCount() const = 0;
    // False when position n lacks its sticker or the sticker it shows.
    virtual bool GetSticker(int n, PrintedSticker& sticker) const = 0;
    // Draws sticker n as the context says.
    virtual void DrawSticker(int n, QPainter& painter, CViewContext& context) = 0;
};
