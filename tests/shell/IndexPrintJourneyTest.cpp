// A new user's index card, end to end through the real windows: a CD
// booklet sheet whose block has index lines, "インデックス・曲名追加" with
// Ctrl+M, twelve titles typed and numbered in the multi-line creator, the
// print settings (32878) asked to print the ruled lines, and the sheet
// printed to a PDF where every title stands on its line, descenders too.

#include "PopupCommands.h"
#include "PrintTestSupport.h"
#include "common/PopupMenu.h"
#include "document/AutoNumberDlg.h"
#include "document/LogFontChooser.h"
#include "document/MultiLineDlg.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/ScriptedAnswerer.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "shell/NoluPreView.h"
#include "shell/PrintSettings.h"
#include "support/TempConfigHome.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kTitles = 12;
constexpr float kLineTopMm = 20, kLineLeftMm = 40, kLineLengthMm = 100, kLineSpacingMm = 8;

// Japanese titles and Latin ones whose descenders reach below the baseline.
QStringList Titles()
{
    QStringList titles;
    for (int i = 1; i <= kTitles; ++i)
        titles << (i % 2 ? QStringLiteral("第%1曲 夏の思い出").arg(i) : QStringLiteral("Gypsy jazz, quietly %1").arg(i));
    return titles;
}

// The user at the creator: types the titles, makes them red, numbers them 1 to 99, OK.
bool FillTheCreator(CMultiLineDlg& dialog)
{
    auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("1090"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    const QStringList titles = Titles();
    for (int i = 0; i < titles.size(); ++i) {
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        // Japanese comes in as an input method commits it.
        QInputMethodEvent commit;
        commit.setCommitString(titles[i]);
        QCoreApplication::sendEvent(edit, &commit);
    }
    SetLogFontChooserRunner([](LOGFONT&, COLORREF& color) {
        color = 0x0000FF;
        return true;
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1226")), Qt::LeftButton);
    SetAutoNumberRunner([](CAutoNumberDlg& numbering) {
        numbering.findChild<QSpinBox*>(QStringLiteral("1090"))->setValue(1);
        numbering.findChild<QSpinBox*>(QStringLiteral("1262"))->setValue(99);
        numbering.findChild<QComboBox*>(QStringLiteral("1225"))->setCurrentIndex(2);
        numbering.findChild<QPushButton*>(QStringLiteral("1"))->click();
        return numbering.result() == QDialog::Accepted;
    });
    dialog.MenuBar()->findChild<QAction*>(QString::number(CMultiLineDlg::cmdAutoNumber))->trigger();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    SetAutoNumberRunner(nullptr);
    SetLogFontChooserRunner(nullptr);
    return dialog.result() == QDialog::Accepted;
}

std::vector<CNolText*> textsOf(CNoluDoc& doc)
{
    std::vector<CNolText*> texts;
    CObjectList* list = doc.GetCurrentSticker(true)->GetObjects();
    for (int i = 0; i < list->GetSize(); ++i)
        if (auto* text = dynamic_cast<CNolText*>(list->GetAt(i)))
            texts.push_back(text);
    return texts;
}

bool isRuleGrey(QColor c)
{
    return std::abs(c.red() - 0x96) < 24 && std::abs(c.green() - 0x96) < 24 && std::abs(c.blue() - 0x96) < 24;
}

bool isRed(QColor c)
{
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}

// The rows of the page that carry a ruled line: long runs of the rule's grey.
std::vector<int> ruleRows(const QImage& page, int minRun)
{
    std::vector<int> rows;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = isRuleGrey(page.pixelColor(x, y)) ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= minRun && (rows.empty() || y > rows.back() + 2))
            rows.push_back(y);
    }
    return rows;
}

int redPixels(const QImage& page, int top, int bottom)
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y)
        for (int x = 0; x < page.width(); ++x)
            count += isRed(page.pixelColor(x, y));
    return count;
}

}  // namespace

