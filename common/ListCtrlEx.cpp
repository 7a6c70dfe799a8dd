#include "common/ListCtrlEx.h"

#include "common/ResourceLookup.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace {
constexpr int itemDataRole = Qt::UserRole;
}

CListCtrlEx::CListCtrlEx() = default;

CListCtrlEx::~CListCtrlEx() = default;

QTreeWidget* CListCtrlEx::Create(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    AttachTo(list);
    return list;
}

void CListCtrlEx::AttachTo(QTreeWidget* list)
{
    m_list = list;
    if (!list)
        return;
    // A flat report list: no tree lines, no expanders.
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setIconSize(QSize(16, 16));
}

QTreeWidget* CListCtrlEx::GetControl() const
{
    return m_list;
}

void CListCtrlEx::AddColumn(const QString& title, int widthPx)
{
    m_columnNames << title;
    m_columnWidths << DWORD(widthPx);
    ++m_nColumns;
}

void CListCtrlEx::CreateColumns()
{
    if (!m_list)
        return;
    DeleteAllItems();
    m_list->setColumnCount(m_nColumns);
    m_list->setHeaderLabels(m_columnNames);
    m_list->header()->setStretchLastSection(false);
    for (int i = 0; i < m_nColumns; ++i)
        m_list->setColumnWidth(i, int(m_columnWidths[i]));
}

void CListCtrlEx::DeleteColumns()
{
    if (m_list)
        m_list->setColumnCount(std::max(1, m_list->columnCount() - m_nColumns));
    m_nColumns = 0;
    m_columnNames.clear();
    m_columnWidths.clear();
}

int CListCtrlEx::AddRow(const QStringList& texts, quintptr itemData, int image)
{
    if (!m_list)
        return -1;
    auto* item = new QTreeWidgetItem;
    for (int i = 0; i < texts.size(); ++i)
        item->setText(i, texts[i]);
    item->setData(0, itemDataRole, QVariant::fromValue(itemData));
    if (image >= 0 && image < m_images.size())
        item->setIcon(0, m_images[image]);
    m_list->insertTopLevelItem(0, item);
    return 0;
}

int CListCtrlEx::AddIcon(int iconId)
{
    return AddIcon(LoadIconResource(iconId));
}

int CListCtrlEx::AddIcon(const QIcon& icon)
{
    if (icon.isNull())
        return 0;
    m_images << icon;
    return int(m_images.size() - 1);
}

QTreeWidgetItem* CListCtrlEx::row(int index) const
{
    if (!m_list || index < 0 || index >= m_list->topLevelItemCount())
        return nullptr;
    return m_list->topLevelItem(index);
}

int CListCtrlEx::GetItemCount() const
{
    return m_list ? m_list->topLevelItemCount() : 0;
}

quintptr CListCtrlEx::GetItemData(int index) const
{
    QTreeWidgetItem* item = row(index);
    return item ? item->data(0, itemDataRole).value<quintptr>() : 0;
}

QString CListCtrlEx::GetItemText(int index, int column) const
{
    QTreeWidgetItem* item = row(index);
    return item ? item->text(column) : QString();
}

void CListCtrlEx::DeleteAllItems()
{
    if (m_list)
        m_list->clear();
}

int CListCtrlEx::GetSelectedItems(QList<DWORD>& indices, bool forward) const
{
    indices.clear();
    int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (!row(i)->isSelected())
            continue;
        int index = i;
        if (!forward)
            ReverseIndex(index);
        indices << DWORD(index);
    }
    return int(indices.size());
}

void CListCtrlEx::ReverseIndex(int& index) const
{
    index = GetItemCount() - index - 1;
}

bool CListCtrlEx::SelectOnly(int index)
{
    if (!m_list)
        return false;
    QTreeWidgetItem* target = row(index);
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (i != index)
            row(i)->setSelected(false);
    if (!target)
        return false;
    target->setSelected(true);
    m_list->setCurrentItem(target, 0, QItemSelectionModel::NoUpdate);
    return true;
}

int CListCtrlEx::SelectMatching(const QList<DWORD>& indices)
{
    int count = GetItemCount();
    QTreeWidgetItem* focus = nullptr;
    for (int i = 0; i < count; ++i) {
        bool wanted = indices.contains(DWORD(i));
        row(i)->setSelected(wanted);
        if (wanted)
            focus = row(i);
    }
    // Only one row can hold the focus here: the last one selected gets it.
    if (focus)
        m_list->setCurrentItem(focus, 0, QItemSelectionModel::NoUpdate);
    return count;
}

int CListCtrlEx::FindItemData(quintptr value) const
{
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetItemData(i) == value)
            return i;
    return -1;
}
