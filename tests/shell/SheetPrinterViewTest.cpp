// The editing view's print commands reach the print loop for the active document.

#include "shell/SheetPrintCommands.h"

#include "NoluViewTestFakes.h"
#include "PrintTestSupport.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/NoluView.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/SheetPrintJob.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SheetPrinterView, PrintCommandOfTheViewPrintsTheActiveDocument)
{
    ViewFixture f;
    ScriptedAnswerer answerer;
    CNoluDoc document;
    CPolyPaper paper;
    paper.AddBlock(MakeBlock(2, 2), QStringLiteral("紙"), false);
    document.SetCurrentPaper(&paper);
    for (int i = 0; i < 4; ++i) {
        auto* sticker = new CSheel;
        auto dib = std::make_unique<CDib>();
        dib->CreateBlank(560, 360, 0x0000FF);
        sticker->SetImage(std::move(dib));
        document.m_dNol.Add(sticker);
    }
    QTemporaryDir dir;
    int confirmations = 0;
    SetSheetPrintJobSetup([&](CSheetPrintJob& job) {
        job.m_runConfirm = [&](CPrintConfirmDlg& dialog) {
            ++confirmations;
            EXPECT_EQ(dialog.m_strPaperName, QStringLiteral("紙"));
            return IDOK;
        };
        job.m_runPrinterDialog = [&](QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("view.pdf")));
            return true;
        };
    });
    InstallViewPrinting();
    EXPECT_TRUE(CNoluView::PrintRangeChooserInstalled());
    ASSERT_TRUE(f.view->handles(CNoluView::kPrintCommand));
    f.view->execute(CNoluView::kPrintCommand);
    EXPECT_EQ(confirmations, 1);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("view.pdf"))).size(), 0);

    SetSheetPrintJobSetup(nullptr);
    CNoluView::SetPrintRunner(nullptr);
    CNoluView::SetPrintRangeChooser(nullptr);
    document.SetCurrentPaper(nullptr);
}
