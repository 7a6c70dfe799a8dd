// What the main window shows a user of the running program: its title
// follows the document's name, the status bar returns to its idle text after
// loading and warns of a printed margin, the sheet preview's double click
// shows the print image, the printer set-up is kept for the next job, and
// the object list shows the kinds of its objects.

#include "RunningApp.h"

#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/FrameStatusBar.h"
#include "shell/MainFrame.h"
#include "shell/NoluPreView.h"
#include "shell/ObjectView.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/PrinterSetup.h"
#include "shell/SheetPrintCommands.h"
#include "shell/SheetPrintJob.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void Click(QWidget* widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

}  // namespace

TEST(MainFrameJourney, TheTitleFollowsTheDocumentsName)
{
    RunningApp app;
    EXPECT_EQ(app.Frame().windowTitle(), QStringLiteral("無題 - Nolu"));
    const QString path = app.folder.TempPath() + QStringLiteral("名刺.nlq");
    app.answers.fileAnswers.enqueue({path});
    app.Frame().ExecuteCommand(ID_FILE_SAVE_AS_NOLU);
    EXPECT_EQ(app.Frame().windowTitle(), QStringLiteral("名刺.nlq - Nolu"));
    app.Frame().ExecuteCommand(ID_FILE_NEW_KEEP_PAPER);
    EXPECT_EQ(app.Frame().windowTitle(), QStringLiteral("無題 - Nolu"));
}

TEST(MainFrameJourney, TheStatusBarShowsItsIdleTextAgainAfterLoadingAPicture)
{
    RunningApp app;
    ASSERT_TRUE(app.Doc().SetDocNolFromFile(app.PicturePath(), 0));
    EXPECT_EQ(app.Frame().StatusBar()->MessageText(), LoadResString(IDS_IDLE_MESSAGE));
}

TEST(MainFrameJourney, TheImagePaneWarnsOfAMarginWhereThePlacementDiffersFromThePrint)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    CNoluDoc& doc = app.Doc();
    doc.SelectSticker(1);   // the sticker with a picture
    CSheel* sticker = doc.GetCurrentSticker(true);
    const QPoint away(-5000, -5000);   // over neither view

    // A print range narrower than the sticker: fitted to the sticker's shape
    // it reaches beyond the picture, which prints as a blank margin.
    sticker->SetRect({0, 0, 100, 180});
    doc.RedrawPreview(1);
    app.PreviewImage();   // the layout pass fits the placement
    ASSERT_LT(sticker->GetFittedPrintRect().left, 0);
    app.Frame().UpdateInfoPanes(away);
    EXPECT_EQ(app.Frame().StatusBar()->PaneText(1), QStringLiteral("印刷するとこのシールには余白ができます"));

    // Within the picture: the pane shows the picture's figures.
    sticker->SetRect({60, 40, 225, 140});
    doc.RedrawPreview(1);
    app.PreviewImage();
    const Rect fitted = sticker->GetFittedPrintRect();
    ASSERT_TRUE(fitted.left >= 0 && fitted.top >= 0 && fitted.right <= 300 && fitted.bottom <= 180);
    app.Frame().UpdateInfoPanes(away);
    EXPECT_TRUE(app.Frame().StatusBar()->PaneText(1).startsWith(QStringLiteral("画像: 300 × 180 × ")));
}

TEST(MainFrameJourney, ADoubleClickOnAStickerAndThePopupEntryShowItsPrintImage)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    QList<int> shown;
    CDocumentDialogs::Current().printImage = [&shown](int sticker, const CPaperInfo* block) {
        EXPECT_NE(block, nullptr);
        shown << sticker;
    };
    app.PreviewImage();
    uint32_t nowMs = 100000;
    app.Preview().SetClock([&nowMs] { return nowMs; });
    Click(app.Preview().viewport(), app.PreviewStickerCentre(1));
    nowMs += 200;
    Click(app.Preview().viewport(), app.PreviewStickerCentre(1));
    EXPECT_EQ(shown, QList<int>{1});

    app.Preview().OnCommand(ID_STICKER_ZOOM_VIEW);
    EXPECT_EQ(shown, (QList<int>{1, 1}));
    app.Frame().ExecuteCommand(ID_STICKER_ZOOM_VIEW);   // シール操作 > 印刷イメージ拡大表示
    EXPECT_EQ(shown.size(), 3);
}

TEST(MainFrameJourney, ThePrinterSetUpIsKeptForTheNextPrintJob)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    CPrinterSetup::Reset();
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5));
    int setUps = 0;
    CPrinterSetup::SetRunner([&](QPrinter& printer, QWidget* parent) {
        ++setUps;
        EXPECT_EQ(parent, &app.Frame());
        printer.setPageLayout(a5);
        return true;
    });
    app.Frame().ExecuteCommand(ID_FILE_PRINT_SETUP);   // ファイル > プリンタの設定
    EXPECT_EQ(setUps, 1);

    QPageLayout printed;
    const QString pdf = app.folder.TempPath() + QStringLiteral("sheet.pdf");
    SetSheetPrintJobSetup([&](CSheetPrintJob& job) {
        job.m_runConfirm = [](CPrintConfirmDlg&) { return IDOK; };
        job.m_runPrinterDialog = [&](QPrinter& printer, int) {
            printed = printer.pageLayout();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    });
    app.Frame().ExecuteCommand(ID_FILE_PRINT);
    EXPECT_EQ(printed.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printed.orientation(), QPageLayout::Landscape);

    SetSheetPrintJobSetup(nullptr);
    CPrinterSetup::SetRunner(nullptr);
    CPrinterSetup::Reset();
}

TEST(MainFrameJourney, TheObjectListShowsTheKindOfEveryObject)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    CObjectView& list = app.ObjectView();
    ASSERT_EQ(list.topLevelItemCount(), 5);
    QList<qint64> kinds;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QIcon icon = list.topLevelItem(row)->icon(0);
        ASSERT_FALSE(icon.isNull()) << "row " << row;
        kinds << icon.cacheKey();
    }
    // Text (twice: the plain and the rich), image, shape and line.
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_GE(kinds.size(), 4);
}
