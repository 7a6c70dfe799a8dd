#include "shell/SheetPrintJob.h"

#include "PrintTestSupport.h"
#include "common/HintTexts.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/PrintConfirmDlg.h"

#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SheetPrinterJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.paper.AddBlock(MakeBlock(2, 2), QString(), false);
        source.AddStickers(4);
        job.m_runConfirm = [this](CPrintConfirmDlg& dialog) {
            ++confirmRuns;
            paperShown = dialog.m_strPaperName;
            dialog.show();
            if (!pagesTyped.isEmpty())
                dialog.findChild<QLineEdit*>(QStringLiteral("1354"))->setText(pagesTyped);
            if (!confirm)
                return IDCANCEL;
            dialog.accept();
            return dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL;
        };
        job.m_runPrinterDialog = [this](QPrinter& printer, int maxPage) {
            ++printerDialogRuns;
            dialogMaxPage = maxPage;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
            if (pageRange.first > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(pageRange.first, pageRange.second);
            }
            return printerAccepts;
        };
        job.m_runPreview = [this](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
            ++previewRuns;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("preview.pdf")));
            paint(&printer);
        };
    }

    std::vector<int> PagesDrawn() const
    {
        std::vector<int> pages;
        for (const DrawnSticker& d : source.drawn)
            if (d.n == 0)
                pages.push_back(d.page);
        return pages;
    }

    QStringList HintsShown() const
    {
        QStringList shown;
        for (const auto& message : answerer.messages)
            for (int id : {int(hintBackgroundAspect), int(hintPrinterPaperSize)})
                if (message.text.startsWith(HintText(id)))
                    shown << QString::number(id);
        return shown;
    }

    PrintSettingsFolder settings;
    ScriptedAnswerer answerer;
    FakePrintSource source;
    CSheetPrintJob job{source};
    QTemporaryDir dir;
    QString pagesTyped;
    QString paperShown;
    bool confirm = true;
    bool printerAccepts = true;
    std::pair<int, int> pageRange{0, 0};
    int confirmRuns = 0;
    int printerDialogRuns = 0;
    int previewRuns = 0;
    int dialogMaxPage = 0;
};

} // namespace

TEST_F(SheetPrinterJobTest, ConfirmedSettingsSteerTheJobThatFollows)
{
    pagesTyped = QStringLiteral("3");
    ASSERT_TRUE(job.Print());
    EXPECT_EQ(confirmRuns, 1);
    EXPECT_EQ(paperShown, QStringLiteral("テスト用紙"));
    EXPECT_EQ(PrintSettings::StoredPageCount(), 3);
    EXPECT_EQ(dialogMaxPage, 3);
    EXPECT_EQ(PagesDrawn(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(source.drawn.front().pageStep, 4);  // the paper's sticker count
    EXPECT_EQ(HintsShown(), (QStringList{QStringLiteral("62004"), QStringLiteral("62003")}));
}

TEST_F(SheetPrinterJobTest, ChosenPageRangeIsPrinted)
{
    pagesTyped = QStringLiteral("4");
    pageRange = {2, 3};
    ASSERT_TRUE(job.Print());
    EXPECT_EQ(PagesDrawn(), (std::vector<int>{2, 3}));
}

TEST_F(SheetPrinterJobTest, NoPaperNoJob)
{
    source.hasPaper = false;
    EXPECT_FALSE(job.Print());
    EXPECT_EQ(confirmRuns, 0);
    EXPECT_EQ(printerDialogRuns, 0);
    EXPECT_TRUE(answerer.MessageTexts().contains(CSheetPrintJob::NoPaperMessage()));
}

TEST_F(SheetPrinterJobTest, CancelKeepsTheSettingsAndPrintsNothing)
{
    PrintSettings before = PrintSettings::Load();
    before.nPage = 2;
    before.Save();
    pagesTyped = QStringLiteral("9");
    confirm = false;
    EXPECT_FALSE(job.Print());
    EXPECT_EQ(PrintSettings::StoredPageCount(), 2);
    EXPECT_EQ(printerDialogRuns, 0);

    confirm = true;
    pagesTyped.clear();
    printerAccepts = false;
    EXPECT_FALSE(job.Print());
    EXPECT_TRUE(source.drawn.empty());
}

TEST_F(SheetPrinterJobTest, PreviewAsksNothingButFollowsThePageCount)
{
    PrintSettings s = PrintSettings::Load();
    s.nPage = 2;
    s.Save();
    ASSERT_TRUE(job.PrintPreview());
    EXPECT_EQ(confirmRuns, 0);
    EXPECT_EQ(previewRuns, 1);
    EXPECT_EQ(PagesDrawn(), (std::vector<int>{1, 2}));
    EXPECT_EQ(HintsShown(), QStringList{QStringLiteral("62003")});
}

TEST_F(SheetPrinterJobTest, PageCountFromTheStoreStaysInTheDialogsRange)
{
    struct Case {
        int stored;
        int maxPage;
    } cases[] = {{100000, 100}, {0, 1}, {-5, 1}, {7, 7}};
    for (const Case& c : cases) {
        PrintSettings s = PrintSettings::Load();
        s.nPage = c.stored;
        s.Save();
        int maxPage = 0;
        ASSERT_TRUE(job.Prepare(true, maxPage));
        EXPECT_EQ(maxPage, c.maxPage) << c.stored;
    }
}

TEST_F(SheetPrinterJobTest, PrinterThatWillNotStartIsReported)
{
    job.m_runPrinterDialog = [](QPrinter& printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/for/job.pdf"));
        return true;
    };
    EXPECT_FALSE(job.Print());
    EXPECT_TRUE(answerer.MessageTexts().contains(CSheetPrintJob::PrinterFailedMessage()));
}
