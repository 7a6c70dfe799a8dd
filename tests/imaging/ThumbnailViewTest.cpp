// The thumbnail view on folders of picture files the tests write: the cells
// follow the files, a damaged file leaves a blank cell, selection by mouse
// and keys, the scroll range, the cache file written, read back and
// refreshed, and a folder change that stops a running load.

#include "ThumbnailFixtures.h"

#include "imaging/ThumbnailCache.h"
#include "imaging/ThumbnailView.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ThumbnailFixtures;

namespace {

// The extensions the browse dialog registers.
void AddDialogExtensions(CThumbnailView& view)
{
    for (const char* extension : {"bmp", "jpg", "gif", "jpeg", "png"})
        view.AddExtension(QString::fromLatin1(extension));
}

// The view as the browse dialog sets it up, on the folder, loaded.
void ShowFolder(CThumbnailView& view, const QString& folder)
{
    AddDialogExtensions(view);
    view.SetFolder(folder);
    WaitForLoad(view);
}

QStringList FileNamesOf(const CThumbnailView& view)
{
    QStringList names;
    for (const QString& path : view.GetFileNames())
        names << QFileInfo(path).fileName();
    return names;
}

// `count` small BMP files named p00.bmp, p01.bmp, ...
void WriteNumberedPictures(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i)
        WritePicture(folder, QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 8, 8, Qt::gray);
}

// A 4 x 4 view of BMP files with a scroll bar whose range follows it, as the dialog's does.
struct ScrolledView {
    CThumbnailView view;
    QScrollBar bar{Qt::Vertical};
    ScrolledView()
    {
        view.resize(476, 476);
        view.SetScrollBar(&bar);
        QObject::connect(&view, &CThumbnailView::scrollRangeChanged, &bar, [this](int max) { bar.setRange(0, max); });
        view.AddExtension(QStringLiteral("bmp"));
    }
};

// File times advance in clock ticks of a few milliseconds: a cache written
// in the same tick as a picture counts that picture as changed.
void LetTheFileClockTick()
{
    QTest::qSleep(20);
}

// A folder of mixed pictures and a file that only claims to be one.
struct MixedFolder {
    ThumbnailProgram program;
    QString path = program.MakeFolder(QStringLiteral("photos"));
    MixedFolder()
    {
        WritePicture(path, QStringLiteral("b.bmp"), 60, 60, Qt::green);
        WritePicture(path, QStringLiteral("a.bmp"), 300, 200, Qt::red);
        WritePicture(path, QStringLiteral("c.jpg"), 400, 300, Qt::blue);
        PictureFixtures::WriteBytes(path + QStringLiteral("/d.jpg"), QByteArray("not a picture at all"));
        WritePicture(path, QStringLiteral("e.gif"), 30, 20, Qt::yellow);
        WritePicture(path, QStringLiteral("f.png"), 50, 80, Qt::magenta);
        // Neither a folder nor a FIFO with a picture's name is a picture file.
        QDir().mkpath(path + QStringLiteral("/folder.jpg"));
        mkfifo(QFile::encodeName(path + QStringLiteral("/pipe.png")).constData(), 0600);
        LetTheFileClockTick();
    }
};

const QStringList kMixedOrder{"a.bmp", "b.bmp", "c.jpg", "d.jpg", "e.gif", "f.png"};

} // namespace

