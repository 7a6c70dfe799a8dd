#pragma once
// The dialog that binds a CSV file to the document: open a file, rename the
// column labels, choose the table line the first sticker takes.

#include "document/CsvFile.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

class CCsvLinkDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCsvLinkDlg(QWidget* parent = nullptr);

    // Filled by the caller before exec(); the first three are taken back after OK.
    CCsvFile m_csv;
    QStringList m_labels;
    int m_firstDataRow = 0;
    int m_stickerCount = 0;

    // Builds the list from the table and the labels (the labels from the
    // widest line when there are none yet).
    void FillList();
    void UpdateRange();
    // The range text for the current first row, sticker count and table.
    QString RangeText() const;

    void OnOpenCsv();
    void OnRenameLabel();
    void OnSelectLabel(int index);
    void OnListItemChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pathEdit = nullptr;       // 1090
    QTableWidget* m_list = nullptr;        // 1308
    QComboBox* m_labelCombo = nullptr;     // 1225
    QLineEdit* m_newLabelEdit = nullptr;   // 1321
    QPlainTextEdit* m_rangeEdit = nullptr; // 1323
    bool m_filled = false;
};
