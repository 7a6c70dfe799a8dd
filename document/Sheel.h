#pragma once
// One sticker of the sheet: its background (a picture, or a plain background
// of a pixel size and colour), the placement rectangle that is printed into
// the sticker, the per-sticker print settings, its label objects and an
// optional link that makes it show another sticker's content.
//
// Coordinates are pixels of the background, origin top-left, y downward. The
// paper block is never stored here: operations that need the sticker's shape
// or size take it as an argument.

#include "imaging/Dib.h"
#include "imaging/StickerPlacement.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CArchive;
class CNolObject;
class CObjectList;
class CPaperInfo;
class CSheelArray;
class CViewContext;
class QPainter;

class CSheel {
public:
    CSheel();
    virtual ~CSheel();
    CSheel(const CSheel&) = delete;
    CSheel& operator=(const CSheel&) = delete;

    // ---- reset and copy ----
    // Link, fit, alignment, use flags, offsets, colour and scales back to
    // their defaults; every object deleted. Picture, path and placement stay.
    void ResetSettings();
    // Empties the sticker: no picture, no path, no objects, no link; it
    // becomes an empty plain sticker (blank flag 1).
    void Reset();
    void CopySettings(const CSheel* source);
    // Everything but the picture; objects are cloned unless skipObjects.
    void CopyFrom(const CSheel* source, bool skipObjects = false);
    // A full copy that shares no memory with the source, picture included.
    void CopyWithImage(const CSheel* source);

