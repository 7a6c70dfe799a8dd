#include "support/TempProgramFolder.h"

#include <QFile>
#include <QImage>
#include <QLibrary>

#include <gtest/gtest.h>

namespace {

using SaveToJpeg = int (*)(const char*, const char*, int, int);

SaveToJpeg loadEntry(QLibrary& library)
{
    library.setFileName(qEnvironmentVariable("NOLU_BIN_DIR") + QStringLiteral("/SaveJPG.so"));
    if (!library.load())
        return nullptr;
    return reinterpret_cast<SaveToJpeg>(library.resolve("SavetoJPEG"));
}

}  // namespace

TEST(SaveJpegLibrary, TurnsBmpFilesOfEveryDepthIntoJpeg)
{
    QLibrary library;
    SaveToJpeg save = loadEntry(library);
    ASSERT_NE(save, nullptr) << library.errorString().toStdString();
    TempProgramFolder folder;

    QImage picture(37, 21, QImage::Format_RGB32);  // odd width: padded BMP rows
    picture.fill(QColor(200, 30, 40));
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 21; ++y)
            picture.setPixelColor(x, y, QColor(20, 40, 220));
    const QImage::Format formats[] = {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_Indexed8};
    for (QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        QString bmp = folder.File("in.bmp"), jpeg = folder.File("out.jpg");
        ASSERT_TRUE(picture.convertToFormat(format).save(bmp, "BMP"));
        EXPECT_EQ(save(QFile::encodeName(bmp).constData(), QFile::encodeName(jpeg).constData(), 90, 0), 1);
        QImage back(jpeg, "JPG");
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), picture.size());
        QColor left = back.pixelColor(4, 10), right = back.pixelColor(30, 10);
        EXPECT_NEAR(left.blue(), 220, 12);
        EXPECT_NEAR(right.red(), 200, 12);
        QFile::remove(jpeg);
    }
}

TEST(SaveJpegLibraryDamaged, RefusesWhatIsNotAWholeBmpAndWritesNothing)
{
    QLibrary library;
    SaveToJpeg save = loadEntry(library);
    ASSERT_NE(save, nullptr);
    TempProgramFolder folder;
    QImage picture(8, 8, QImage::Format_RGB888);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(folder.File("good.bmp"), "BMP"));
    QByteArray whole = folder.ReadFile("good.bmp");
    const QByteArray cases[] = {QByteArray(), "BM", whole.left(60), whole.left(whole.size() - 1), "not a picture at all"};
    for (const QByteArray& bytes : cases) {
        folder.WriteFile("bad.bmp", bytes);
        QString jpeg = folder.File("bad.jpg");
        EXPECT_EQ(save(QFile::encodeName(folder.File("bad.bmp")).constData(), QFile::encodeName(jpeg).constData(), 90, 0), 0);
        EXPECT_FALSE(QFile::exists(jpeg));
    }
    EXPECT_EQ(save(nullptr, nullptr, 90, 0), 0);
}
