// A user's picture, end to end through the real windows: picked by its
// thumbnail, turned sepia, on the sticker and on paper.

#include "PrintTestSupport.h"
#include "imaging/ThumbnailFixtures.h"
#include "objects/ImageDialogUser.h"

#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/ThumbnailCache.h"
#include "objects/ImageDlg.h"
#include "objects/NolImage.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "shell/NoluView.h"
#include "support/TempConfigHome.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A program folder with the shipped paper files and a settings folder of
// its own for one journey.
struct JourneyFolders {
    TempProgramFolder folder;
    TempConfigHome config;
    JourneyFolders() { EXPECT_TRUE(folder.InstallShippedFiles()); }
};

CObjectList* currentObjects(CNoluDoc& doc)
{
    CSheel* sticker = doc.GetCurrentSticker(false);
    return sticker ? sticker->GetObjects() : nullptr;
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

TEST(PictureJourney, PictureByThumbnailInSepiaOnTheStickerAndOnPaper)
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
    SetImageDialogRunner(PickByThumbnailThenFilterInImageDialog);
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
        PrintSheetToPdf(frame, pdf);
        ASSERT_GT(QFile(pdf).size(), 0);
        const QImage page = ReadPdfPage(pdf, 50, 1, PdfEdges::sharp);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(sepiaPixels(page), 100);
    }

    doc.SetModifiedFlag(false);
    app.ExitInstance();
}
