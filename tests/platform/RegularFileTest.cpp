// Opening the files the program reads: regular files only, never a device,
// a pipe or a folder, and never past a reader's limit.

#include "platform/RegularFile.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RegularFileDamaged, OnlyRegularFilesOpen)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.txt");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("twelve bytes");
    }
    const QString linked = dir.filePath("linked.txt");
    ASSERT_TRUE(QFile::link(plain, linked));
    const QString device = dir.filePath("zero");
    ASSERT_TRUE(LinkToEndlessDevice(device));
    const TestFifo fifo(dir.filePath("pipe"));
    ASSERT_TRUE(fifo.Made());
    const struct {
        QString path;
        bool opens;
    } cases[] = {
        {plain, true},        {linked, true},
        {device, false},      {QStringLiteral("/dev/zero"), false},
        {fifo.Path(), false}, {dir.path(), false},
        {dir.filePath("missing"), false}, {QString(), false},
    };
    for (const auto& c : cases) {
        QFile file;
        EXPECT_EQ(OpenRegularFile(file, c.path), c.opens) << c.path.toStdString();
        EXPECT_EQ(file.isOpen(), c.opens);
        EXPECT_EQ(file.fileName(), c.path);
        EXPECT_EQ(IsReadableRegularFile(c.path), c.opens);
        QByteArray bytes = "left over";
        EXPECT_EQ(ReadRegularFile(c.path, 100, bytes), c.opens);
        EXPECT_EQ(bytes, c.opens ? QByteArray("twelve bytes") : QByteArray());
    }
    QByteArray bytes;
    EXPECT_TRUE(ReadRegularFile(plain, 12, bytes));
    EXPECT_FALSE(ReadRegularFile(plain, 11, bytes)) << "past the reader's limit";
    EXPECT_TRUE(bytes.isEmpty());
}
