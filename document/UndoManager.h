#pragma once
// The writer and reader of the undo step files. Each step is one file
// "NoluUndoFile<n>.tmp" in the program's private temporary folder, numbered
// from 1; its first 32-bit value is its type:
//   0 snapshot    whole copies of some stickers (with their pictures),
//   1 positions   the position rectangle (and, for text, the whole record)
//                 of every object of some stickers,
//   2 marker      nothing: a place holder that the next step takes over,
//   3 properties  the whole object lists of some stickers.
//
// A manager is made on the stack for one operation and works directly on the
// document's step counter. Step files are read back as outside input: a file
// that is damaged or does not fit the document changes nothing.

#include "platform/WinTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CNoluDoc;
class CSheel;
class CSheelArray;

class CUndoManager {
public:
    enum StepType : int32_t { stepSnapshot = 0, stepPositions = 1, stepMarker = 2, stepProperties = 3 };
    // The index a sticker gets in a step when the document does not hold it.
    static constexpr uint16_t kNoSticker = 0xFFFF;

    explicit CUndoManager(CNoluDoc* doc);
    virtual ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // ---- file names ----
    static QString StepFileName(int step);
    // The pattern that finds every step file.
    static QString StepFilePattern();
    // The file of the step numbered by the document's counter.
    QString GetStepFileName() const;

    // ---- writing: each takes the next number; TRUE unless a sticker without
    // an object list stopped a positions or properties step ----
    BOOL SaveSnapshot(const CSheelArray& stickers);
    BOOL SavePositions(const CSheelArray& stickers);
    BOOL SaveProperties(const CSheelArray& stickers);
    BOOL SaveMarker();

    // ---- reading ----
    // Writes the present state of the stickers that step n names into the
    // step above the counter (what the opposite command restores), then
    // puts step n back. Always TRUE; a missing or damaged file changes nothing.
    BOOL Restore(int step);
    // Each reads the part after the type word and applies it. A damaged part
    // raises CArchiveException before anything in the document changed.
    void RestoreSnapshot(CArchive& ar);
    void RestorePositions(CArchive& ar);
    void RestoreProperties(CArchive& ar);
    // The type of the step numbered by the counter; 0 when it cannot be read.
    int ReadStepType() const;
    // Deletes the step file numbered by the counter, then lowers the counter.
    void DeleteStepFile();

    // ---- index lists: the framework's element count, then 16-bit indexes ----
    static void WriteIndexList(CArchive& ar, const std::vector<uint16_t>& indexes);
    static std::vector<uint16_t> ReadIndexList(CArchive& ar);

    // A temporary sticker array that points at stickers it does not own; it
    // lets them go (undeleted) when it goes.
    class BorrowedStickers {
    public:
        BorrowedStickers();
        ~BorrowedStickers();
        BorrowedStickers(const BorrowedStickers&) = delete;
        BorrowedStickers& operator=(const BorrowedStickers&) = delete;
        // Null stickers are left out.
        void Add(CSheel* sticker);
        const CSheelArray& Array() const { return *m_pArray; }
        int GetSize() const;

    private:
        std::unique_ptr<CSheelArray> m_pArray;
    };

private:
    struct ParsedStep;
    // Reads a whole step after its type word, without changing the document.
    void parseSnapshot(CArchive& ar, ParsedStep& step) const;
    void parsePositions(CArchive& ar, ParsedStep& step) const;
    void parseProperties(CArchive& ar, ParsedStep& step) const;
    void parseBody(CArchive& ar, int type, ParsedStep& step) const;
    void apply(ParsedStep& step);
    void applySnapshot(ParsedStep& step);
    void applyPositions(ParsedStep& step);
    void applyProperties(ParsedStep& step);
    // After stickers were put back: no holes, no link that leads nowhere.
    void repairStickers();
    // Opens the file of the next number for writing and writes the type word.
    std::unique_ptr<CArchive> beginStep(int32_t type);
    BOOL endStep(std::unique_ptr<CArchive> ar);
    // A step whose file could not be finished gives its number back.
    void abandonStep();
    void reportUnwritableStep();

    CNoluDoc* m_pDoc;
};