TEST(ThumbnailView, CellsFollowTheFilesAndADamagedFileStaysBlank)
{
    MixedFolder folder;
    CThumbnailView view;
    view.resize(476, 476);
    AddDialogExtensions(view);
    EXPECT_EQ(view.AddExtension(QStringLiteral("JPG")), 1);  // once, whatever the case
    QSignalSpy range(&view, &CThumbnailView::scrollRangeChanged);
    view.SetFolder(folder.path + u'/');
    EXPECT_TRUE(view.IsLoading());
    WaitForLoad(view);

    EXPECT_FALSE(view.IsLoading());
    EXPECT_EQ(view.GetFolder(), folder.path);
    EXPECT_EQ(FileNamesOf(view), kMixedOrder);
    ASSERT_FALSE(range.isEmpty());
    EXPECT_EQ(range.last().at(0).toInt(), 0);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, QColor(), Qt::yellow, Qt::magenta};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kMixedOrder[i].toStdString());
        const CDib* thumbnail = view.GetThumbnail(i);
        if (!colours[i].isValid()) {
            EXPECT_EQ(thumbnail, nullptr);
            continue;
        }
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_LE(thumbnail->GetWidth(), 100);
        EXPECT_LE(thumbnail->GetHeight(), 100);
        EXPECT_TRUE(thumbnail->GetWidth() == 100 || thumbnail->GetHeight() == 100);
        EXPECT_TRUE(Near(MiddleColour(*thumbnail), colours[i]));
    }
    EXPECT_EQ(view.GetPictures().GetSize(), 5);
    EXPECT_EQ(view.GetThumbnail(0)->GetSize(), Size(100, 67));  // 300 x 200 fitted
    EXPECT_EQ(view.GetChosenName(), folder.path + QStringLiteral("/a.bmp"));

    // On the screen: each thumbnail in its cell, the damaged file's cell empty.
    const QImage shown = view.grab().toImage();
    const QColor face = view.palette().color(QPalette::Button);
    EXPECT_TRUE(Near(shown.pixelColor(CentreOf(view, 2)), Qt::blue));
    EXPECT_TRUE(Near(shown.pixelColor(CentreOf(view, 5)), Qt::magenta));
    EXPECT_EQ(shown.pixelColor(CentreOf(view, 3)), face);
    EXPECT_EQ(shown.pixelColor(CentreOf(view, 6)), face);  // past the last file
    // The selection frame, 3 pixels wide in blue, inside the first cell.
    const Rect first = view.GetCellRect(0);
    EXPECT_EQ(shown.pixelColor(first.left + 4, (first.top + first.bottom) / 2), QColor(0, 0, 255));
}

TEST(ThumbnailView, SelectionByClickAndKeys)
{
    MixedFolder folder;
    CThumbnailView view;
    view.resize(476, 476);
    ShowFolder(view, folder.path);
    view.show();
    QSignalSpy selection(&view, &CThumbnailView::selectionChanged);
    QSignalSpy activated(&view, &CThumbnailView::pictureActivated);

    QTest::mouseClick(&view, Qt::LeftButton, {}, CentreOf(view, 5));
    EXPECT_EQ(view.GetSelectedIndex(), 5);
    EXPECT_EQ(view.GetChosenName(), folder.path + QStringLiteral("/f.png"));
    EXPECT_EQ(selection.size(), 1);
    // The blank cell, the gap between cells and a disabled picture cannot be chosen.
    QTest::mouseClick(&view, Qt::LeftButton, {}, CentreOf(view, 3));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.GetCellRect(0).right + 6, CentreOf(view, 0).y()));
    view.SetDisabledIndex(1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, CentreOf(view, 1));
    EXPECT_EQ(view.GetSelectedIndex(), 5);
    EXPECT_EQ(selection.size(), 1);

    struct Step {
        Qt::Key key;
        int selected;
    };
    // Left skips the blank cell 3; with the disabled cell 1, Home finds 0 and Right then 2.
    const Step steps[] = {{Qt::Key_Left, 4}, {Qt::Key_Left, 2}, {Qt::Key_Up, 2}, {Qt::Key_Home, 0},
                          {Qt::Key_Right, 2}, {Qt::Key_Down, 2}, {Qt::Key_End, 5}, {Qt::Key_Up, 5}};
    for (const Step& step : steps) {
        QTest::keyClick(&view, step.key);
        EXPECT_EQ(view.GetSelectedIndex(), step.selected) << QTest::toString(step.key);
    }
    EXPECT_EQ(view.GetChosenName().toStdString(), (folder.path + QStringLiteral("/f.png")).toStdString());
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(activated.size(), 1);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, CentreOf(view, 2));
    EXPECT_EQ(activated.size(), 2);
    EXPECT_EQ(view.GetChosenName().toStdString(), (folder.path + QStringLiteral("/c.jpg")).toStdString());
    QTest::mouseDClick(&view, Qt::LeftButton, {}, CentreOf(view, 3));
    EXPECT_EQ(activated.size(), 2);
}

