#pragma once
// The new-paper wizard: name, size, maker and use of the paper, how many
// sticker groups it has, then for each group its stickers, position, cut
// lines and ruled lines. A plain dialog with a page stack, since the group
// pages are walked through once per group.
#include "paper/KemEditerPages.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class CPaperPreview;
class CPaperSet;

class CKemwizExplain : public QWidget {
    Q_OBJECT
public:
    explicit CKemwizExplain(QWidget* parent = nullptr);
};

class CKemwizPaper : public CPropPaper {
    Q_OBJECT
public:
    using CPropPaper::CPropPaper;
};

class CKemwizSheelnum : public CKemEditerPage {
    Q_OBJECT
public:
    explicit CKemwizSheelnum(QWidget* parent = nullptr);
    int Count() const;
private:
    QLineEdit* m_count;
};

// A group page: an editor page under the progress text (1178).
template <class Page>
class CKemwizGroupPage : public Page {
public:
    explicit CKemwizGroupPage(QWidget* parent = nullptr);
    void SetProgress(int groups, int current);
private:
    QLabel* m_progress;
};

using CKemwizSheel = CKemwizGroupPage<CPropParts>;
using CKemwizCut = CKemwizGroupPage<CPropSpace>;
using CKemwizMultiLine = CKemwizGroupPage<CPropMultiLine>;

class CKemwizCategory : public QWidget {
    Q_OBJECT
public:
    explicit CKemwizCategory(QWidget* parent = nullptr);
};

class CNewPaperWizard : public QDialog {
    Q_OBJECT
public:
    enum PageIndex { explainPage, paperPage, countPage, sheelPage, cutPage, linePage, categoryPage };

    CNewPaperWizard(const CPaperSet* known, QWidget* parent = nullptr);
    ~CNewPaperWizard() override;

    CPolyPaper* Paper() const { return m_paper.get(); }
    std::unique_ptr<CPolyPaper> TakePaper() { return std::move(m_paper); }
    QString Category() const { return m_strCategory; }
    int CurrentPage() const;
    int CurrentGroup() const { return m_nGroup; }
    CKemwizPaper* PaperPageWidget() const { return m_paperPage; }
    CKemwizSheelnum* CountPageWidget() const { return m_countPage; }
    CKemwizSheel* SheelPageWidget() const { return m_sheelPage; }

    void Next();
    void Back();

private:
    void showPage(int index);
    void savePage();
    void loadGroupPages();
    CPaperInfo* group() const;

    std::unique_ptr<CPolyPaper> m_paper;
    int m_nGroup = 0;
    QString m_strCategory;
    QStackedWidget* m_stack;
    CPaperPreview* m_preview;
    CKemwizPaper* m_paperPage;
    CKemwizSheelnum* m_countPage;
    CKemwizSheel* m_sheelPage;
    CKemwizCut* m_cutPage;
    CKemwizMultiLine* m_linePage;
    QPushButton* m_back;
    QPushButton* m_next;
};
