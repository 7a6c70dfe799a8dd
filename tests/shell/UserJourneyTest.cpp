// A new user's first label, end to end through the real windows: start with
// the shipped paper set, make a plain background, add a text with the text
// tool, move it with the mouse, save, open again and print to PDF; and a
// picture picked by its thumbnail, turned sepia, on the sticker and on paper.

#include "imaging/ThumbnailFixtures.h"

#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/ThumbnailCache.h"
#include "objects/FontDlgData.h"
#include "objects/ImageDlg.h"
#include "objects/NolImage.h"
#include "objects/NolObject.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "shell/NoluView.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/SheetPrintCommands.h"
#include "shell/SheetPrintJob.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void installPaperFiles(const TempProgramFolder& folder)
{
    const QString bin = qEnvironmentVariable("NOLU_BIN_DIR");
    for (const char* name : {"default.kem", "template.knw", "SaveJPG.so"}) {
        QFile source(bin + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name;
        folder.WriteFile(QString::fromLatin1(name), source.readAll());
    }
}

// A program folder with the shipped paper files and a settings folder of
// its own for one journey.
struct JourneyFolders {
    TempProgramFolder folder;
    QTemporaryDir config;
    QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    JourneyFolders()
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        installPaperFiles(folder);
    }
    ~JourneyFolders() { qputenv("XDG_CONFIG_HOME", oldConfig); }
};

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

// Prints the sheet to a PDF file through the real print command.
void printToPdf(CMainFrame& frame, const QString& pdf)
{
    SetSheetPrintJobSetup([pdf](CSheetPrintJob& job) {
        job.m_runConfirm = [](CPrintConfirmDlg&) { return IDOK; };
        job.m_runPrinterDialog = [pdf](QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    });
    frame.ExecuteCommand(ID_FILE_PRINT);
    SetSheetPrintJobSetup(nullptr);
}

// The pixels of the image in sepia: warm, red above blue (the picture was blue).
int sepiaPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - c.blue() > 25 && c.red() < 235 && c.green() > c.blue())
                ++count;
        }
    return count;
}

}  // namespace

TEST(UserJourney, PlainBackgroundTextMoveSaveOpenAndPrint)
{
    JourneyFolders folders;
    TempProgramFolder& folder = folders.folder;
    ScriptedAnswerer answers;
    SetFontDialogRunner([](CFontDlgData& data) {
        data.m_attr.m_strText = QStringLiteral("ノルク");
        return true;
    });

    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    // The new-background dialog answered as a user pressing "作成" at once.
    CDocumentDialogs::Scope dialogs;
    CDocumentDialogs::Current().newBackground = [](CNewBackgroundData&) { return true; };
    CNoluDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    auto* view = qobject_cast<CNoluView*>(frame.EditViewWidget());
    ASSERT_NE(view, nullptr);
    view->resize(800, 600);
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
    printToPdf(frame, pdf);
    EXPECT_GT(QFile(pdf).size(), 0);

    SetFontDialogRunner(nullptr);
    doc.SetModifiedFlag(false);
    app.ExitInstance();
}

TEST(UserJourney, PictureByThumbnailInSepiaOnTheStickerAndOnPaper)
{
    JourneyFolders folders;
    TempProgramFolder& folder = folders.folder;
    QFile::copy(qEnvironmentVariable("NOLU_BIN_DIR") + QStringLiteral("/vizi.spi"), folder.File("vizi.spi"));
    const QString photos = folder.TempPath() + QStringLiteral("photos");
    ASSERT_TRUE(QDir().mkpath(photos));
    ThumbnailFixtures::WritePicture(photos, QStringLiteral("lake.jpg"), 300, 200, QColor(30, 80, 230));
    ThumbnailFixtures::WritePicture(photos, QStringLiteral("sky.png"), 300, 200, QColor(60, 120, 250));
    ScriptedAnswerer answers;

    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CProfileHelper::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Image"), photos);
    CDocumentDialogs::Scope dialogs;
    CDocumentDialogs::Current().newBackground = [](CNewBackgroundData&) { return true; };
    CNoluDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    auto* view = qobject_cast<CNoluView*>(frame.EditViewWidget());
    ASSERT_NE(view, nullptr);
    view->resize(800, 600);
    frame.ExecuteCommand(ID_FILE_NEW);
    ASSERT_NE(doc.GetCurrentSticker(false), nullptr);
    const int warmBefore = sepiaPixels(view->grab().toImage());

    // Insert an image: in its dialog, "サムネイルから開く" (the first
    // thumbnail), then "画像処理..." sepia, then OK. The cache question is answered Yes.
    answers.messageAnswers.enqueue(IDYES);
    SetBrowseImageDialogRunner([](CBrowseImageChoice& choice) { return ThumbnailFixtures::PickInBrowseDialog(choice, 0); });
    SetEffectDialogRunner([](CDib& picture) { return ThumbnailFixtures::ApplyInEffectDialog(picture, QStringLiteral("セピア調")); });
    SetImageDialogRunner([](CImageDlgData& data) {
        CImageDlg dialog(data);
        dialog.GetAction(CImageDlg::cmdOpenThumbnails)->trigger();
        dialog.GetAction(CImageDlg::cmdEffects)->trigger();
        dialog.accept();
        data = dialog.GetData();
        return dialog.result() == QDialog::Accepted;
    });
    frame.ExecuteCommand(ID_INSERT_IMAGE);
    SetImageDialogRunner(nullptr);
    SetEffectDialogRunner(nullptr);
    SetBrowseImageDialogRunner(nullptr);
    ASSERT_NE(currentObjects(doc), nullptr);
    ASSERT_EQ(currentObjects(doc)->GetSize(), 1);
    auto* image = dynamic_cast<CNolImage*>(currentObjects(doc)->GetAt(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_strPath, photos + QStringLiteral("/lake.jpg"));
    EXPECT_TRUE(doc.IsModified());
    // The cache question came once; leaving the dialog wrote the folder's cache.
    EXPECT_TRUE(answers.MessageTexts().contains(
        QStringLiteral("サムネイル表示を次回から高速行うために、プレビューファイルを各フォルダに作成しても構いませんか?")));
    EXPECT_TRUE(QFile::exists(ThumbnailCache::CachePath(photos)));

    // On the sticker in the editing view.
    EXPECT_GT(sepiaPixels(view->grab().toImage()), warmBefore + 500);

    // And on paper.
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (!gs.isEmpty()) {
        const QString pdf = folder.File("sepia.pdf");
        printToPdf(frame, pdf);
        ASSERT_GT(QFile(pdf).size(), 0);
        const QString png = folder.File("sepia.png");
        QProcess process;
        process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r50"),
                           QStringLiteral("-sOutputFile=") + png, pdf});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QImage page(png);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(sepiaPixels(page), 100);
    }

    doc.SetModifiedFlag(false);
    app.ExitInstance();
}
