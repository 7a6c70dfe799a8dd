#pragma once
// A report-style list with stored columns and the selection helpers the
// object view, the paper browser and the colour dialog share. It works on a
// QTreeWidget it made itself (Create) or one that belongs to a view
// (AttachTo), without taking that one over.
//
// Rows are added at the top, so callers that keep their data oldest-first
// see it newest-first; ReverseIndex and GetSelectedItems(…, false) bring a
// row index back to the caller's own position.

#include "platform/WinTypes.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class CListCtrlEx {
public:
    CListCtrlEx();
    virtual ~CListCtrlEx();

    // A new list view under `parent` (owned by it) that this object works on.
    QTreeWidget* Create(QWidget* parent);
    // Works on `list` from now on; null detaches.
    void AttachTo(QTreeWidget* list);
    QTreeWidget* GetControl() const;

    // Stores a column for CreateColumns.
    void AddColumn(const QString& title, int widthPx);
    // Deletes every row and puts the stored columns on the control.
    void CreateColumns();
    // Takes the stored columns off the control and forgets them.
    void DeleteColumns();
    int GetColumnCount() const { return m_nColumns; }

    // Inserts a row at the top with one text per column, the item data and
    // the image (an index into the icons; -1 for none). Returns its index, 0.
    int AddRow(const QStringList& texts, quintptr itemData, int image = -1);
    // Appends an icon to the image list; the new index, or 0 when the icon is missing.
    int AddIcon(int iconId);
    int AddIcon(const QIcon& icon);

    int GetItemCount() const;
    quintptr GetItemData(int index) const;
    QString GetItemText(int index, int column) const;
    void DeleteAllItems();

    // The indices of the selected rows in display order, each reversed
    // (count - index - 1) when `forward` is false; returns their number.
    int GetSelectedItems(QList<DWORD>& indices, bool forward) const;
    // index := count - index - 1.
    void ReverseIndex(int& index) const;
    // Selects and focuses that row alone; false when it is no row.
    bool SelectOnly(int index);
    // Selects exactly the rows listed; returns the row count.
    int SelectMatching(const QList<DWORD>& indices);
    // The first row carrying `value` as item data; -1 when none.
    int FindItemData(quintptr value) const;

private:
    QTreeWidgetItem* row(int index) const;

    QPointer<QTreeWidget> m_list;
    int m_nColumns = 0;
    QStringList m_columnNames;
    QList<DWORD> m_columnWidths;
    QList<QIcon> m_images;
};
