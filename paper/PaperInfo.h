#pragma once
// One block of a paper: a grid of equal stickers on the sheet, with the inner
// (printable) margins of each sticker, its ruled lines, its shape and the
// quarter turns it has been given. All lengths are millimetres.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>

class CArchive;

class CPaperInfo {
public:
    // The shape every block has unless told otherwise.
    static QString RectangleShape() { return QStringLiteral("四角形"); }
    // The class name the old persistent-object records carry.
    static constexpr const char* className = "CPaperInfo";

    CPaperInfo();
    // Copy and assignment take every field except m_strReserved, which a copy
    // starts without: the reserved text belongs to the stored block only.
    CPaperInfo(const CPaperInfo& other);
    CPaperInfo& operator=(const CPaperInfo& other);
    CPaperInfo(float top, float left, float gapV, float gapH, int32_t cols, int32_t rows, float width, float height,
               float sheetWidth, float sheetHeight, const QString& name, float cutBottom, float cutLeft, float cutRight,
               float cutTop, float lineCount, float lineTop, float lineLeft, float lineLength, float lineSpacing,
               const QString& shape, double hole);
    virtual ~CPaperInfo();

    // The old object form: the ten values and the name.
    virtual void Serialize(CArchive& ar);
    // The block record: stores version 11 whatever `version` says; loads by `version`.
    // Counts outside 0..maxCount raise CArchiveException (badFormat).
    void SerializeVersion(CArchive& ar, int version);

    // Every value a block record stores, the reserved text aside, is equal.
    bool HasSameValues(const CPaperInfo& other) const;

    int32_t GetStickerCount() const;
    // The device rectangle of sticker i at `scale` device units per millimetre
    // (a negative scale turns only the vertical axis); offsets in tenths of a millimetre.
    Rect GetStickerRect(int32_t i, double scale, int32_t offsetXLomm, int32_t offsetYLomm) const;
    // The printable size in tenths of a millimetre.
    Size GetInnerSize() const;
    // GetAspectRatio(mode, inner width, inner height): mode 0 width/height, 1 height/width.
    double GetInnerAspect(int mode) const;
    int32_t GetLineCount() const;
    QString GetShapeName() const { return m_strShape; }
    bool IsRectangle() const { return m_strShape == RectangleShape(); }

    // A copy with the layout turned on the sheet: 0 a quarter turn to the left,
    // 1 to the right, 2 a half turn; null for any other type.
    std::unique_ptr<CPaperInfo> CreateRotated(int type) const;
    // The same for a block that may be missing: tells the user and gives null.
    static std::unique_ptr<CPaperInfo> CreateRotated(const CPaperInfo* block, int type);
    // The block turned back to rotation 0; null for a rotation outside 0..3.
    std::unique_ptr<CPaperInfo> CreateUnrotated() const;

    // Largest column, row and sticker count a file may give one block.
    static constexpr int32_t maxCount = 100000;

    float m_fTop = 10;
    float m_fLeft = 19;
    float m_fGapV = 4;
    float m_fGapH = 4;
    int32_t m_nCols = 4;
    int32_t m_nRows = 4;
    float m_fWidth = 24;
    float m_fHeight = 17;
    float m_fSheetWidth = 148;
    float m_fSheetHeight = 100;
    float m_fCutBottom = 0;
    float m_fCutLeft = 0;
    float m_fCutRight = 0;
    float m_fCutTop = 0;
    float m_fLineCount = 0;
    float m_fLineTop = 0;
    float m_fLineLeft = 0;
    float m_fLineLength = 0;
    float m_fLineSpacing = 0;
    int32_t m_nRotation = 0;
    QString m_strName;
    QString m_strShape = RectangleShape();
    double m_dHole = 0;
    QString m_strReserved;

private:
    void storeTenValues(CArchive& ar) const;
    void loadTenValues(CArchive& ar);
};
