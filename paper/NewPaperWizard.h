#pragma once
// The new-paper wizard: the paper's name, size, maker and use (1/7), how many
// sticker groups it has (2/7), then for each group in turn its stickers
// (3/7), position and gaps (4/7), cut lines (5/7) and ruled lines (6/7), and
// the closing page (7/7). The preview beside the pages shows the paper as
// it grows. A dialog with a page stack, as the group pages come round once
// per group.

#include <QDialog>

#include <memory>

class QPushButton;
class QStackedWidget;
class CKemwizConfirm;
class CKemwizCut;
class CKemwizMultiLine;
class CKemwizPaper;
class CKemwizSheel;
class CKemwizSheelnum;
class CPaperFieldPage;
class CPaperInfo;
class CPaperSet;
class CPolyPaper;
class CWizardPreview;

class CNewPaperWizard : public QDialog {
    Q_OBJECT
public:
    enum PageIndex { explainPage, paperPage, countPage, sheelPage, cutPage, confirmPage, linePage, categoryPage };

    // Only the makers and uses of the known papers are read.
    explicit CNewPaperWizard(const CPaperSet* known, QWidget* parent = nullptr);
    ~CNewPaperWizard() override;

    CPolyPaper* Paper() const { return m_paper.get(); }
    std::unique_ptr<CPolyPaper> TakePaper();
    // Nothing in the wizard sets it: the paper's category path is rebuilt
    // from its maker and use when the paper file is next read.
    QString Category() const { return m_strCategory; }
    int CurrentPage() const;
    int CurrentGroup() const { return m_nGroup; }
    QWidget* Page(int index) const;

    void Next();
    void Back();

private:
    void showPage(int index);
    CPaperFieldPage* fieldPage(int index) const;
    // Saves the page shown into the paper; false when a value was refused.
    bool savePage(bool quiet);
    void rememberPaper() const;
    bool confirmGroups();
    void loadGroupPages();
    // The pages of a group (3/7 to 6/7) edit this block.
    void targetGroupPages(CPaperInfo* block);
    CPaperInfo* group() const;

    std::unique_ptr<CPolyPaper> m_paper;
    int m_nGroup = 0;
    QString m_strCategory;
    QStackedWidget* m_stack;
    CWizardPreview* m_preview;
    CKemwizPaper* m_paperPage;
    CKemwizSheelnum* m_countPage;
    CKemwizSheel* m_sheelPage;
    CKemwizCut* m_cutPage;
    CKemwizConfirm* m_confirmPage;
    CKemwizMultiLine* m_linePage;
    QPushButton* m_back;
    QPushButton* m_next;
};