TEST(IndexPrintJourney, CtrlMPutsTheTitlesOnTheIndexLinesOfThePrintedSheet)
{
    TempProgramFolder folder;
    TempConfigHome config;
    ASSERT_TRUE(folder.InstallShippedFiles());
    ScriptedAnswerer answers;

    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CNoluDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    // A CD booklet sheet, its block given index lines in the paper editor.
    CPolyPaper* paper = doc.GetPaperSet().FindByName(QStringLiteral("Avery 8435A"), false);
    ASSERT_NE(paper, nullptr);
    CPaperInfo* block = paper->GetBlock(0);
    block->m_fLineCount = kTitles;
    block->m_fLineTop = kLineTopMm;
    block->m_fLineLeft = kLineLeftMm;
    block->m_fLineLength = kLineLengthMm;
    block->m_fLineSpacing = kLineSpacingMm;
    doc.SetCurrentPaper(paper);
    doc.ApplyCurrentPaper();
    doc.SelectSticker(0);
    ASSERT_FALSE(doc.GetCurrentSticker(true)->GetRect().IsEmpty());

    // Both commands are there for the user, with their prompts.
    EXPECT_TRUE(frame.Router().QueryState(ID_INDEX_PRINT).enabled);
    EXPECT_TRUE(frame.Router().QueryState(ID_PRINT_SETTINGS).enabled);
    EXPECT_EQ(CommandPrompt(ID_PRINT_SETTINGS), QStringLiteral("印刷の設定を変更します（印刷はしません）"));

    // Ctrl+M opens the creator on the sticker's lines.
    int creatorRuns = 0;
    SetMultiLineDialogRunner([&](CMultiLineDlg& dialog) {
        ++creatorRuns;
        EXPECT_EQ(dialog.m_pBlock->m_fLineCount, float(kTitles));
        return FillTheCreator(dialog);
    });
    QTest::keyClick(&frame, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(creatorRuns, 1);
    const std::vector<CNolText*> texts = textsOf(doc);
    ASSERT_EQ(int(texts.size()), kTitles);
    EXPECT_EQ(texts[0]->m_attr.m_strText, QStringLiteral("1.第1曲 夏の思い出"));
    EXPECT_EQ(texts[11]->m_attr.m_strText, QStringLiteral("12.Gypsy jazz, quietly 12"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.CountUndoFiles(), 1);

    // The sheet preview's popup offers the same command.
    auto* preview = frame.findChild<CNoluPreView*>();
    ASSERT_NE(preview, nullptr);
    preview->grab();
    bool offered = false;
    SetPopupMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        QAction* action = FindPopupCommand(menu, ID_INDEX_PRINT);
        offered = action && action->isEnabled();
        return action;
    });
    SetMultiLineDialogRunner([&](CMultiLineDlg&) {
        ++creatorRuns;
        return false;
    });
    const Rect r = doc.GetCurrentSticker(true)->GetPreviewRect();
    const QPoint at(r.left + r.Width() / 2 + preview->CanvasOrigin().x, r.top + r.Height() / 2 + preview->CanvasOrigin().y);
    QTest::mousePress(preview->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(preview->viewport(), Qt::RightButton, {}, at);
    SetPopupMenuRunner(nullptr);
    EXPECT_TRUE(offered);
    EXPECT_EQ(creatorRuns, 2);
    SetMultiLineDialogRunner(nullptr);
    EXPECT_EQ(int(textsOf(doc).size()), kTitles);

    // 印刷設定: the confirmation in its update mode; the ruled lines are to be printed.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        EXPECT_EQ(modal->findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("更新"));
        modal->findChild<QCheckBox*>(QStringLiteral("1249"))->setChecked(true);
        modal->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    frame.ExecuteCommand(ID_PRINT_SETTINGS);
    EXPECT_EQ(PrintSettings::Load().bMultiline, 1);

    // Print the sheet to a PDF and read the page back.
    const QString pdf = folder.File(QStringLiteral("index.pdf"));
    PrintSheetToPdf(frame, pdf);
    ASSERT_GT(QFile(pdf).size(), 0);
    const QImage page = ReadPdfPage(pdf, 254, 1, PdfEdges::sharp);
    if (page.isNull()) {
        doc.SetModifiedFlag(false);
        app.ExitInstance();
        GTEST_SKIP() << "ghostscript (gs) is not installed";
    }
    {
        const int pxPerMm = 10;  // 254 dpi
        const std::vector<int> rules = ruleRows(page, int(kLineLengthMm * pxPerMm * 0.9));
        ASSERT_EQ(int(rules.size()), kTitles);
        const int pitch = int(kLineSpacingMm * pxPerMm);
        for (int i = 0; i < kTitles; ++i) {
            EXPECT_NEAR(rules[size_t(i)] - rules[0], i * pitch, 2) << i;
            // The title fills the four fifths of the pitch just above its line ...
            EXPECT_GT(redPixels(page, rules[size_t(i)] - pitch * 4 / 5, rules[size_t(i)]), 200) << i;
            // ... and the fifth just below it stays clear. A Latin title's
            // descenders come down to the foot of its box, which is placed in
            // whole sticker pixels (0.4 mm on this card): they may reach that
            // far past the line, no further.
            const int clearFrom = Titles()[i].startsWith(u'第') ? 2 : 4;
            EXPECT_EQ(redPixels(page, rules[size_t(i)] + clearFrom, rules[size_t(i)] + pitch / 5), 0) << i;
        }
    }

    doc.SetModifiedFlag(false);
    app.ExitInstance();
}
