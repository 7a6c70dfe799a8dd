#pragma once
// What the paper browser asks of the document it serves. The document lives
// above the paper library, so the shell hands the browser an adapter; tests
// hand it a fake.

#include <QString>

class CPaperSet;
class CPolyPaper;

class CPaperBrowseDocument {
public:
    virtual ~CPaperBrowseDocument() = default;

    // The document's known papers; null while it has none.
    virtual CPaperSet* GetPaperSet() = 0;
    virtual CPolyPaper* GetCurrentPaper() const = 0;
    virtual void SetCurrentPaper(CPolyPaper* paper) = 0;
    // Creates sticker data up to n stickers.
    virtual void SyncStickerCount(int n) = 0;
    // Whether a document body is being read (the document is busy).
    virtual bool IsLoading() const = 0;
    virtual void SetLoading(bool loading) = 0;
    // Sets the preview's full-redraw flag when asked and redraws it now.
    virtual void RedrawPreview(bool full) = 0;
    virtual void ValidateCurrentSticker() = 0;
    // The paper name the sticker array stores with the document.
    virtual void SetStickerPaperName(const QString& name) = 0;
    // Syncs the stickers to the current paper and lets the browser select it.
    virtual void ApplyCurrentPaper() = 0;
    virtual void SelectSticker(int index) = 0;
    // The paper editor on the document's set.
    virtual void OpenPaperEditor() = 0;
    // The main window's message pane.
    virtual void ShowStatusMessage(int id, const QString& text) = 0;
};
