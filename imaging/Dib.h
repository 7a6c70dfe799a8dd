#pragma once
// CDib: the one picture type of the program. It keeps the layout that the
// files and the clipboard carry (info header, colour table, bottom-up rows
// padded to 4 bytes) and converts to and from QImage for drawing.
//
// Ownership: a picture that created, copied, read or adopted its two blocks
// owns them and releases them when it is freed, replaced or destroyed. A
// picture built over someone else's blocks with the two-pointer constructor
// is a view and never releases them. Copies are always independent owners,
// so no sequence of copies, moves, Free and destruction releases a block twice.

#include "imaging/BitmapInfo.h"
#include "imaging/PictureLimits.h"
#include "platform/WinTypes.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class CArchive;
class QBrush;

class CDib {
public:
    // A heap block of the picture (the header with its colour table, or the rows).
    struct BlockFree {
        void operator()(BYTE* block) const;
    };
    using Block = std::unique_ptr<BYTE[], BlockFree>;

    // Largest picture the program builds or accepts from a file.
    static constexpr int kMaxSide = int(PictureLimits::kMaxSide);
    static constexpr quint64 kMaxImageBytes = quint64(1) << 30;
    // A picture of width x height pixels (either sign) is within those limits.
    static bool FitsLimits(qint64 width, qint64 height)
    {
        return PictureLimits::Fits(width < 0 ? -width : width, height < 0 ? -height : height);
    }

    // A block of `size` bytes, or null when the size is 0, beyond the
    // program's limit or cannot be had (a failed allocation is not an error
    // of the caller). Large blocks are aligned for the system's huge pages.
    static Block AllocBlock(quint64 size);

    CDib();
    // A view over blocks that belong to someone else; both null gives an empty picture.
    CDib(BYTE* bits, BITMAPINFO* header);
    virtual ~CDib();

    CDib(const CDib& other);
    CDib& operator=(const CDib& other);
    CDib(CDib&& other) noexcept;
    CDib& operator=(CDib&& other) noexcept;

    // --- sizes derived from a header ---
    static int ColorsForBitCount(int bitCount);
    // Bytes of one stored row: the bits of a row rounded up to whole 32-bit words.
    static quint64 CalcStride(int bitCount, int width);
    static DWORD CalcImageSize(const BITMAPINFOHEADER& header);
    // Header plus colour table of a header handed over from outside:
    // four-byte entries behind a 40-byte header, three-byte ones behind a core header.
    static DWORD CalcHeaderSize(const BITMAPINFOHEADER& header);

    // --- state ---
    bool IsValid() const { return m_bits && m_header; }
    bool Is24Bit() const { return IsValid() && m_header->bmiHeader.biBitCount == 24; }
    bool IsOwning() const { return m_headerBlock != nullptr; }
    int GetWidth() const { return m_header ? m_header->bmiHeader.biWidth : 0; }
    int GetHeight() const { return m_header ? m_header->bmiHeader.biHeight : 0; }
    int GetBitCount() const { return m_header ? m_header->bmiHeader.biBitCount : 0; }
    Rect GetRect() const;
    Size GetSize() const;
    int GetColorCount() const;
    DWORD GetHeaderSize() const;
    DWORD GetImageSize() const;
    int GetStride() const;
    double GetBytesPerPixel() const;
    BYTE* GetBits() { return m_bits; }
    const BYTE* GetBits() const { return m_bits; }
    BITMAPINFO* GetBitmapInfo() { return m_header; }
    const BITMAPINFO* GetBitmapInfo() const { return m_header; }

    const QString& GetFileName() const { return m_fileName; }
    void SetFileName(const QString& path) { m_fileName = path; }
    bool GetFit() const { return m_fit; }
    int GetFitWidth() const { return m_fitWidth; }
    int GetFitHeight() const { return m_fitHeight; }
    void SetFit(bool fit, int width = 100, int height = 100);
    BYTE GetFillValue() const { return BYTE(m_fillValue); }
    void SetFillValue(BYTE value) { m_fillValue = value; }

