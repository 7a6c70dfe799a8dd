#pragma once
// The paper editor: lists the papers of a set (filtered by maker and use,
// searchable) and the blocks of the current paper, shows the paper at one
// pixel per millimetre with its current block highlighted, and edits the
// paper and the block on four pages. Papers and blocks are copied, pasted,
// deleted and turned; papers are added empty, through the wizard, from a
// paper archive or from another paper file, and exported one by one.
//
// It works on exact copies of the caller's papers: OK hands the edited set
// back, Cancel leaves the caller's set as it was. A paper's name is the key
// of every list, favourite and merge, so a paper that comes in under a name
// the set already holds is offered under a new name, never added twice.

#include "paper/PaperSet.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class CPaperFieldPage;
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
    // Shows a prompt (a string number) in the main window's status bar.
    using StatusPrompt = std::function<void(int promptId)>;
    // Runs one of the editor's own dialogs (turn, name, paper list, wizard)
    // modally and returns its result; tests answer them in place.
    using SubDialogRunner = std::function<int(QDialog& dialog)>;
    static void SetSubDialogRunner(SubDialogRunner runner);

    // Edits copies of set's papers; selectName picks the first current paper.
    CKemEditer(CPaperSet* set, const QString& selectName, QWidget* parent = nullptr);
    ~CKemEditer() override;

    // Runs the editor; true after OK (set then holds the edited papers) and
    // paperName the paper last current.
    static bool Run(CPaperSet* set, QString& paperName, QWidget* parent = nullptr, StatusPrompt prompt = {});
    void SetStatusPrompt(StatusPrompt prompt) { m_prompt = std::move(prompt); }

    CPaperSet& EditedSet() { return m_set; }
    CPolyPaper* CurrentPaper() const;
    CPaperInfo* CurrentBlock() const;
    int CurrentPaperIndex() const { return m_nPaper; }
    int CurrentBlockIndex() const { return m_nBlock; }
    QString CurrentPaperName() const;
    // Whether copy, delete and turn act on the selected blocks (else on papers).
    bool BlockListLastUsed() const { return m_bBlockListLast; }

    CPropPaper* PaperPage() const { return m_propPaper; }
    CPropParts* PartsPage() const { return m_propParts; }
    CPropSpace* SpacePage() const { return m_propSpace; }
    CPropMultiLine* MultiLinePage() const { return m_propMultiLine; }
    CPaperPreview* Preview() const { return m_preview; }
    QMenuBar* MenuBar() const { return m_menuBar; }

    void SelectPaper(int index);
    void SelectBlock(int index);
    // Saves every page into the current paper and block (stopping at the
    // first that refuses a value) and repaints. Quiet: a refusal says nothing.
    bool SavePages(bool quiet = false);

    // Commands of menu 228, the popups of menu 229 and the keys.
    void OnCommand(int command);
    bool IsCommandEnabled(int command) const;
    void OnCopy();
    void OnPaste();
    void OnPasteRenamed();
    // Deletes the selected blocks (after the block list) or the current paper, after asking.
    void OnDelete();
    void OnRotate();
    void OnAddPaper();
    void OnAddBlock();
    // Runs the new-paper wizard and adds the paper it makes.
    void OnWizard();
    void OnSearch();
    void OnExportPaper();
    void OnImportPaper();
    void OnMergePaperFile();
    void OnWritePaperLists();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building and filling.
    void buildControls();
    QWidget* buildLists();
    QWidget* buildPagesAndPreview();
    void connectLists();
    void fillPaperList();
    // The paper named text, else (for a non-empty text) the first whose name contains it; -1 for none.
    int findPaper(const QString& text) const;
    // Both filters back on their entry that shows every paper, and the list refilled.
    void showEveryPaper();
    void fillFilters();
    void fillBlockList();
    void refreshBlockRows();
    void refreshPaperRow(const CPolyPaper* paper);
    // The filters and the paper list after papers came or went (the selection is the caller's).
    void refillPaperLists();
    void refillAfterAdding(int index);
    QTreeWidgetItem* paperRow(const CPolyPaper* paper) const;
    static CPolyPaper* paperOf(const QTreeWidgetItem* row);
    int blockOfRow(int row) const;
    QList<CPaperInfo*> selectedBlocks() const;
    QList<CPolyPaper*> selectedPapers() const;
    QList<CPaperFieldPage*> pages() const;
    void retargetPages();
    void loadPages();
    void onPageEdited(bool focusLost);
    void onPageTargetChanged();
    void reportRefusedValue();

    // Keys, menus and popups.
    bool handleKey(QKeyEvent* key);
    void updateMenu(QMenu* menu) const;
    void showListMenu(QTreeWidget* list, const QPoint& position);

    // Papers coming in: each under a name the set does not hold yet.
    // Asks in the name dialog until the name is new; empty when cancelled.
    QString askFreeName(const QString& proposal, const QString& title);
    bool takeFreeName(CPolyPaper& paper);
    int addPapers(std::vector<std::unique_ptr<CPolyPaper>> papers, bool skipIdentical, QString* report);
    void replacePaper(int index, std::unique_ptr<CPolyPaper> paper);
    // The pages let go of the current paper and block before those change.
    void detachPages();

    // The preview and the block drag.
    struct PreviewLayout {
        QRect paperRect;     // the sheet, in the preview's coordinates
        QPoint stickerShift;  // added to every sticker rectangle
    };
    PreviewLayout previewLayout() const;
    void paintPreview(class QPainter& painter);
    bool previewMouse(QMouseEvent* mouse);
    int blockAt(const QPoint& point) const;
    void moveDraggedBlock(const QPoint& point);
    void endDrag(bool undo);
    void prompt(int promptId) const;

    CPaperSet* m_target;
    CPaperSet m_set;
    int m_nPaper = 0;
    int m_nBlock = 0;
    QString m_selectName;
    bool m_bRealtime = true;
    bool m_bBusy = false;
    bool m_bBlockListLast = true;
    enum class Copied { nothing, blocks, papers };
    Copied m_lastCopy = Copied::nothing;
    // Loud saves so far: a refusal reported later is dropped once another one ran.
    int m_nLoudSaves = 0;
    StatusPrompt m_prompt;

    struct Drag {
        bool active = false;
        int block = -1;
        float startTopMm = 0;
        float startLeftMm = 0;
        QPoint startPoint;
    };
    Drag m_drag;

    QMenuBar* m_menuBar = nullptr;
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

// Runs a dialog of the editor or the wizard through the installed runner (exec() when none).
int RunPaperSubDialog(QDialog& dialog);