    // ---- fields ----
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }
    const QString& GetPath() const { return m_strPath; }
    void SetPath(const QString& path) { m_strPath = path; }
    const Rect& GetPreviewRect() const { return m_rcPreview; }
    void SetPreviewRect(const Rect& rect) { m_rcPreview = rect; }
    const Rect& GetRect() const { return m_rcPlacement; }
    // Takes the rectangle as placement unless it is empty.
    void SetRect(const Rect& rect);
    int GetPrintFlag() const { return m_nPrintFlag; }
    void SetPrintFlag(int flag) { m_nPrintFlag = flag; }
    void TogglePrintFlag() { m_nPrintFlag = m_nPrintFlag == 0 ? 1 : 0; }
    int GetFitMode() const { return m_nFitMode; }
    void SetFitMode(int mode) { m_nFitMode = mode; }
    int GetPrintAlign() const { return m_nPrintAlign; }
    void SetPrintAlign(int align) { m_nPrintAlign = align; }
    void SetPrintValues(int top, int left, int value3, int value4);
    void GetPrintValues(int& top, int& left, int& value3, int& value4) const;
    int GetPrintTop() const { return m_nPrintTop; }
    int GetPrintLeft() const { return m_nPrintLeft; }
    void SetScale(float horizontal, float vertical);
    float GetScaleX() const { return m_fScaleX; }
    float GetScaleY() const { return m_fScaleY; }
    int GetUsePosition() const { return m_bUsePosition; }
    void SetUsePosition(int flag) { m_bUsePosition = flag; }
    int GetUseSize() const { return m_bUseSize; }
    void SetUseSize(int flag) { m_bUseSize = flag; }
    COLORREF GetBackColor() const { return m_crBack; }
    // Returns the old colour.
    COLORREF SetBackColor(COLORREF color);
    int GetBlank() const { return m_bBlank; }
    void SetBlank(int flag) { m_bBlank = flag; }
    int GetLink() const { return m_nLink; }
    // Returns the previous link source.
    int SetLink(int source);
    bool IsLinked() const { return m_nLink > -1; }
    CObjectList* GetObjects() const { return m_pObjects.get(); }
    CDib* GetImage() const { return m_pDib.get(); }
    bool HasImage() const;
    // A picture or a plain background of some size: something to put objects on.
    bool HasBackground() const;
    const Rect& GetFittedPrintRect() const { return m_rcFittedPrint; }
    void SetFittedPrintRect(const Rect& rect) { m_rcFittedPrint = rect; }
    uint32_t GetPictureTime() const { return m_tPicture; }
    void SetPictureTime(uint32_t seconds) { m_tPicture = seconds; }
    const Rect& GetBackgroundRect() const { return m_rcBackground; }

    // ---- placement and picture ----
    // Background and placement become the whole picture (with a picture).
    void FitToImage();
    // Frees the old picture and adopts the blocks, then fits; the path and
    // the blank flag are cleared.
    void SetImage(CDib::Block bits, CDib::Block header);
    // The same with copies of someone else's blocks.
    void SetImageCopy(const BYTE* bits, const BITMAPINFO* header);
    // The same with the blocks of a whole picture.
    void SetImage(std::unique_ptr<CDib> picture);
    // Adopts the blocks and fits; path and blank flag stay.
    void SetImageAndFit(CDib::Block bits, CDib::Block header);
    // Loads the picture file; a file that cannot be read leaves no picture
    // and the path stored.
    void LoadImageFile(const QString& path);
    // Reads a picture file named by a document or a dialog into the picture
    // (left as it was on failure). Only plain files are read: a device or a
    // pipe behind the name would block the reader.
    static bool ReadPictureFile(CDib& picture, const QString& path);
    BOOL SetBlankBackground(int width, int height, COLORREF color);
    // A square plain background 1.4 times the larger side of the printed
    // area, with the printed area (the sticker's inner aspect) in its middle.
    void InitBlankBackground(const CPaperInfo* block, COLORREF color);
    Size GetBackgroundPixelSize(const CPaperInfo* block) const;
    void SetOptimalPrintRect(const CPaperInfo* block);
    Size GetImageSize() const;
    Rect GetImageRect() const;
    int GetImageByteSize() const;
    int GetImageBitCount() const;
    // The blank flag, unless the sticker has objects or a picture path.
    int IsBlankOnly() const;

    // ---- edits of the whole sticker ----
    // 0, 1, 2: a quarter, half or three-quarter turn; other types nothing.
    void Rotate(int type);
    void RotateObject(CNolObject* object, int degrees, bool move);
    void RotateObjects(int type, int first, int last);
    void Blur(int n);
    // FALSE, and nothing changed, for offsets outside +-width or +-height.
    BOOL ExpandCanvas(int width, int height, int dx, int dy, COLORREF color);
    // Draws the objects marked for the background into the picture and
    // removes them; their number, -1 without a picture.
    int FlattenMarkedObjects();

    // ---- drawing ----
    // Draws the sticker into the context's destination. `stickers` gives the
    // link source of a linked sticker; without it the active document's are used.
    void Draw(QPainter* dc, CViewContext* context, const CSheelArray* stickers = nullptr);

    // ---- file form ----
    // Head and picture part of an .nlq record.
    void Store(CArchive& ar) const;
    // Reads an .nlq record (head, picture, tail) of the version.
    void Load(CArchive& ar, int version);
    // The tail common to both document kinds.
    void SerializeTail(CArchive& ar, int version);
    void StoreTail(CArchive& ar) const;

    // What the placement helpers of the previews and of printing read.
    StickerPrintPlacement GetPrintPlacement() const;

    // The background flag an .nlq record stores: 1 for a plain background or a link copy.
    int GetBackgroundFlag() const { return (m_bBlank || IsLinked()) ? 1 : 0; }

private:
    void deleteAllObjects();
    // The objects at the destination, composited layers at the share of the
    // device's resolution.
    void drawObjects(QPainter* dc, CViewContext* context, const CSheel* source, double layerShare);

    int m_nIndex = -1;
    QString m_strPath;
    Rect m_rcPreview;
    int m_bUsePosition = 0;
    int m_bUseSize = 0;
    COLORREF m_crBack = 0xFFFFFF;
    int m_bBlank = 0;
    Rect m_rcPlacement;
    int m_nPrintFlag = 1;
    int m_nFitMode = 0;
    int m_nPrintAlign = 0;
    int m_nPrintTop = 0;
    int m_nPrintLeft = 0;
    int m_nPrintValue3 = 0;
    int m_nPrintValue4 = 0;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    int m_nLink = -1;
    std::unique_ptr<CDib> m_pDib;
    std::unique_ptr<CObjectList> m_pObjects;
    Rect m_rcFittedPrint;
    uint32_t m_tPicture = 0;
    Rect m_rcBackground;
};