    // --- blocks ---
    // Drops the picture (releasing what it owns); the file name stays.
    void Free();
    void Clear() { Free(); }
    // Adopts two blocks; nothing when either is null. The header's biSizeImage
    // is rewritten from its size fields. The blocks must hold the header with
    // its colour table and the rows that the header describes.
    void Attach(Block bits, Block header);
    // Takes independent copies of someone else's blocks (header, colour table
    // and rows as the header describes them); nothing when either is null.
    void AttachCopy(const BYTE* bits, const BITMAPINFO* header);
    // Hands the two blocks to the caller and leaves the picture empty. A view
    // (or an empty picture) hands over copies, so the result always owns.
    std::pair<Block, Block> Release();
    // Replaces this picture by an independent copy of the source's blocks and file name.
    void Copy(const CDib* source);
    // The same from a picture passed by value, without the file name.
    void CopyFrom(CDib source);

    // --- creation ---
    // A |width| x |height| 24-bit picture of one colour; nothing when either size is 0.
    void CreateBlank(int width, int height, COLORREF color);
    // A white 1-bit picture with a black-and-white colour table; nothing for an area of 0.
    void CreateMonochrome(int width, int height);
    // A 24-bit picture whose pixel bytes all hold the fill value; nothing for an area of 0.
    void CreateFilled(int width, int height);
    // A 40-byte header of a 24-bit picture; null when the area is 0 or too large.
    static Block MakeHeader24(int width, int height);

    // --- pixels ---
    // x and y count from 1; y counts stored rows (1 = the bottom row). The
    // pixel's bytes in stored order in the low three bytes; 0 outside.
    DWORD GetPixel(int x, int y) const;
    void SetPixel(DWORD value, int x, int y);
    // 0-based x, y counted from the top row; null outside the picture.
    BYTE* GetPixelAddress(int x, int y);
    const BYTE* GetPixelAddress(int x, int y) const;

    // --- drawing (source in picture pixels with y downwards, destination in
    // the painter's logical units) ---
    // Smooth stretch of the source part onto the destination.
    void Draw(QPainter* painter, const Rect& source, const Rect& destination) const;
    // The same; false when nothing was drawn.
    bool DrawDib(QPainter* painter, const Rect& destination, const Rect& source) const;
    // Plain (nearest-pixel) stretch, the fast form for previews and masks.
    void DrawFast(QPainter* painter, const Rect& destination, const Rect& source) const;
    // Stretch with a composition mode or raster operation instead of plain copying.
    void DrawRop(QPainter* painter, const Rect& destination, const Rect& source,
                 QPainter::CompositionMode mode) const;
    // A pattern brush of the picture resampled to the rectangle scaled by the
    // painter's scale times `scale`, anchored at the rectangle's top-left.
    bool CreatePatternBrush(QPainter* painter, const Rect& rect, double scale, QBrush* brush) const;

    // --- off-screen drawing (one at a time) ---
    // A painter on a fresh off-screen image; the picture is not touched.
    QPainter* BeginDraw(QPainter* reference, int width, int height);
    QImage* GetOffscreenImage();
    void EndDraw();
    // Frees the picture and opens a painter on a black 24-bit drawing surface
    // of the size; null (and nothing opened) for an area of 0.
    QPainter* BeginDibSectionDC(QPainter* reference, int width, int height);
    // Ends the surface's painting and makes its pixels the picture.
    void EndDibSectionDC();
    // Ends the surface without touching the picture.
    void AbortDibSectionDC();
    void DrawSection(QPainter* painter, const Rect& destination, const Rect& source) const;

    // Renders the picture into a fresh 24-bit picture; an empty picture stays
    // empty, the file name stays.
    void ConvertTo24Bit();

    // Mixes `percent` of the source into this picture, byte by byte, when both
    // have the same image size.
    void Blend(CDib source, int percent);

    // --- conversion ---
    // A top-down copy of the picture (BGR888 for 24 bits); null for an empty picture.
    QImage ToQImage() const;
    // A top-down RGB32 copy of a part of the picture (clipped to it); null
    // when nothing of the part lies on the picture.
    QImage PartAsImage(const QRect& part) const;
    // The picture of an image: 1 bit for monochrome images, 8 bits with the
    // colour table for indexed ones, 24 bits for every other format.
    static CDib FromQImage(const QImage& image);

