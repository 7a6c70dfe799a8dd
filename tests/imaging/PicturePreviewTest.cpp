// The picture-open dialog's background preview: a worker per request that
// delivers only uncancelled results, and a dialog that shows only the latest.

#include "imaging/Dib.h"
#include "imaging/ImagePreviewDlg.h"
#include "imaging/PicturePreviewWorker.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace {

QString WritePicture(const TempProgramFolder& folder, const QString& name, int width, int height)
{
    CDib picture;
    picture.CreateBlank(width, height, 0x0000FF);
    const QString path = folder.TempPath() + name;
    EXPECT_TRUE(picture.SaveBmp(path));
    return path;
}

// Pumps events until the condition holds or the time runs out.
template <typename Condition>
bool WaitFor(Condition condition, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return condition();
}

struct Receiver {
    QObject object;
    int delivered = 0;
    std::shared_ptr<CPreviewRequest> last;
    std::shared_ptr<CPreviewMailbox> mailbox = std::make_shared<CPreviewMailbox>(
        &object, [this](std::shared_ptr<CPreviewRequest> request) {
            ++delivered;
            last = std::move(request);
        });
};

std::shared_ptr<CPreviewRequest> MakeRequest(const QString& path)
{
    auto request = std::make_shared<CPreviewRequest>();
    request->path = path;
    request->targetSize = QSize(100, 80);
    return request;
}

} // namespace

TEST(PicturePreviewWorker, RealFileArrivesWithItsDescriptionAndFittedPreview)
{
    TempProgramFolder folder;
    const QString path = WritePicture(folder, "red.bmp", 40, 20);
    Receiver receiver;
    PicturePreview::Start(MakeRequest(path), receiver.mailbox);
    ASSERT_TRUE(WaitFor([&] { return receiver.delivered == 1; }));
    const CPreviewRequest& result = *receiver.last;
    EXPECT_EQ(result.description,
              QStringLiteral("名前　%1\n\n高さ 20 Pixel\n幅   40 Pixel\n色数 24 bit\nサイズ 2400 byte").arg(path));
    ASSERT_EQ(result.preview.size(), QSize(100, 80));
    // Fitted into 100 x 80 the picture is 100 x 50 at y 15, less 5 on each side.
    EXPECT_EQ(result.preview.pixelColor(50, 40), QColor(255, 0, 0));
    EXPECT_EQ(result.preview.pixelColor(2, 40), QColor(240, 240, 240));
    EXPECT_EQ(result.preview.pixelColor(50, 17), QColor(240, 240, 240));
}

TEST(PicturePreviewWorker, RequestCancelledMidwayDeliversNothing)
{
    TempProgramFolder folder;
    const QString path = WritePicture(folder, "red.bmp", 40, 20);
    Receiver receiver;
    auto request = MakeRequest(path);
    std::atomic<bool> decoded{false};
    request->afterDecode = [&decoded](CPreviewRequest& r) {
        r.Cancel();
        decoded = true;
    };
    PicturePreview::Start(request, receiver.mailbox);
    ASSERT_TRUE(WaitFor([&] { return decoded.load(); }));
    // The worker would have posted by now; give the queue time to deliver.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(receiver.delivered, 0);
    EXPECT_TRUE(request->preview.isNull());
}

TEST(PicturePreviewWorker, DetachedReceiverAndNonPictureGetNothing)
{
    TempProgramFolder folder;
    const QString picture = WritePicture(folder, "red.bmp", 8, 8);
    const QString text = folder.TempPath() + "note.jpg";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();

    Receiver receiver;
    auto failed = MakeRequest(text);
    EXPECT_FALSE(PicturePreview::Render(*failed));
    PicturePreview::Start(failed, receiver.mailbox);

    Receiver gone;
    gone.mailbox->Detach();
    PicturePreview::Start(MakeRequest(picture), gone.mailbox);
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(receiver.delivered, 0);
    EXPECT_EQ(gone.delivered, 0);
}

TEST(ImagePreviewDlg, ControlsAndOnlyTheLatestPreviewIsShown)
{
    TempProgramFolder folder;
    const QString first = WritePicture(folder, "a.bmp", 30, 10);
    const QString second = WritePicture(folder, "b.bmp", 12, 34);
    CImagePreviewDlg dialog(true, QString(), QString(), true, QStringLiteral("BMP(*.bmp)|*.bmp||"));
    auto* info = dialog.findChild<QLabel*>("1185");
    auto* noPreview = dialog.findChild<QCheckBox*>("1003");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(noPreview, nullptr);
    ASSERT_NE(dialog.findChild<QLabel*>("1006"), nullptr);
    EXPECT_EQ(info->text(), QStringLiteral("画像なし"));
    EXPECT_EQ(noPreview->text(), QStringLiteral("プレビューを表示しない"));

    dialog.OnFileNameChange(first);
    std::shared_ptr<CPreviewRequest> stale;
    CPreviewRequest* firstRequest = dialog.CurrentRequest();
    ASSERT_NE(firstRequest, nullptr);
    dialog.OnFileNameChange(second);
    EXPECT_TRUE(firstRequest == nullptr || dialog.CurrentRequest() != firstRequest);
    // The path may wrap after each separator (a zero-width space there), so
    // the description keeps to the preview's width.
    auto shown = [info] { return info->text().remove(QChar(0x200B)); };
    ASSERT_TRUE(WaitFor([&] { return shown().contains(QStringLiteral("高さ 34 Pixel")); }));
    EXPECT_TRUE(shown().contains(second));
    EXPECT_EQ(info->width(), dialog.findChild<QLabel*>("1006")->width());

    // A late result for an older request is dropped.
    auto late = MakeRequest(first);
    late->description = QStringLiteral("old");
    dialog.OnPreviewReady(late);
    EXPECT_TRUE(shown().contains(second));

    // With previews off a change starts nothing and the last preview stays.
    noPreview->setChecked(true);
    dialog.OnFileNameChange(first);
    EXPECT_EQ(dialog.CurrentRequest(), nullptr);
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(shown().contains(second));
}

TEST(ImagePreviewDlg, ClosingCancelsTheRunningRequest)
{
    TempProgramFolder folder;
    const QString path = WritePicture(folder, "a.bmp", 30, 10);
    CImagePreviewDlg dialog(true, QString(), QString(), false, QString());
    auto* info = dialog.findChild<QLabel*>("1185");
    dialog.OnFileNameChange(path);
    CPreviewRequest* request = dialog.CurrentRequest();
    ASSERT_NE(request, nullptr);
    dialog.reject();
    EXPECT_EQ(dialog.CurrentRequest(), nullptr);
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(info->text(), QStringLiteral("画像なし"));
}

TEST(ImagePreviewDlg, TheChoosersAcceptGivesTheChosenFile)
{
    TempProgramFolder folder;
    const QString path = WritePicture(folder, "a.bmp", 3, 3);
    CImagePreviewDlg dialog(true, QString(), QString(), false, QStringLiteral("BMP(*.bmp)|*.bmp||"));
    dialog.SetFolder(folder.TempPath());
    dialog.FileChooser()->selectFile(path);
    static_cast<QDialog*>(dialog.FileChooser())->accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetPathNames(), QStringList{path});
}
