#pragma once
// The paper browser: a floating tool window beside the main window in which
// the user picks the document's paper from the known papers, filtered by
// maker, use, a search text or the favourites. Choosing a row makes that
// paper the document's current paper; a double click opens the paper editor.
// Its display mode (always shown, rolled up to its caption, hidden) outlives
// it in the settings.

#include "common/AutoHide.h"
#include "common/ListCtrlEx.h"
#include "paper/PaperSet.h"

#include <QDialog>

#include <memory>

class CHistoryCombo;
class CPaperBrowseDocument;
class CPolyPaper;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class CPaperBrowse : public QDialog {
    Q_OBJECT
public:
    enum DisplayMode { alwaysShown = 0, folded = 1, hidden = 2 };
    // The favourites' history kind.
    static constexpr int favouritesKind = 3;

    explicit CPaperBrowse(QWidget* parent = nullptr);
    ~CPaperBrowse() override;

    // The document served from now on (owned by the browser); null for none.
    void SetDocument(std::unique_ptr<CPaperBrowseDocument> document);
    CPaperBrowseDocument* GetDocument() const { return m_document.get(); }

    // The one-time set-up once the document has its paper set; later calls do nothing.
    void OnInitialUpdate();
    bool IsInitialised() const { return m_bInitialised; }

    // Refills the list from a set (the document's for null); with reselect
    // the current or remembered paper is selected again, else row 0.
    void FillPaperList(const CPaperSet* set, bool reselect);
    // Refills the maker and use combos and selects the saved filter texts again.
    void FillMakerUseCombos();
    // Shows and selects the paper's row, clearing the filters when it is
    // filtered out, and makes it the document's current paper.
    void SelectPaper(CPolyPaper* paper);
    // The paper of exactly that name, else the first whose name contains it,
    // selected with SelectPaper; null (nothing changes) when there is none.
    CPolyPaper* SelectPaperByName(const QString& name);
    CPolyPaper* GetSelectedPaper() const;
    // Brings the browser into view as its display mode asks.
    void UpdateFold();

    int GetDisplayMode() const { return m_nDispWay; }
    CAutoHide& AutoHide() { return m_autoHide; }
    CListCtrlEx& PaperList() { return m_list; }
    // The current filter set: null, or the search result.
    const CPaperSet* FilterSet() const { return m_pFilterSet; }

    // --- commands and notifications ---
    void OnListSelectionChanged();
    void OnListDoubleClick();
    void OnFilterChanged();
    void OnSearch();
    void OnShowAll();
    void OnOnlyFavouritesClicked();
    void OnAddFavourite();
    void OnDeleteFavourite();
    void OnFavouriteChosen();
    void OnDisplayModeClicked(int mode);

protected:
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

public slots:
    // Enter and Escape do not end this modeless window: Enter in the search
    // text searches, Escape closes it as the close box does.
    void accept() override;
    void reject() override;

private:
    void createControls();
    // Dialog data: the radio buttons and the favourites-only box into the members.
    void readDialogData();
    QString filterText(const QComboBox* combo) const;
    void fillCombo(QComboBox* combo, QStringList entries, const QString& saved);
    void writeFilterTexts();
    CPaperSet* documentSet() const;
    void notifyMissingPaper(const QString& text);

    std::unique_ptr<CPaperBrowseDocument> m_document;
    CAutoHide m_autoHide;
    CListCtrlEx m_list;
    QTreeWidget* m_listControl = nullptr;
    QComboBox* m_makerCombo = nullptr;
    QComboBox* m_useCombo = nullptr;
    CHistoryCombo* m_favourites = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QRadioButton* m_modeButtons[3] = {};
    QCheckBox* m_onlyFavouritesBox = nullptr;

    int m_nDispWay = alwaysShown;
    int m_bOnlyFavourites = 0;
    bool m_bInitialised = false;
    bool m_bRefillAllowed = true;
    const CPaperSet* m_pFilterSet = nullptr;
    CPaperSet m_searchResult{CPaperSet::view};
};
