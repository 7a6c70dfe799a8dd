// The rich-text dialog's edit control: the selection's formats in Rich Edit
// terms, the RTF in and out, the run scaling and the popup menu.

#include "objects/RichEditEx.h"

#include "common/PopupMenu.h"
#include "objects/RichText.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// "abcdef" with "cd" bold, 20 points and red; the rest 10 points.
void Fill(CRichEditEx& edit)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat plain;
    plain.setFontPointSize(10);
    QTextCharFormat strong = plain;
    strong.setFontWeight(QFont::Bold);
    strong.setFontPointSize(20);
    strong.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("ab"), plain);
    cursor.insertText(QStringLiteral("cd"), strong);
    cursor.insertText(QStringLiteral("ef"), plain);
    edit.SetRtf(RichText::Save(doc));
}

void Select(CRichEditEx& edit, int from, int to)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

TEST(RichEditEx, SelectionFormatTellsWhatTheSelectionShares)
{
    CRichEditEx edit;
    Fill(edit);
    const struct { int from, to; int bold; int size; bool sameColor; } cases[] = {
        {0, 2, 0, 200, true},   // plain: 10 points
        {2, 4, 1, 400, true},   // bold, 20 points
        {1, 3, 2, 200, false},  // mixed: the first character's size, no common size or colour
        {3, 3, 1, 400, true},   // a caret takes the character before it
    };
    for (const auto& c : cases) {
        Select(edit, c.from, c.to);
        const CRichCharFormat f = edit.GetSelectionCharFormat();
        EXPECT_EQ(edit.IsBold(), c.bold) << c.from << "-" << c.to;
        EXPECT_EQ(edit.GetRunSize(), c.size) << c.from << "-" << c.to;
        EXPECT_EQ((f.dwMask & CRichCharFormat::CFM_COLOR) != 0, c.sameColor) << c.from << "-" << c.to;
        EXPECT_EQ((f.dwMask & CRichCharFormat::CFM_SIZE) != 0, c.from == c.to || c.bold != 2);
    }
}

TEST(RichEditEx, ToggleSetsAMixedOrPlainSelectionAndClearsAWholeOne)
{
    CRichEditEx edit;
    Fill(edit);
    Select(edit, 1, 3);
    ASSERT_EQ(edit.IsBold(), 2);
    edit.ToggleBold();
    EXPECT_EQ(edit.IsBold(), 1);
    edit.ToggleBold();
    EXPECT_EQ(edit.IsBold(), 0);
    Select(edit, 0, 6);
    EXPECT_EQ(edit.IsBold(), 2) << "d stays bold";
    EXPECT_EQ(edit.IsItalic(), 0);
    edit.ToggleItalic();
    edit.ToggleUnderline();
    edit.ToggleStrikeOut();
    EXPECT_EQ(edit.IsItalic(), 1);
    EXPECT_EQ(edit.IsUnderline(), 1);
    EXPECT_EQ(edit.IsStrikeOut(), 1);
    // Toggling one effect leaves the mixed ones as they were.
    Select(edit, 3, 4);
    EXPECT_EQ(edit.IsBold(), 1);
    EXPECT_EQ(edit.GetRunSize(), 400);
}

