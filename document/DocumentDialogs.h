#pragma once
// The dialogs the document's commands open, each behind a replaceable
// function so that tests answer them and so that a dialog whose window is
// not there yet has a sound stand-in. Every entry is set to its default when
// the program starts and by Restore(); tests assign their own and restore
// the defaults afterwards (CDocumentDialogs::Scope).
//
// Defaults: the image files come from the plain file dialog of UserPrompt;
// the colour, CSV, position, multi-line and image dialogs and the image
// object are the program's own; the new-background dialog accepts the values it was given;
// the dialogs that have no window yet (canvas expansion, picture rotation,
// paper rotation, print detail, paper editor, export, print image, print
// settings) answer Cancel or do nothing.

#include "document/CsvFile.h"
#include "objects/LogFont.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CDib;
class CNolObject;
class CPaperInfo;
class CPaperSet;
class CPolyPaper;
class CSheel;

// The position dialog: starts with x, y; on OK gives the unit, the mode and
// which axes to apply.
struct CPositionDialogData {
    double x = 0.0;   // pixels, or millimetres with the millimetre unit
    double y = 0.0;
    bool millimetres = false;
    bool relative = false;
    bool useX = true;
    bool useY = true;
};

// The new plain background: the stored size and colour go in, the choices come out.
struct CNewBackgroundData {
    const CPaperInfo* block = nullptr;
    double printableWidthMm = 0.0;
    double printableHeightMm = 0.0;
    int width = 400;
    int height = 400;
    COLORREF color = 0xFFFFFF;
    bool monochrome = false;
    bool keepObjects = false;
    bool keepStickerAspect = true;
    int marginPercent = 20;
};

// The canvas expansion: the picture's size and the colour go in.
struct CCanvasExpandData {
    const CPaperInfo* block = nullptr;
    COLORREF color = 0xFFFFFF;
    int width = 0;
    int height = 0;
    int dx = 0;
    int dy = 0;
};

// The picture rotation: direction 0/1/2 = 90/180/270 degrees; target 0 the
// current sticker, 2 all but the current one, other values all.
struct CRotateImageData {
    int direction = 0;
    int target = 0;
};

// The paper rotation: mode 0 left, 1 right, 2 upside down.
struct CRotatePaperData {
    int mode = 0;
    bool rotateContents = false;
};

// The paper editor edits the set in place; the name of the paper it ends on comes back.
struct CPaperEditorData {
    CPaperSet* set = nullptr;
    QString paperName;
};

// The CSV binding: the table, its labels and the first row go in and, after OK, back.
struct CCsvLinkData {
    int stickerCount = 0;
    int firstRow = 0;
    CCsvFile csv;
    QStringList labels;
};

// The multi-line creator: the sticker's block, unturned, goes in; after OK
// the paragraphs, how many of them are columns, the texts per ruled line and
// the font and colour of the texts come back.
struct CMultiLineData {
    // The most paragraphs, and the most texts per ruled line, there can be.
    static constexpr int kMaxCount = 5;

    const CPaperInfo* block = nullptr;
    QStringList paragraphs;
    int paragraphCount = 1;
    int textsPerLine = 1;
    LOGFONT font;
    COLORREF textColor = 0;
};

struct CDocumentDialogs {
    // Image-open dialog with preview: the chosen files (empty: cancelled).
    std::function<QStringList(bool many, const QString& filter, const QString& folder)> openImages;
    // A picture chosen for a sticker's background; false when cancelled.
    std::function<bool(std::unique_ptr<CDib>& picture, QString& path)> choosePicture;
    // A new image object showing the picture (as a frame when asked: over
    // the background, its key colour transparent), or null for no picture.
    std::function<CNolObject*(std::unique_ptr<CDib> picture, bool asFrame)> makeImageObject;
    std::function<bool(CPositionDialogData&)> positionDialog;
    std::function<bool(CNewBackgroundData&)> newBackground;
    std::function<bool(CCanvasExpandData&)> canvasExpand;
    std::function<bool(CRotateImageData&)> rotateImage;
    std::function<bool(CRotatePaperData&)> rotatePaper;
    // Edits the sticker's print settings in place; false when cancelled.
    std::function<bool(CSheel& sticker, const CPaperInfo* block)> printDetail;
    // The settings sheet; true after OK (it has stored its settings).
    std::function<bool()> settingsSheet;
    std::function<bool(CPaperEditorData&)> paperEditor;
    std::function<bool(CCsvLinkData&)> csvLink;
    // The colour dialog, full open, starting with the colour.
    std::function<bool(COLORREF& color)> colorDialog;
    // The export of a sticker's design as a picture file.
    std::function<void(const CSheel* sticker)> exportImage;
    // The modal print image of sticker i on the block that holds it.
    std::function<void(int sticker, const CPaperInfo* block)> printImage;
    std::function<bool(CMultiLineData&)> multiLine;
    // The print settings (the print confirmation in its update mode) for the
    // paper; true when they were changed. The application installs it.
    std::function<bool(const CPolyPaper& paper)> printSettings;
    // The editing view's print (57607) and print preview (57609).
    std::function<void(int command)> print;
    // The sheet preview puts the clipboard's picture into the sticker; false
    // when the clipboard held none.
    std::function<bool(CSheel& sticker)> pasteBackground;
    // The main window's refresh after F5 (its private message 180).
    std::function<void()> refreshMainWindow;
    // The application's File New that keeps the paper; empty: the document does it itself.
    std::function<void()> newKeepingPaper;

    static CDocumentDialogs& Current();
    // Every entry back to its default.
    static void Restore();

    // Restores the defaults when it goes out of scope.
    class Scope {
    public:
        Scope() = default;
        ~Scope() { Restore(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
