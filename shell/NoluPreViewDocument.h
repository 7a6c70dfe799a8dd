#pragma once
// What the sheet preview needs of the document: the stickers and the paper
// they are laid out on, the redraw state that tells the preview what to
// render, the undo steps written before every change, and the document
// operations its gestures and popup commands end in. The document implements
// it; the preview's tests implement it over a few stickers of their own.
//
// Nothing here depends on the windows, so the document library can take this
// header over as it stands.

#include <QString>

#include <vector>

class CPolyPaper;
class CSheelArray;

class CNoluPreViewDocument {
public:
    virtual ~CNoluPreViewDocument() = default;

    // ---- stickers and paper ----
    virtual CSheelArray& Stickers() = 0;
    virtual int GetCurrentIndex() const = 0;
    // A negative index selects sticker 0; refreshOnly 1 with the current
    // index only refreshes the object list.
    virtual int SelectSticker(int i, int refreshOnly) = 0;
    virtual void UpdateCanvasSize() = 0;
    // The paper as stored (its name heads the preview) and as shown and
    // printed (turned while the paper is turned); null without a paper.
    virtual CPolyPaper* GetCurrentPaper() const = 0;
    virtual CPolyPaper* GetOrientedPaper() = 0;

    // ---- redraw state ----
    // The preview zoom index: an integer factor on the fitted scale, 1 at start.
    virtual int GetPreviewZoomIndex() const = 0;
    // The busy or multi-load flag: stickers are half built, nothing is drawn.
    virtual bool IsDrawingSuspended() const = 0;
    virtual int GetPreviewFullRedraw() const = 0;
    virtual void SetPreviewFullRedraw(int flag) = 0;
    // Set while a new document is being built: no full redraw.
    virtual bool IsPreviewRedrawSuspended() const = 0;
    // The sticker an edit changed (re-rendered alone), or -1 for all.
    virtual int GetLastEditedSticker() const = 0;
    // After a paint: no last-edited sticker, the full-redraw flag and both
    // redraw markers cleared.
    virtual void ClearPreviewRedrawFlags() = 0;
    // The paper browser asks that paints show no wait cursor.
    virtual bool IsWaitCursorSuppressed() const = 0;
    virtual void RedrawPreview(int full) = 0;
    virtual void RedrawEditView(int full) = 0;
    virtual void SetModifiedFlag(bool modified) = 0;

    // ---- undo steps, written before the change ----
    virtual void SaveUndoSticker(int i) = 0;
    // One step of the listed stickers.
    virtual void SaveUndoStickerList(const std::vector<int>& indexes) = 0;
    virtual void SaveUndoRange(int first, int count) = 0;
    // The last undo step is thrown away (nothing changed after all).
    virtual void DiscardUndo() = 0;

    // ---- operations the gestures and commands end in ----
    // The picture-open command for the current sticker.
    virtual void OnFileOpenImage() = 0;
    // The object clipboard pasted into the current sticker.
    virtual void PasteObjects() = 0;
    // The multi-picture open dialog fills stickers from `first` on.
    virtual void OpenImagesIntoStickers(int first) = 0;
    virtual bool IsDocumentFile(const QString& path) const = 0;
    virtual bool OnOpenDocument(const QString& path) = 0;
    // Loads a picture into sticker i.
    virtual bool SetDocNolFromFile(const QString& path, int i) = 0;
};
