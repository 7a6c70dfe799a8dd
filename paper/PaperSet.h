#pragma once
// The known papers: an ordered array of papers that the document loads from
// the paper-information file and that the browser, editor and wizard show.
//
// An owning set (the default) deletes its papers when it is emptied with
// RemoveAll(true) or destroyed. A view set (the result of FilterByName, a
// list of chosen papers) only points into another set and never deletes.

#include "paper/PolyPaper.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CArchive;

// How reading a paper file ended. Only `ok` changes the set.
enum class PaperFileStatus {
    ok,
    cannotOpen,     // missing, unreadable or held by another program
    notPaperFile,   // another program's file, or one of ours of another kind or a newer version
    damaged,        // ended early or held values that cannot be right
};

class CPaperSet {
public:
    enum Ownership { owning, view };
    // The version every writer writes; readers take 0 to 11.
    static constexpr int currentVersion = 11;

    explicit CPaperSet(Ownership ownership = owning);
    ~CPaperSet();
    CPaperSet(const CPaperSet&) = delete;
    CPaperSet& operator=(const CPaperSet&) = delete;

    bool OwnsPapers() const { return m_owning; }
    // Exchanges the papers and the ownership of two sets.
    void Swap(CPaperSet& other);

    int32_t GetCount() const { return int32_t(m_papers.size()); }
    int32_t GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_papers.isEmpty(); }
    const QList<CPolyPaper*>& Papers() const { return m_papers; }
    QList<CPolyPaper*>::const_iterator begin() const { return m_papers.begin(); }
    QList<CPolyPaper*>::const_iterator end() const { return m_papers.end(); }

    // Null outside 0..count-1.
    CPolyPaper* GetAt(int32_t i) const;
    // -1 for null or a paper that is not in the set.
    int32_t IndexOf(const CPolyPaper* paper) const;
    // Takes the pointer out without deleting it (an owning set hands it to the caller).
    void Remove(const CPolyPaper* paper);
    // Appends (an owning set takes the paper over); returns the new index, -1 for null.
    int32_t Add(CPolyPaper* paper);
    int32_t Add(std::unique_ptr<CPolyPaper> paper);
    // Replaces the pointer at i and returns the old one, which is not deleted.
    CPolyPaper* SetAt(int32_t i, CPolyPaper* paper);
    // With deletePapers an owning set deletes its papers first; then the array is emptied.
    void RemoveAll(bool deletePapers);
    // An owning set hands every paper to the caller and is left empty.
    [[nodiscard]] std::vector<std::unique_ptr<CPolyPaper>> TakeAll();

    // The first paper whose name equals `name` exactly.
    bool FindIndexByName(const QString& name, int32_t& index) const;
    // The first paper whose name equals the text, or (partial) contains it; null when none.
    CPolyPaper* FindByName(const QString& text, bool partial) const;
    // Adds to `target` every paper whose name contains the text without regard
    // to case, as the same pointer; returns the target's count. The target is
    // a view: an empty owning target becomes one, a non-empty one is left alone.
    int32_t FilterByName(const QString& text, CPaperSet& target) const;
    // The first paper of the same name and HasSameLayout.
    bool FindSame(const CPolyPaper* paper, int32_t& index) const;
    // Each distinct maker (use) in set order.
    void GetMakers(QStringList& list) const;
    void GetUses(QStringList& list) const;

    // Merges the other set by paper name: a known name takes the incoming
    // blocks, sheet, maker and use (keeping its category path and mark); a new
    // name is appended and listed in the report, one name a line. Returns the
    // number of incoming papers.
    int32_t Merge(const CPaperSet* other, QString& report);
    // Appends copies of the source's papers that are not yet offered and that
    // `exclude` lacks, and marks them in the source with `mark`.
    void AddMissing(CPaperSet* source, const CPaperSet* exclude, int32_t mark);

    // The set record: stores version 11; loads by `version`, all or nothing:
    // on CArchiveException the set keeps the papers it had.
    void Serialize(CArchive& ar, int version);
    void Store(CArchive& ar) const;

    // Reads a paper-information file (tag "NOLU_KEM_<version>" and set record).
    // The set changes only when the whole file was read.
    PaperFileStatus LoadFile(const QString& path);
    PaperFileStatus LoadFileChecked(const QString& path) { return LoadFile(path); }
    // Writes the tag and the set record through a temporary file; false when
    // the file could not be written (the old one then stays as it was).
    bool SaveFile(const QString& path) const;

    // The paper clipboard file "paperclip.tmp" in the program folder.
    static QString ClipFilePath();
    bool CopyToClipFile() const;
    // Replaces the papers by the clipboard's; false (set unchanged) when it cannot be read.
    bool PasteFromClipFile();

private:
    void loadEntries(CArchive& ar, int version);

    QList<CPolyPaper*> m_papers;
    bool m_owning;
};
