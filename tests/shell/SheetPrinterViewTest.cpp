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

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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

TEST(SheetPrinterView, SettingsCommandSavesOnlyOnUpdate)
{
    PrintSettingsFolder settings;
    ScriptedAnswerer answerer;
    EXPECT_EQ(RunPrintSettingsDialog(nullptr, nullptr), IDCANCEL);
    EXPECT_EQ(answerer.MessageTexts(), QStringList{QStringLiteral("用紙を選択してください")});
    CPolyPaper paper;
    paper.SetName(QStringLiteral("紙"));
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        EXPECT_EQ(modal->findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("更新"));
        EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("1246"))->text(), QStringLiteral("紙"));
        modal->findChild<QLineEdit*>(QStringLiteral("1354"))->setText(QStringLiteral("4"));
        modal->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    EXPECT_EQ(RunPrintSettingsDialog(nullptr, &paper), IDCANCEL);
    EXPECT_EQ(PrintSettings::StoredPageCount(), 1);
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        modal->findChild<QLineEdit*>(QStringLiteral("1354"))->setText(QStringLiteral("4"));
        modal->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_EQ(RunPrintSettingsDialog(nullptr, &paper), IDOK);
    EXPECT_EQ(PrintSettings::StoredPageCount(), 4);
}

TEST(SheetPrinterView, DetailDialogStartsAtTheStickersAlignment)
{
    MemorySettings settings;
    CSheel sticker;
    sticker.SetPrintAlign(1);
    const auto block = MakeBlock(1, 1);
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_TRUE(modal);
        EXPECT_TRUE(modal->findChild<QRadioButton*>(QStringLiteral("1112"))->isChecked());
        EXPECT_FALSE(modal->findChild<QCheckBox*>(QStringLiteral("1107"))->isEnabled());
        modal->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_EQ(RunPrintDetailDialog(nullptr, &sticker, block.get(), false), IDOK);
    EXPECT_EQ(RunPrintDetailDialog(nullptr, nullptr, block.get()), IDCANCEL);
}
