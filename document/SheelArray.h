#pragma once
// All stickers of the document, in sticker-number order, with the name of the
// paper they were laid out for, the paper rotation in force when they were
// made and the CSV binding that text objects draw from. It owns all of them.
//
// Links are one level deep: a linked sticker always points at a sticker that
// holds its own data, inside the array and not itself.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CArchive;
class CCsvMergeData;
class CObjectList;
class CPaperInfo;
class CPolyPaper;
class CReplicateProgress;
class CSheel;

// The file tag of a document, split.
struct CDocumentHeader {
    QString product;   // "NOLU"
    QString kind;      // "NOL", "NLQ", "KEM"
    int version = 0;
};

class CSheelArray {
public:
    CSheelArray();
    virtual ~CSheelArray();
    CSheelArray(const CSheelArray&) = delete;
    CSheelArray& operator=(const CSheelArray&) = delete;

    int GetSize() const { return int(m_stickers.size()); }
    // Deletes every sticker and empties the array.
    void RemoveAll();
    // Null outside 0..count - 1.
    CSheel* GetAt(int i) const;
    bool IsValidIndex(int i) const { return i >= 0 && i < GetSize(); }
    // Stores the sticker at i (growing the array), giving it the index i;
    // with deleteOld a different sticker that stood there is deleted.
    void SetAt(int i, CSheel* sticker, bool deleteOld = true);
    void Add(CSheel* sticker);
    // Takes the sticker out of the array without deleting it; its slot goes.
    CSheel* Detach(int i);
    BOOL ResetAt(int i);
    void ResetAll();
    // Never null: an empty list that the array keeps for invalid indexes.
    CObjectList* GetObjectsOf(int i) const;
    // Sticker i, or the source of a link copy; null when either is missing.
    CSheel* GetEffective(int i) const;
    int IndexOf(const CSheel* sticker) const;
    // For each sticker of this array, its index in `other` (0xFFFF for none).
    void GetIndicesIn(const CSheelArray& other, std::vector<uint16_t>& indices) const;
    // Deletes the stickers at these indexes and nulls their slots.
    void DeleteByIndices(const std::vector<uint16_t>& indices);

    void SetPaperName(const QString& name) { m_strPaperName = name; }
    const QString& GetPaperName() const { return m_strPaperName; }
    void SetRotationRecord(int value) { m_nRotationRecord = value; }
    int GetRotationRecord() const { return m_nRotationRecord; }
    CCsvMergeData* GetCsvData() const { return m_pCsv.get(); }

    // ---- operations on several stickers ----
    // Makes t show s; 1 when it followed a link of s, else 0.
    int MakeLinkCopy(int source, int target);
    int Unlink(int i);
    // Rebuilds the array as n stickers made from one sticker (links to it,
    // or full copies); returns the index to make current.
    int Replicate(CSheel* sticker, int n, bool asLinks);
    int Replicate(CSheel* sticker, int n, bool asLinks, CReplicateProgress& progress);
    // Type 1 turns stickers (angle type 0/1/2; scope 0 only i, 2 all but i,
    // else all); type 2 blurs sticker i with n = angleType.
    void Transform(int i, int type, int angleType, int scope);
    void FlattenAllBackgroundObjects();
    void ShowImageInfo(int i, const CPaperInfo* block) const;
    // The print image popup of sticker i on the block of the paper that holds it.
    void ShowPrintImage(int i, const CPolyPaper* paper) const;
    // The text that ShowImageInfo shows; empty when it shows nothing.
    QString ImageInfoText(int i, const CPaperInfo* block) const;

    // ---- the document body ----
    // Reads the body for a NOL or NLQ header into a fresh array and takes it
    // over only when all of it was read; FALSE for other kinds. A damaged
    // body raises CArchiveException and leaves this array as it was.
    BOOL Load(CArchive& ar, const CDocumentHeader& header);
    BOOL Store(CArchive& ar, const CDocumentHeader& header) const;

    // Every link points at an unlinked sticker of the array other than itself.
    bool LinksAreSound() const;

    void Swap(CSheelArray& other) noexcept;

private:
    void loadNlq(CArchive& ar, int version);
    void loadNol(CArchive& ar, int version);
    void loadTrailer(CArchive& ar, int version);

    std::vector<CSheel*> m_stickers;
    QString m_strPaperName;
    int m_nRotationRecord = -1;
    std::unique_ptr<CCsvMergeData> m_pCsv;
    std::unique_ptr<CObjectList> m_pEmptyObjects;
};
