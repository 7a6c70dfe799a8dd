// A new user's first label, end to end through the real windows: start with
// the shipped paper set, make a plain background, add a text with the text
// tool, move it with the mouse, save, open again and print to PDF; and the
// same user's rich text, made with its tool, edited with a double click,
// saved, opened and edited again.

#include "PrintTestSupport.h"
#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/FontDlgData.h"
#include "objects/NolObject.h"
#include "objects/NolText.h"
#include "objects/NolTextRich.h"
#include "objects/RichEditEx.h"
#include "objects/RichText.h"
#include "objects/RichTextDlg.h"
#include "objects/ObjectList.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "shell/NoluView.h"
#include "shell/SheetPrintCommands.h"
#include "support/TempConfigHome.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

CObjectList* currentObjects(CNoluDoc& doc)
{
    CSheel* sticker = doc.GetCurrentSticker(false);
    return sticker ? sticker->GetObjects() : nullptr;
}

// The client point of a picture point in the editing view.
QPoint clientOf(CNoluView& view, CNoluDoc& doc, Point picture)
{
    const double zoom = doc.GetZoom(0);
    const Point scroll = view.GetScrollPosition();
    return {int(picture.x * zoom) - scroll.x, int(picture.y * zoom) - scroll.y};
}

}  // namespace

// The real program started in a fresh program folder with the shipped paper
// set, the new-background dialog answered as a user pressing "作成" at once.
class UserJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.InstallShippedFiles());
        ASSERT_TRUE(app.InitInstance(""));
        CDocumentDialogs::Current().newBackground = [](CNewBackgroundData&) { return true; };
        view = qobject_cast<CNoluView*>(app.MainFrame()->EditViewWidget());
        ASSERT_NE(view, nullptr);
        view->resize(800, 600);
    }
    void TearDown() override
    {
        SetSheetPrintJobSetup(nullptr);
        SetFontDialogRunner(nullptr);
        SetRichTextDialogRunner(nullptr);
        app.Document()->SetModifiedFlag(false);
        app.ExitInstance();
    }

    TempProgramFolder folder;
    TempConfigHome config;
    ScriptedAnswerer answers;
    CDocumentDialogs::Scope documentDialogs;
    CNoluApp app;
    CNoluView* view = nullptr;
};

TEST_F(UserJourney, PlainBackgroundTextMoveSaveOpenAndPrint)
{
    SetFontDialogRunner([](CFontDlgData& data) {
        data.m_attr.m_strText = QStringLiteral("ノルク");
        return true;
    });
    CNoluDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    ASSERT_GT(doc.GetPaperSet().GetCount(), 1000);

    // A plain background for the first sticker.
    frame.ExecuteCommand(ID_FILE_NEW);
    CSheel* sticker = doc.GetCurrentSticker(false);
    ASSERT_NE(sticker, nullptr);
    EXPECT_GT(sticker->GetImageSize().cx, 0);

    // The text tool: a click makes a text there.
    frame.ExecuteCommand(ID_SET_MODE_TEXT);
    view->grab();
    EXPECT_EQ(doc.m_nEditMode, 2);
    const Point textAt{60, 80};
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, clientOf(*view, doc, textAt));
    ASSERT_NE(currentObjects(doc), nullptr);
    ASSERT_EQ(currentObjects(doc)->GetSize(), 1);
    CNolObject* text = currentObjects(doc)->GetAt(0);
    const Rect before = text->m_rcPosition;
    EXPECT_TRUE(doc.IsModified());

    // The move tool: drag the text 40 pixels right and 20 down, on the
    // picture the view has painted.
    frame.ExecuteCommand(ID_SET_MODE_MOVE);
    view->grab();
    QTest::qWait(300);  // two presses within 250 ms would be a double click
    const Point centre{(before.left + before.right) / 2, (before.top + before.bottom) / 2};
    const QPoint from = clientOf(*view, doc, centre);
    const QPoint to = from + QPoint(int(40 * doc.GetZoom(0)), int(20 * doc.GetZoom(0)));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view->viewport(), from + (to - from) * step / 4);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    const Rect after = currentObjects(doc)->GetAt(0)->m_rcPosition;
    EXPECT_NEAR(after.left - before.left, 40, 2);
    EXPECT_NEAR(after.top - before.top, 20, 2);

    // Save as .nlq, then open it again.
    const QString path = folder.File("first.nlq");
    answers.fileAnswers.enqueue({path});
    frame.ExecuteCommand(ID_FILE_SAVE_AS_NOLU);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(currentObjects(doc)->GetSize(), 1);
    auto* reopened = dynamic_cast<CNolText*>(currentObjects(doc)->GetAt(0));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_attr.m_strText, QStringLiteral("ノルク"));
    EXPECT_EQ(reopened->m_rcPosition, after);

    // Print the sheet to a PDF file.
    const QString pdf = folder.File("sheet.pdf");
    PrintSheetToPdf(frame, pdf);
    EXPECT_GT(QFile(pdf).size(), 0);

}

