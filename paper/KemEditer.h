#pragma once
// The paper editor: lists the papers of a set and the blocks of the current
// paper, previews the paper and edits it on four pages. It works on copies
// of the papers; OK hands the edited set back, Cancel leaves the set as it was.
#include "paper/PaperSet.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class CPaperInfo;
class CPaperPreview;
class CPolyPaper;
class CPropMultiLine;
class CPropPaper;
class CPropParts;
class CPropSpace;

class CKemEditer : public QDialog {
    Q_OBJECT
public:
    // Edits copies of set's papers; selectName picks the first current paper.
    CKemEditer(CPaperSet* set, const QString& selectName, QWidget* parent = nullptr);
    ~CKemEditer() override;

    // Runs the editor; true after OK (set then holds the edited papers).
    static bool Run(CPaperSet* set, QString& paperName, QWidget* parent = nullptr);

    CPaperSet& EditedSet() { return m_set; }
    CPolyPaper* CurrentPaper() const;
    CPaperInfo* CurrentBlock() const;
    int CurrentPaperIndex() const { return m_nPaper; }
    int CurrentBlockIndex() const { return m_nBlock; }
    QString CurrentPaperName() const;

    CPropPaper* PaperPage() const { return m_propPaper; }
    CPropParts* PartsPage() const { return m_propParts; }
    CPropSpace* SpacePage() const { return m_propSpace; }
    CPropMultiLine* MultiLinePage() const { return m_propMultiLine; }

    void SelectPaper(int index);
    void SelectBlock(int index);
    // The commands of the editor's menu.
    void OnAddPaper();
    void OnAddBlock();
    // Deletes the current block (blocks: true) or paper after asking.
    void OnDelete(bool blocks);
    void OnSearch();
    // Runs the new-paper wizard and adds the paper it makes.
    void OnWizard();
    // Saves every page into the current paper and block and repaints.
    void SavePages();

    void accept() override;

private:
    void buildControls();
    void fillPaperList();
    void fillFilters();
    void fillBlockList();
    void refreshBlockRows();
    void loadPages();
    void paintPreview(class QPainter& painter);
    void onPageEdited(bool focusLost);
    int blockOfRow(int row) const;

    CPaperSet* m_target;
    CPaperSet m_set;
    int m_nPaper = 0;
    int m_nBlock = 0;
    QString m_selectName;
    bool m_bRealtime = true;
    bool m_bBusy = false;
    bool m_bBlockListLast = true;

    QComboBox* m_makerFilter = nullptr;
    QComboBox* m_useFilter = nullptr;
    QTreeWidget* m_paperList = nullptr;
    QTreeWidget* m_blockList = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_realtime = nullptr;
    QTabWidget* m_sheet = nullptr;
    CPaperPreview* m_preview = nullptr;
    CPropPaper* m_propPaper = nullptr;
    CPropParts* m_propParts = nullptr;
    CPropSpace* m_propSpace = nullptr;
    CPropMultiLine* m_propMultiLine = nullptr;
};