TEST(RichEditEx, FaceSizeAndColourOfTheSelection)
{
    CRichEditEx edit;
    Fill(edit);
    Select(edit, 0, 2);
    edit.SetFaceName(QStringLiteral("ＭＳ 明朝"));
    edit.SetPointSize(13);
    edit.SetColor(0x00FF00);
    EXPECT_EQ(edit.GetFaceName(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(edit.GetPointSize(), 13);
    EXPECT_EQ(edit.GetRunSize(), 260);
    const CRichCharFormat f = edit.GetSelectionCharFormat();
    EXPECT_EQ(f.crTextColor, 0x00FF00u);
    EXPECT_FALSE(f.dwEffects & CRichCharFormat::CFE_AUTOCOLOR);
    edit.SetRunSize(255);
    EXPECT_EQ(edit.GetRunSize(), 255);
    EXPECT_EQ(edit.GetPointSize(), 12) << "whole points, rounded down";
    // A size of nothing leaves the size alone; a huge one is kept to the readable limit.
    edit.SetPointSize(0);
    EXPECT_EQ(edit.GetRunSize(), 255);
    edit.SetPointSize(99999);
    EXPECT_EQ(edit.GetRunSize(), RichText::kMaxTwips);
    // The face survives the RTF round trip; the runs outside stay as they were.
    CRichEditEx back;
    back.SetRtf(edit.GetRtf());
    Select(back, 0, 2);
    EXPECT_EQ(back.GetFaceName(), QStringLiteral("ＭＳ 明朝"));
    Select(back, 2, 4);
    EXPECT_EQ(back.GetSelectionCharFormat().crTextColor, 0x0000FFu);
    EXPECT_EQ(back.GetWindowText(), QStringLiteral("abcdef"));
}

TEST(RichEditEx, ScaleFontSizesTruncatesAfterTakingHalfATwip)
{
    CRichEditEx edit;
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f;
    f.setFontPointSize(16);
    cursor.insertText(QStringLiteral("aa"), f);
    f.setFontPointSize(10);
    cursor.insertText(QStringLiteral("b"), f);
    edit.SetRtf(RichText::Save(doc));
    edit.ScaleFontSizes(1.5);
    Select(edit, 0, 1);
    EXPECT_EQ(edit.GetRunSize(), 479);  // 320 x 1.5 - 0.5
    Select(edit, 2, 3);
    EXPECT_EQ(edit.GetRunSize(), 299);
    for (double bad : {0.0, -1.0, std::nan("")}) {
        edit.ScaleFontSizes(bad);
        EXPECT_EQ(edit.GetRunSize(), 299) << bad;
    }
    edit.ScaleFontSizes(0.0001);
    EXPECT_EQ(edit.GetRunSize(), 1) << "a run never vanishes";
}

TEST(RichEditEx, AlignmentOfTheSelectionsParagraphs)
{
    CRichEditEx edit;
    edit.SetRtf(QStringLiteral("{\\rtf1\\pard\\qj a\\par\\pard b\\par\\pard c\\par}"));
    Select(edit, 0, 0);
    EXPECT_EQ(edit.GetAlignment(), 0) << "justified counts as left";
    Select(edit, 2, 4);
    edit.AlignCenter();
    EXPECT_EQ(edit.GetAlignment(), 1);
    Select(edit, 0, 0);
    EXPECT_EQ(edit.GetAlignment(), 0);
    Select(edit, 4, 4);
    EXPECT_EQ(edit.GetAlignment(), 1) << "every paragraph the selection touches";
    edit.AlignRight();
    EXPECT_EQ(edit.GetAlignment(), 2);
    edit.AlignLeft();
    EXPECT_EQ(edit.GetAlignment(), 0);
}

TEST(RichEditEx, PopupCopiesPastesAndCutsWithTheirFormats)
{
    CRichEditEx edit;
    Fill(edit);
    int chosen = 0;
    SetPopupMenuRunner([&chosen](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (MenuCommandOf(a) == chosen)
                return a;
        return nullptr;
    });
    Select(edit, 2, 4);
    chosen = CRichEditEx::cmdCopy;
    edit.ShowPopupMenu({5, 5});
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf"))) << QApplication::clipboard()->mimeData()->formats().join(",").toStdString();
    Select(edit, 6, 6);
    chosen = CRichEditEx::cmdPaste;
    edit.ShowPopupMenu({5, 5});
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("abcdefcd"));
    Select(edit, 6, 8);
    EXPECT_EQ(edit.IsBold(), 1) << "the pasted run keeps its format";
    chosen = CRichEditEx::cmdCut;
    Select(edit, 0, 2);
    edit.ShowPopupMenu({5, 5});
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("cdefcd"));
    SetPopupMenuRunner(nullptr);

    // Text from elsewhere arrives plain, in the format at the caret.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b style='font-size:40px'>X</b>"));
    mime->setText(QStringLiteral("X"));
    QApplication::clipboard()->setMimeData(mime);
    Select(edit, 1, 1);
    edit.paste();
    EXPECT_EQ(edit.GetWindowText(), QStringLiteral("cXdefcd"));
    Select(edit, 1, 2);
    EXPECT_EQ(edit.GetRunSize(), 400);
    EXPECT_EQ(edit.IsBold(), 1);
}

} // namespace