    // --- storage ---
    void WriteRaw(CArchive& ar) const;
    // Replaces the picture by the raw form read; a damaged form raises
    // CArchiveException and leaves the picture as it was.
    void ReadRaw(CArchive& ar);
    // A BMP file of the picture; false, and no file, for an empty picture or
    // when the file cannot be written.
    bool SaveBmp(const QString& path) const;

    // --- JPEG form (DibJpeg.cpp), the thumbnail cache's record of one
    // picture: length, then (when not 0) the file name and a whole JPEG file ---
    using JpegConverter = int (*)(const char* bmpPath, const char* jpegPath, int quality, int reserved);
    // The BMP-to-JPEG converter of the document's JPEG library; null when
    // there is none (the records are then empty).
    static void SetJpegConverter(JpegConverter converter);
    static JpegConverter GetJpegConverter();
    // Stores or loads the JPEG form. Loading replaces the picture; a record
    // that cannot be decoded, or whose JPEG is larger than the fit box (the
    // thumbnail box, 100 x 100 unless set), leaves it empty; a damaged one
    // raises CArchiveException and leaves it as it was.
    void Serialize(CArchive& ar);
    // The pieces of the JPEG form, for callers that keep the bytes (the
    // thumbnail view encodes on its worker thread and writes the cache later).
    // The picture as the bytes of a JPEG file; empty when the picture is
    // empty or there is no converter. Safe on any thread.
    QByteArray EncodeJpeg() const;
    static void WriteJpegRecord(CArchive& ar, const QString& name, const QByteArray& jpeg);
    // False for a zero-length record; raises CArchiveException for a damaged one.
    static bool ReadJpegRecord(CArchive& ar, QString& name, QByteArray& jpeg);
    // Replaces the picture by the JPEG (24 bits, named `name`) when it fits
    // the fit box; false, and the picture empty, otherwise.
    bool DecodeJpegRecord(const QByteArray& jpeg, const QString& name);

    // --- clipboard ---
    // Puts the part inside the rectangle (y downwards; an area of 0 means the
    // whole picture) on the clipboard.
    void CopyToClipboard(const Rect& rect) const;
    // Takes the clipboard's picture in place of the old one, then converts to
    // 24 bits in every case (a failed paste leaves the old picture, converted).
    // True when the clipboard held a picture.
    bool PasteFromClipboard();

    // --- loading (DibLoad.cpp) ---
    // Decodes the file into this picture: GIF files (by their lower-cased
    // extension) through the GIF plug-in of the program folder, other files
    // through the system's picture readers and then the application's image
    // plug-ins. On success the picture is the file's, fitted into the fit box
    // when the fit flag is set and else converted to 24 bits, and its file
    // name is the path. False, and the picture as it was, on any failure.
    bool LoadFile(const QString& path);
    // The GIF branch of LoadFile, without fitting or conversion.
    bool LoadGif(const QString& path);
    // The background colour of a GIF file with a global colour table.
    static bool GetGifBackgroundColor(const QString& path, COLORREF& color);

