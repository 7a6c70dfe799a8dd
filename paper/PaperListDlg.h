#pragma once
// The paper list: the caller fills the source set with the papers of a
// paper-information file, runs the dialog, and on OK takes the papers the
// user chose (several with Ctrl or Shift) out of the chosen set.

#include "common/ListCtrlEx.h"
#include "paper/PaperSet.h"

#include <QDialog>

class QTreeWidget;

class CPaperListDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPaperListDlg(QWidget* parent = nullptr);
    ~CPaperListDlg() override;

    // Ends at once as cancelled when the source set holds no paper.
    int exec() override;
    void accept() override;

    // Fills the list from the source set; false when it holds no paper.
    bool OnInitDialog();

    // "\" before the path, each "@@@"-separated part followed by a backslash.
    static QString CategoryText(const QString& category);
    // "%02g × %02g" of the sheet's width and height.
    static QString SheetSizeText(const CPolyPaper& paper);

    // Owning: the papers offered.
    CPaperSet m_source;
    // The papers chosen on OK; they leave the source set and this set owns them.
    CPaperSet m_chosen;
    CListCtrlEx& List() { return m_list; }

private:
    CListCtrlEx m_list;
    QTreeWidget* m_listControl = nullptr;
};