namespace {

// Drags with the left button in the view from one picture point to another
// (the press moved by `grip` client pixels, onto a handle outside the frame).
void dragIn(CNoluView& view, CNoluDoc& doc, Point from, Point to, QPoint grip = {})
{
    const QPoint a = clientOf(view, doc, from) + grip;
    const QPoint b = clientOf(view, doc, to) + grip;
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, a);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view.viewport(), a + (b - a) * step / 4);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, b);
}

void doubleClickIn(CNoluView& view, CNoluDoc& doc, Point at)
{
    QTest::qWait(300);  // nothing before counts as the first press
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, clientOf(view, doc, at));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, clientOf(view, doc, at));
}

void selectIn(CRichEditEx* edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

}  // namespace

TEST_F(UserJourney, RichTextMadeEditedSavedAndEditedAgain)
{
    // The real dialog, worked as the user does it; OK or キャンセル as the step says.
    std::function<void(CRichTextDlg&)> user;
    bool ok = true;
    int dialogs = 0;
    SetRichTextDialogRunner([&](CRichTextData& data) {
        ++dialogs;
        CRichTextDlg dialog(data);
        if (user)
            user(dialog);
        if (!ok) {
            dialog.reject();
            return false;
        }
        dialog.accept();
        data = dialog.GetData();
        return true;
    });

    CNoluDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    frame.ExecuteCommand(ID_FILE_NEW);
    ASSERT_NE(doc.GetCurrentSticker(false), nullptr);

    // The rich-text tool: a drag opens the dialog; キャンセル inserts nothing.
    frame.ExecuteCommand(ID_MODE_RICH_TEXT);
    view->grab();
    EXPECT_EQ(doc.m_nEditMode, 8);
    ok = false;
    dragIn(*view, doc, {30, 40}, {300, 160});
    EXPECT_EQ(dialogs, 1);
    ASSERT_NE(currentObjects(doc), nullptr);
    EXPECT_EQ(currentObjects(doc)->GetSize(), 0);

    // OK inserts two lines, the second word bold.
    ok = true;
    user = [](CRichTextDlg& dialog) {
        CRichEditEx* edit = dialog.Edit();
        edit->insertPlainText(QStringLiteral("ノルクの ラベル\n二行目"));
        selectIn(edit, 5, 8);
        dialog.OnEffect(CRichTextDlg::idBold);
    };
    QTest::qWait(300);
    dragIn(*view, doc, {30, 40}, {300, 160});
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(currentObjects(doc)->GetSize(), 1);
    auto* rich = dynamic_cast<CNolTextRich*>(currentObjects(doc)->GetAt(0));
    ASSERT_NE(rich, nullptr);
    const Rect placed = rich->m_rcPosition;
    EXPECT_NEAR(placed.left, 30, 2);
    EXPECT_NEAR(placed.right, 300, 2);
    EXPECT_EQ(rich->GetData().m_strPlain, QStringLiteral("ノルクの ラベル\r\n二行目"));
    EXPECT_TRUE(rich->GetData().m_strRtf.contains(QStringLiteral("\\b")));
    EXPECT_TRUE(doc.IsModified());

    // A double click with the move tool edits it: the second line centred.
    frame.ExecuteCommand(ID_SET_MODE_MOVE);
    view->grab();
    const Point centre{(placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2};
    user = [](CRichTextDlg& dialog) {
        EXPECT_EQ(dialog.Edit()->GetWindowText(), QStringLiteral("ノルクの ラベル\r\n二行目"));
        selectIn(dialog.Edit(), 10, 10);
        dialog.OnAlign(CRichTextDlg::idAlignCenter);
    };
    doubleClickIn(*view, doc, centre);
    EXPECT_EQ(dialogs, 3);
    EXPECT_TRUE(rich->GetData().m_strRtf.contains(QStringLiteral("\\qc")));

    // Dragging the lower right handle to one and a half times the size
    // scales the characters with it: 16 points become 24.
    const auto sizes = [&rich] {
        QTextDocument text;
        RichText::Load(rich->GetData().m_strRtf, text);
        QList<int> points;
        for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                points << RichText::RunTwips(it.fragment().charFormat(), text) / RichText::kTwipsPerPoint;
        return points;
    };
    ASSERT_EQ(sizes(), (QList<int>{16, 16, 16}));
    const int w = placed.right - placed.left, h = placed.bottom - placed.top;
    QTest::qWait(300);
    const QPoint handle(4, 4);
    dragIn(*view, doc, {placed.right, placed.bottom}, {placed.left + w * 3 / 2, placed.top + h * 3 / 2}, handle);
    EXPECT_NEAR(rich->m_rcPosition.right - rich->m_rcPosition.left, w * 3 / 2, 3);
    EXPECT_EQ(sizes(), (QList<int>{24, 24, 24}));
    // With "自動でサイズを変更しない" ticked the characters keep their size.
    user = [](CRichTextDlg& dialog) { dialog.findChild<QCheckBox*>(QStringLiteral("1006"))->setChecked(true); };
    doubleClickIn(*view, doc, centre);
    EXPECT_EQ(rich->GetData().m_bKeepFontSize, 1);
    const Rect grown = rich->m_rcPosition;
    QTest::qWait(300);
    dragIn(*view, doc, {grown.right, grown.bottom}, {grown.right - w / 2, grown.bottom - h / 2}, handle);
    EXPECT_LT(rich->m_rcPosition.right, grown.right - w / 4);
    EXPECT_EQ(sizes(), (QList<int>{24, 24, 24}));

    // Saved, opened again, and still editable.
    const QString path = folder.File("rich.nlq");
    answers.fileAnswers.enqueue({path});
    frame.ExecuteCommand(ID_FILE_SAVE_AS_NOLU);
    ASSERT_TRUE(QFile::exists(path));
    const QString rtf = rich->GetData().m_strRtf;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(currentObjects(doc)->GetSize(), 1);
    rich = dynamic_cast<CNolTextRich*>(currentObjects(doc)->GetAt(0));
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->GetData().m_strRtf, rtf);
    view->grab();
    user = [](CRichTextDlg& dialog) {
        EXPECT_EQ(dialog.Edit()->GetWindowText(), QStringLiteral("ノルクの ラベル\r\n二行目"));
        dialog.Edit()->moveCursor(QTextCursor::End);
        dialog.Edit()->insertPlainText(QStringLiteral("!"));
    };
    doubleClickIn(*view, doc, centre);
    EXPECT_EQ(dialogs, 5);
    EXPECT_EQ(rich->GetData().m_strPlain, QStringLiteral("ノルクの ラベル\r\n二行目!"));

}