TEST(ThumbnailView, TheGridNeverScrollsPastTheLastRow)
{
    struct Case {
        int files;
        int maxTopRow;
        int topRowAfterLoad;   // the grid follows the rows being filled
    };
    // 4 x 4 cells: 16 files fill the grid; the 17th begins a fifth row.
    const Case cases[] = {{0, 0, 0}, {13, 0, 0}, {16, 0, 0}, {17, 1, 1}, {20, 1, 1}, {21, 2, 2}, {40, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        ThumbnailProgram program;
        const QString path = program.MakeFolder(QStringLiteral("many"));
        WriteNumberedPictures(path, c.files);
        ScrolledView scrolled;
        CThumbnailView& view = scrolled.view;
        const QScrollBar& bar = scrolled.bar;
        view.SetFolder(path);
        WaitForLoad(view);
        EXPECT_EQ(view.GetMaxTopRow(), c.maxTopRow);
        EXPECT_EQ(bar.maximum(), c.maxTopRow);
        EXPECT_EQ(view.GetTopRow(), c.topRowAfterLoad);
        EXPECT_EQ(bar.value(), c.topRowAfterLoad);
        view.SetTopRow(c.maxTopRow + 5);
        EXPECT_EQ(view.GetTopRow(), c.maxTopRow);
        view.SetTopRow(-1);
        EXPECT_EQ(view.GetTopRow(), 0);
    }
}

TEST(ThumbnailView, TheGridStaysWhereTheUserScrolledIt)
{
    ThumbnailProgram program;
    const QString path = program.MakeFolder(QStringLiteral("many"));
    WriteNumberedPictures(path, 30);
    DecodeRecorder decodes(true);
    ScrolledView scrolled;
    CThumbnailView& view = scrolled.view;
    QScrollBar& bar = scrolled.bar;
    view.SetFolder(path);
    decodes.WaitUntilHeld();
    QCoreApplication::processEvents();  // the files are listed
    bar.setValue(2);                    // the user scrolls while the first picture decodes
    decodes.Release();
    WaitForLoad(view);
    EXPECT_EQ(view.GetTopRow(), 2);
    EXPECT_EQ(view.GetPictures().GetSize(), 30);
}

TEST(ThumbnailView, CacheIsWrittenOnLeavingAndReadOnReturning)
{
    MixedFolder folder;
    const QString other = folder.program.MakeFolder(QStringLiteral("empty"));
    DecodeRecorder decodes;
    const QString cache = ThumbnailCache::CachePath(folder.path);
    {
        CThumbnailView view;
        ShowFolder(view, folder.path);
        EXPECT_EQ(decodes.TakeDecoded(), kMixedOrder);
        EXPECT_TRUE(view.IsModified());
        EXPECT_FALSE(QFile::exists(cache));
        view.SetFolder(other);  // leaving writes the cache
        WaitForLoad(view);
        ASSERT_TRUE(QFile::exists(cache));
        EXPECT_FALSE(QFile::exists(ThumbnailCache::CachePath(other)));  // nothing made there

        std::vector<ThumbnailCache::Record> records;
        QDateTime written;
        bool damaged = true;
        ASSERT_TRUE(ThumbnailCache::ReadRecords(folder.path, records, written, damaged));
        EXPECT_FALSE(damaged);
        QStringList names;
        for (const auto& record : records)
            names << QFileInfo(record.name).fileName();
        EXPECT_EQ(names, (QStringList{"a.bmp", "b.bmp", "c.jpg", "e.gif", "f.png"}));

        // Back again: the pictures come from the cache; only the damaged file is tried anew.
        view.SetFolder(folder.path);
        WaitForLoad(view);
        EXPECT_EQ(decodes.TakeDecoded(), QStringList{"d.jpg"});
        EXPECT_FALSE(view.IsModified());
        EXPECT_EQ(view.GetPictures().GetSize(), 5);
        EXPECT_TRUE(Near(MiddleColour(*view.GetThumbnail(2)), Qt::blue));
        EXPECT_EQ(view.GetThumbnail(0)->GetSize(), Size(100, 67));

        // A picture changed since then is made again, and one deleted is gone.
        WritePicture(folder.path, QStringLiteral("c.jpg"), 400, 300, Qt::red);
        LetTheFileClockTick();
        ASSERT_TRUE(QFile::remove(folder.path + QStringLiteral("/b.bmp")));
        view.SetFolder(other);
        view.SetFolder(folder.path);
        WaitForLoad(view);
        EXPECT_EQ(decodes.TakeDecoded(), (QStringList{"c.jpg", "d.jpg"}));
        EXPECT_EQ(FileNamesOf(view), (QStringList{"a.bmp", "c.jpg", "d.jpg", "e.gif", "f.png"}));
        EXPECT_TRUE(Near(MiddleColour(*view.GetThumbnail(1)), Qt::red));
        EXPECT_TRUE(view.IsModified());
    }
    // The view wrote the refreshed cache when it went.
    DecodeRecorder again;
    CThumbnailView view;
    ShowFolder(view, folder.path);
    EXPECT_EQ(again.TakeDecoded(), QStringList{"d.jpg"});
    EXPECT_TRUE(Near(MiddleColour(*view.GetThumbnail(1)), Qt::red));
}

TEST(ThumbnailView, WithoutLeaveNoCacheIsReadOrWritten)
{
    MixedFolder folder;
    CProfileHelper::WriteProfileInt(QStringLiteral("Thum"), QStringLiteral("CanSave"), 0);
    // A cache file left from before is not read either.
    std::vector<ThumbnailCache::Record> stale{{folder.path + QStringLiteral("/a.bmp"), QByteArray("stale")}};
    ASSERT_TRUE(ThumbnailCache::WriteRecords(folder.path, stale));
    const QByteArray before = PictureFixtures::ReadBytes(ThumbnailCache::CachePath(folder.path));
    DecodeRecorder decodes;
    {
        CThumbnailView view;
        ShowFolder(view, folder.path);
        EXPECT_EQ(decodes.TakeDecoded(), kMixedOrder);
        EXPECT_NE(view.GetThumbnail(0), nullptr);
    }
    EXPECT_EQ(PictureFixtures::ReadBytes(ThumbnailCache::CachePath(folder.path)), before);
}

TEST(ThumbnailView, ADamagedOrHostileCacheIsRebuiltFromThePictures)
{
    MixedFolder folder;
    // One record claims a picture far beyond the thumbnail box, one is cut short.
    const QByteArray jpeg = JpegClaiming(5000, 5000);
    const QByteArray cache = Bytes()
                                 .i32(0)
                                 .i32(3)
                                 .i32(int32_t(jpeg.size()))
                                 .str(Codepage932::FromUnicode(folder.path + QStringLiteral("/a.bmp")))
                                 .bytes(jpeg)
                                 .i32(100)
                                 .data();
    PictureFixtures::WriteBytes(ThumbnailCache::CachePath(folder.path), cache);
    DecodeRecorder decodes;
    CThumbnailView view;
    ShowFolder(view, folder.path);
    EXPECT_EQ(decodes.TakeDecoded(), kMixedOrder);
    ASSERT_NE(view.GetThumbnail(0), nullptr);
    EXPECT_TRUE(Near(MiddleColour(*view.GetThumbnail(0)), Qt::red));
    EXPECT_TRUE(view.IsModified());
}

TEST(ThumbnailView, AFolderChangeDuringALoadStopsIt)
{
    ThumbnailProgram program;
    const QString first = program.MakeFolder(QStringLiteral("first"));
    const QString second = program.MakeFolder(QStringLiteral("second"));
    for (int i = 0; i < 8; ++i)
        WritePicture(first, QStringLiteral("f%1.png").arg(i), 40, 30, Qt::red);
    WritePicture(second, QStringLiteral("s0.png"), 40, 30, Qt::blue);
    WritePicture(second, QStringLiteral("s1.png"), 40, 30, Qt::blue);
    DecodeRecorder decodes(true);
    CThumbnailView view;
    view.AddExtension(QStringLiteral("png"));
    view.SetFolder(first);
    decodes.WaitUntilHeld();  // the worker is decoding the first picture
    QElapsedTimer timer;
    timer.start();
    view.SetFolder(second);   // returns at once although the worker is busy
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(view.GetFolder(), second);
    decodes.Release();
    WaitForLoad(view);
    // The first folder's load ended after the picture being decoded, which was not shown.
    EXPECT_EQ(decodes.TakeDecoded(), (QStringList{"f0.png", "s0.png", "s1.png"}));
    EXPECT_EQ(FileNamesOf(view), (QStringList{"s0.png", "s1.png"}));
    EXPECT_EQ(view.GetPictures().GetSize(), 2);
    EXPECT_TRUE(Near(MiddleColour(*view.GetThumbnail(0)), Qt::blue));
    EXPECT_FALSE(QFile::exists(ThumbnailCache::CachePath(first)));  // nothing was made there
}

TEST(ThumbnailView, DestroyingTheViewDuringALoadEndsIt)
{
    ThumbnailProgram program;
    const QString path = program.MakeFolder(QStringLiteral("photos"));
    for (int i = 0; i < 6; ++i)
        WritePicture(path, QStringLiteral("p%1.jpg").arg(i), 40, 30, Qt::red);
    DecodeRecorder decodes(true);
    auto view = std::make_unique<CThumbnailView>();
    view->AddExtension(QStringLiteral("jpg"));
    view->SetFolder(path);
    decodes.WaitUntilHeld();
    std::thread release([&decodes] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        decodes.Release();
    });
    view.reset();  // waits for the picture being decoded, then the worker ends
    release.join();
    EXPECT_EQ(decodes.TakeDecoded(), QStringList{"p0.jpg"});
}
