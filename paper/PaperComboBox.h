#pragma once
// A drop-down of the papers of a paper-information file, or of the blocks of
// all its papers, for the pages of the paper editor and the wizard. The combo
// box owns the papers it read for as long as its entries point to them.

#include "paper/PaperSet.h"

#include <QComboBox>

class CPaperInfo;
class CPolyPaper;

class CPaperComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CPaperComboBox(QWidget* parent = nullptr);
    ~CPaperComboBox() override;

    // Set: one entry per block of every paper; cleared: one per paper.
    void SetBlockMode(bool blocks) { m_bBlockMode = blocks; }
    bool IsBlockMode() const { return m_bBlockMode; }

    // Drops the old entries and papers, then lists the papers (or blocks) of
    // the file in file order. True when the file opened and began with a
    // non-empty tag; a file of another kind, or a damaged one, gives no entries.
    bool FillFromPaperFile(const QString& path);
    // The templates of the editor's and the wizard's pages: the file named by
    // `Nolu`/`Template` ("template.knw" beside the program unless a path is
    // set), under "自分で設定する" (no template) as entry 0, which is chosen.
    void FillFromTemplateFile();

    // The entry's paper (paper mode) or block (block mode); null for another mode or index.
    CPolyPaper* GetPaper(int index) const;
    CPaperInfo* GetBlock(int index) const;

private:
    void clearEntries();

    bool m_bBlockMode = false;
    // What the entries are: the mode of the last fill.
    bool m_bListsBlocks = false;
    CPaperSet m_papers;
};
