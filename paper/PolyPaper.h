#pragma once
// A paper: a commercial sheet whose stickers come in one or more blocks.
// Its name is the key that lists, favourites and the merge use.
//
// Invariant: m_nStickerCount is the sum of columns x rows over the blocks.

#include "paper/PaperInfo.h"

#include <QString>

#include <memory>
#include <vector>

class CArchive;

class CPolyPaper {
public:
    static QString OtherName() { return QStringLiteral("その他"); }
    // Largest number of blocks and of stickers a file may give one paper.
    static constexpr int32_t maxBlocks = 10000;
    static constexpr int32_t maxStickers = CPaperInfo::maxCount;

    CPolyPaper();
    CPolyPaper(const CPolyPaper&) = delete;
    CPolyPaper& operator=(const CPolyPaper&) = delete;
    virtual ~CPolyPaper();

    QString GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    int32_t GetStickerCount() const { return m_nStickerCount; }
    int32_t GetBlockCount() const { return int32_t(m_blocks.size()); }
    // Null outside 0..count-1.
    CPaperInfo* GetBlock(int32_t i) const;
    int32_t IndexOfBlock(const CPaperInfo* block) const;

    // Appends the block. With widen the sheet grows to hold the block's,
    // else it becomes the block's; a non-empty name names the paper, else an
    // unnamed paper takes the block's name.
    void AddBlock(std::unique_ptr<CPaperInfo> block, const QString& name, bool widen);
    // Puts the block at i (i equal to the count appends); the old block goes.
    void SetBlock(std::unique_ptr<CPaperInfo> block, int32_t i, bool widen);
    void RemoveBlockAt(int32_t i);
    void RemoveBlock(const CPaperInfo* block);
    // Deletes every block; the name becomes "" and the sheet 0 x 0.
    void RemoveAllBlocks();
    // Hands the blocks to the caller (when they move to another paper); the paper keeps none.
    [[nodiscard]] std::vector<std::unique_ptr<CPaperInfo>> DetachBlocks();
    // Appends n empty 1 x 1 blocks on the paper's sheet (after removing the old ones with clear).
    void CreateBlocks(int32_t n, bool clear);

    // Copies of the other's blocks, its name, sheet size, maker and use; the
    // category path and the offered mark stay this paper's own.
    void CopyFrom(const CPolyPaper& other);
    // CopyFrom plus the category path (the offered mark starts at 0).
    std::unique_ptr<CPolyPaper> Clone() const;
    // A copy that keeps all the file keeps: the category path, the offered
    // mark and each block's reserved text (a working copy that may replace this one).
    std::unique_ptr<CPolyPaper> ExactCopy() const;
    // Takes those values from the paper this one was made from (copied or
    // turned): its category path, offered mark and the reserved text of each
    // block of the same index.
    void KeepFileValuesOf(const CPolyPaper& other);
    // Same sheet, maker, use and blocks of the same values (names of the papers aside).
    bool HasSameContent(const CPolyPaper& other) const;
    // Counts the stickers again after blocks were changed in place.
    void RecountStickers();

    void SetSheetSize(float widthMm, float heightMm);
    void ClearBlockSheetSizes();
    // Whole millimetres (truncated first) times scale.
    Size GetSheetSize(int32_t scale) const;

    // The block holding paper-wide sticker n: the last block for n past the
    // end, null for a negative n or a paper without blocks.
    CPaperInfo* GetBlockOfSticker(int32_t n) const;
    // Same first-block origin, gaps, counts, shape and sticker size.
    bool HasSameLayout(const CPolyPaper* other) const;
    // The paper turned: 0 a quarter turn left, 1 right, 2 a half turn; null for other types.
    std::unique_ptr<CPolyPaper> CreateRotated(int type) const;
    // "[name] w×h シール数n", the line the timing log gets for this paper.
    QString LogInfoLine() const;

    // The paper record: stores version 11 whatever `version` says; loads by `version`.
    void Serialize(CArchive& ar, int version);
    // The paper record of the current version.
    void Store(CArchive& ar) const;

    // The block clipboard file "sheelclip.tmp" in the program folder.
    static QString ClipFilePath();
    bool CopyToClipFile() const;
    // Appends the clipboard's blocks (widening the sheet); false when none could be read.
    bool PasteFromClipFile();

    QString m_strCategory;
    QString m_strMaker = OtherName();
    QString m_strUse = OtherName();
    int32_t m_nOffered = 0;
    int32_t m_nStickerCount = 0;
    float m_fSheetWidth = 0;
    float m_fSheetHeight = 0;
    std::vector<std::unique_ptr<CPaperInfo>> m_blocks;
    QString m_strName;

private:
    void takeSheetSize(const CPaperInfo& block, bool widen);
    void repairCategory();
};