    // --- geometry (DibTransform.cpp; pixel coordinates count stored rows
    // from the bottom, rectangles are picture pixels with y downwards) ---
    // A copy turned by 180 degrees for 180, by 90 clockwise on the screen for
    // 90 and by 90 counter-clockwise for any other value; empty file name.
    // Empty for an empty picture or one of fewer than 8 bits per pixel.
    CDib Rotate(int degrees) const;
    // Mirrors left-right and/or top-bottom in place; the result is 24 bits
    // and has no file name (it is no longer the file's picture).
    void Flip(bool horizontal, bool vertical);
    // Re-samples to the size (24 bits): reductions average the pixels they
    // cover, enlargements repeat them. Nothing for an area of 0.
    void Resize(int width, int height);
    // The whole picture re-sampled into the target, which is replaced.
    void StretchTo(int width, int height, CDib* target) const;
    // The target becomes a 24-bit picture of the rectangle's size showing that
    // part of this picture, white where the rectangle leaves the picture.
    void DrawInto(CDib* target, const Rect& rect) const;
    // Canvas expansion: a 24-bit width x height canvas of the colour with the
    // old picture at (x, y) from its top-left corner (x, y may be negative and
    // the canvas smaller, which crops). False, the picture kept, when the
    // picture is empty or the canvas cannot be had. A view's blocks stay with
    // their owner; an owner's old blocks are released in either case, since
    // nothing else can reach them (`releaseOld` is kept for the callers).
    bool Expand(int width, int height, COLORREF color, int x, int y, bool releaseOld = true);
    // Turns the picture by the angle (radians, counter-clockwise on the screen
    // for a positive angle) onto a canvas that holds the turned picture; new
    // pixels hold the fill value. The result has no file name.
    void Transform(double angle);

    // --- masks (DibMasks.cpp) ---
    // Copies the source pixels of the rectangle into this picture wherever the
    // mask is black; the rectangle's lower-left corner lands on this picture's.
    // The mask is re-sampled to this picture's size first when it differs.
    void MaskedCopy(const CDib* source, CDib* mask, const Rect& rect);
    // Mixes the source into this picture byte by byte through the mask
    // (0 shows the source, 255 keeps this picture); the mask is re-sampled to
    // the source's size first when it differs.
    void MaskBlend(const CDib* source, CDib* mask);
    // The mask becomes a copy of this picture whose pixels near the key colour
    // (each channel within the tolerance) hold the fill value and all others `other`.
    void MakeColorKeyMask(CDib* mask, COLORREF key, int tolerance, BYTE other) const;

    // --- effects (DibEffects.cpp; in place, on 24-bit pictures only) ---
    using ToneTable = std::array<BYTE, 256>;
    void ApplyCurves(const ToneTable& red, const ToneTable& green, const ToneTable& blue);
    void Brightness(int level);
    void Contrast(int level);
    void ShadowMidHighlight(int shadow, int midtone, int highlight);
    void ColorBalance(double red, double green, double blue);
    void Negative();
    void Sepia();
    void Monochrome();
    void AutoLevels();
    // Appends 255 counts: count k is the number of pixels whose channel sum
    // times 0.333 truncates to k.
    void Histogram(std::vector<UINT>& counts) const;
    // Blocks of about factor x factor pixels of one colour.
    void Mosaic(double factor);
    // Woodcut print, painting and colour pencil: edges found against a softened copy.
    void PrintStyle(int strength);
    void PaintingStyle(int strength);
    void ColorPencil();
    // Radius 1..5: radius + 1 passes of the eight-neighbour mean; 6 and more:
    // a box mean over a (2 radius + 1) square window cut at the edges.
    void Filter(int radius);
    // A copy whose every pixel is the mean of the n x n window around it
    // (cut at the edges); empty file name. Empty for n < 1 or a picture that is not 24 bits.
    CDib Blur(int n) const;

private:
    struct Offscreen;

    void adopt(Block bits, Block header);
    void copyBlocksFrom(const CDib& source);
    void copyAttributesFrom(const CDib& source);
    // The stored rows wrapped without copying (upside down for a bottom-up
    // picture); null for layouts that QImage cannot wrap.
    QImage wrapStoredRows() const;
    // Stretches the source part (y downwards) onto the destination.
    void drawScaled(QPainter* painter, const Rect& source, const Rect& destination, bool smooth,
                    QPainter::CompositionMode mode) const;
    void closeOffscreen();

    BYTE* m_bits = nullptr;
    BITMAPINFO* m_header = nullptr;
    Block m_bitsBlock;     // set when the picture owns its rows
    Block m_headerBlock;   // set when the picture owns its header
    std::unique_ptr<Offscreen> m_offscreen;
    bool m_fit = false;
    int m_fitWidth = 100;
    int m_fitHeight = 100;
    QString m_fileName;
    DWORD m_fillValue = 0;
};
