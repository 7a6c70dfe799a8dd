#include "common/ListCtrlEx.h"

#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ListCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.Create(&parent);
        list.AddColumn(QStringLiteral("名前"), 150);
        list.AddColumn(QStringLiteral("種類"), 50);
        list.CreateColumns();
    }
    void addRows(int n)
    {
        for (int i = 0; i < n; ++i)
            list.AddRow({QStringLiteral("row%1").arg(i), QStringLiteral("k%1").arg(i)}, quintptr(100 + i));
    }
    QList<DWORD> selected(bool forward)
    {
        QList<DWORD> indices;
        list.GetSelectedItems(indices, forward);
        return indices;
    }

    QWidget parent;
    CListCtrlEx list;
};

TEST_F(ListCtrlExTest, ColumnsAreStoredAndPut)
{
    QTreeWidget* control = list.GetControl();
    ASSERT_EQ(control->columnCount(), 2);
    EXPECT_EQ(control->headerItem()->text(0), "名前");
    EXPECT_EQ(control->headerItem()->text(1), "種類");
    EXPECT_EQ(control->columnWidth(0), 150);
    EXPECT_EQ(control->columnWidth(1), 50);
    list.DeleteColumns();
    EXPECT_EQ(list.GetColumnCount(), 0);
}

TEST_F(ListCtrlExTest, RowsAppearNewestFirst)
{
    list.AddRow({QStringLiteral("first"), QStringLiteral("a")}, 1);
    list.AddRow({QStringLiteral("second"), QStringLiteral("b")}, 2);
    list.AddRow({QStringLiteral("third"), QStringLiteral("c")}, 3);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), "third");
    EXPECT_EQ(list.GetItemText(0, 1), "c");
    EXPECT_EQ(list.GetItemText(2, 0), "first");
    EXPECT_EQ(list.GetItemData(1), 2u);

    ASSERT_TRUE(list.SelectOnly(0));
    EXPECT_EQ(selected(true), QList<DWORD>{0});
    EXPECT_EQ(selected(false), QList<DWORD>{2});
    int index = 0;
    list.ReverseIndex(index);
    EXPECT_EQ(index, 2);
}

TEST_F(ListCtrlExTest, SelectMatchingSelectsExactlyThose)
{
    addRows(5);
    list.SelectOnly(4);
    EXPECT_EQ(list.SelectMatching({1, 3}), 5);
    EXPECT_EQ(selected(true), (QList<DWORD>{1, 3}));
    EXPECT_EQ(selected(false), (QList<DWORD>{3, 1}));
    EXPECT_EQ(list.GetControl()->currentItem(), list.GetControl()->topLevelItem(3));
}

TEST_F(ListCtrlExTest, SelectOnlyClearsTheOthers)
{
    addRows(4);
    list.SelectMatching({0, 1, 2, 3});
    EXPECT_TRUE(list.SelectOnly(2));
    EXPECT_EQ(selected(true), QList<DWORD>{2});
    EXPECT_EQ(list.GetControl()->currentItem(), list.GetControl()->topLevelItem(2));
    EXPECT_FALSE(list.SelectOnly(9));
    EXPECT_TRUE(selected(true).isEmpty());
}

TEST_F(ListCtrlExTest, FindItemDataAndIcons)
{
    addRows(3);   // rows show 102, 101, 100
    EXPECT_EQ(list.FindItemData(100), 2);
    EXPECT_EQ(list.FindItemData(102), 0);
    EXPECT_EQ(list.FindItemData(7), -1);

    EXPECT_EQ(list.AddIcon(4711), 0);   // no such resource
    QPixmap red(16, 16);
    red.fill(Qt::red);
    EXPECT_EQ(list.AddIcon(QIcon(red)), 0);
    EXPECT_EQ(list.AddIcon(QIcon(red)), 1);
    list.AddRow({QStringLiteral("icon")}, 0, 1);
    EXPECT_FALSE(list.GetControl()->topLevelItem(0)->icon(0).isNull());
}

TEST(ListCtrlExAttach, WorksOnAViewsOwnList)
{
    QTreeWidget view;
    CListCtrlEx list;
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.AddRow({QStringLiteral("x")}, 1), -1);   // nothing attached yet
    list.AttachTo(&view);
    list.AddRow({QStringLiteral("x")}, 1);
    EXPECT_EQ(view.topLevelItemCount(), 1);
    list.AttachTo(nullptr);
    EXPECT_EQ(list.GetItemCount(), 0);
}

}  // namespace
