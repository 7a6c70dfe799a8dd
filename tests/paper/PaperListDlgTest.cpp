/*
 * Tests the dialog that lists the papers of a source set and moves the selected ones to a chosen
 * set. Papers are put into m_source before the dialog starts, because the rows are built from it
 * at initialisation. The tests either call OnInitDialog directly and read the list, or run exec
 * with a queued callback that acts as the user. Rows stand in the reverse order of the set, so row
 * and set index must be converted.
 */
#include "paper/PaperListDlg.h"

#include "paper/PolyPaper.h"

#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

void addPaper(CPaperSet& set, const char* name, const char* category, float widthMm, float heightMm)
{
    auto paper = std::make_unique<CPolyPaper>();
    auto block = std::make_unique<CPaperInfo>();
    block->m_fSheetWidth = widthMm;
    block->m_fSheetHeight = heightMm;
    paper->AddBlock(std::move(block), QString::fromUtf8(name), false);
    paper->m_strCategory = QString::fromUtf8(category);
    set.Add(std::move(paper));
}

TEST(PaperListDlg, RowsComeNewestFirstWithNumberPathAndSize)
{
    CPaperListDlg dialog;
    addPaper(dialog.m_source, "A4 12面", "ラベル@@@宛名", 210, 297);
    addPaper(dialog.m_source, "はがき", "", 100, 148.5f);
    // Called directly to fill the list without running a modal loop.
    ASSERT_TRUE(dialog.OnInitDialog());
    CListCtrlEx& list = dialog.List();
    ASSERT_EQ(list.GetItemCount(), 2);
    // The number is the position in the set plus one, so the paper added last has number 2 and
    // stands in row 0.
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("2"));
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("はがき"));
    // An empty path is the root piece and its backslash.
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("\\\\"));
    EXPECT_EQ(list.GetItemText(0, 3), QStringLiteral("100 × 148.5"));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("1"));
    // Each @@@ of the category becomes a backslash, with one more at the front and at the end.
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("\\ラベル\\宛名\\"));
    EXPECT_EQ(list.GetItemText(1, 3), QStringLiteral("210 × 297"));
    auto* control = dialog.findChild<QTreeWidget*>(QStringLiteral("1308"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->headerItem()->text(2), QStringLiteral("場所"));
    EXPECT_EQ(control->columnWidth(0), 50);
}

TEST(PaperListDlg, SheetSizesArePaddedWithZerosToTwoPlaces)
{
    CPaperSet set;
    addPaper(set, "small", "", 5, 7.25f);
    // Padding applies to the whole number text: "5" becomes "05", while "7.25" is already longer
    // than two characters and stays.
    EXPECT_EQ(CPaperListDlg::SheetSizeText(*set.GetAt(0)), QStringLiteral("05 × 7.25"));
}

TEST(PaperListDlg, OkMovesTheSelectedPapersToTheChosenSet)
{
    CPaperListDlg dialog;
    addPaper(dialog.m_source, "one", "", 10, 10);
    addPaper(dialog.m_source, "two", "", 10, 10);
    addPaper(dialog.m_source, "three", "", 10, 10);
    // exec blocks, so the selection is queued first and runs once its event loop starts. The
    // captured locals stay valid because exec returns before they go.
    QTimer::singleShot(0, &dialog, [&] {
        // Rows are newest first: row 0 is "three", row 2 "one".
        dialog.List().SelectMatching({0, 2});
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_EQ(dialog.m_chosen.GetCount(), 2);
    // Selected rows 0 and 2 are set indexes 2 and 0, but the chosen papers keep the order of the
    // source, not that of the rows.
    EXPECT_EQ(dialog.m_chosen.GetAt(0)->GetName(), QStringLiteral("one"));
    EXPECT_EQ(dialog.m_chosen.GetAt(1)->GetName(), QStringLiteral("three"));
    ASSERT_EQ(dialog.m_source.GetCount(), 1);
    EXPECT_EQ(dialog.m_source.GetAt(0)->GetName(), QStringLiteral("two"));
}

TEST(PaperListDlg, AnEmptySourceEndsAtOnceAsCancelled)
{
    CPaperListDlg dialog;
    bool shown = false;
    // If the dialog did open, this would record it and close it, so the test would fail instead of
    // hanging. If exec returns at once, shown keeps its false.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(dialog.m_chosen.IsEmpty());
}

}  // namespace
