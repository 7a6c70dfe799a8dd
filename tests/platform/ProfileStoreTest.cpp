#include "platform/IniProfileStore.h"
#include "platform/RegistryProfileStore.h"
#include "support/HostileFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(IniProfileStore, MissingFileGivesDefaultsAndFirstWriteCreatesIt)
{
    QTemporaryDir dir;
    QString path = dir.filePath("Nolu.ini");
    CIniProfileStore store(path);
    EXPECT_EQ(store.ReadInt("Nolu", "IsMax", 7), 7);
    EXPECT_EQ(store.ReadString("Nolu", "DefaultKem", "x.kem"), "x.kem");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(store.WriteInt("Nolu", "IsMax", 1));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readAll(path), "[Nolu]\r\nIsMax=1\r\n");
}

TEST(IniProfileStore, NamesAreCaseInsensitiveAndEntriesStayInTheirSection)
{
    QTemporaryDir dir;
    CIniProfileStore store(dir.filePath("Nolu.ini"));
    store.WriteString("Paper", "Name", "A4");
    store.WriteString("Print", "Name", "B5");
    store.WriteString("PAPER", "NAME", "名刺");
    store.WriteInt("paper", "nPage", -3);
    EXPECT_EQ(store.ReadString("paper", "name", ""), QStringLiteral("名刺"));
    EXPECT_EQ(store.ReadString("Print", "Name", ""), "B5");
    EXPECT_EQ(store.ReadInt("Paper", "NPAGE", 0), -3);
    EXPECT_EQ(readAll(dir.filePath("Nolu.ini")),
              QStringLiteral("[Paper]\r\nName=名刺\r\nnPage=-3\r\n[Print]\r\nName=B5\r\n").toUtf8());
}

TEST(IniProfileStore, LongStringsReadBackAs4095Characters)
{
    QTemporaryDir dir;
    CIniProfileStore store(dir.filePath("Nolu.ini"));
    QString value(5000, u'あ');
    store.WriteString("Text", "Content0", value);
    EXPECT_EQ(store.ReadString("Text", "Content0", ""), value.left(4095));
}

TEST(IniProfileStore, ReadsFilesWrittenByHandOrInCodePage932)
{
    QTemporaryDir dir;
    QString path = dir.filePath("Nolu.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "用紙" in code page 932, spaces around names, quotes around a value, a comment line.
    f.write("; comment\r\n[ Nolu ]\r\n DefaultKem = \"\x97\x70\x8e\x86.kem\" \r\nnum=  42abc\r\nhex=0x1F\r\n");
    f.close();
    CIniProfileStore store(path);
    EXPECT_EQ(store.ReadString("Nolu", "DefaultKem", ""), QStringLiteral("用紙.kem"));
    EXPECT_EQ(store.ReadInt("Nolu", "num", 0), 42);
    EXPECT_EQ(store.ReadInt("Nolu", "hex", 0), 31);
}

TEST(IniProfileStoreDamaged, NumbersBeyondTheIntRangeWrapAsTheSystemReadsThem)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"-2147483648", std::numeric_limits<int>::min()}, {"2147483647", std::numeric_limits<int>::max()},
        {"2147483648", std::numeric_limits<int>::min()},  {"-4294967295", 1},
        {"0xFFFFFFFF", -1},                               {"-0x80000000", std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIniProfileStore::ParseProfileInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A pipe or a device in place of Nolu.ini would block the program or never
// end; it is read as no file at all, and a file past the limit likewise.
TEST(IniProfileStoreDamaged, APipeADeviceOrAHugeFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.ini");
    const TestFifo fifo(pipe, "[Nolu]\nIsMax=5\n");
    ASSERT_TRUE(fifo.Made());
    const QString device = dir.filePath("device.ini");
    ASSERT_TRUE(LinkToEndlessDevice(device));
    const QString huge = dir.filePath("huge.ini");
    ASSERT_TRUE(WriteHugeFile(huge, "[Nolu]\nIsMax=5\n", CIniProfileStore::maxFileBytes + 1));
    for (const QString& path : {pipe, device, huge}) {
        CIniProfileStore store(path);
        EXPECT_EQ(store.ReadInt("Nolu", "IsMax", 7), 7) << path.toStdString();
        EXPECT_EQ(store.ReadString("Nolu", "IsMax", "d"), QStringLiteral("d"));
    }
}

TEST(IniProfileStore, SeesChangesMadeByAnotherWriter)
{
    QTemporaryDir dir;
    QString path = dir.filePath("Nolu.ini");
    CIniProfileStore first(path);
    CIniProfileStore second(path);
    first.WriteInt("A", "x", 1);
    EXPECT_EQ(second.ReadInt("A", "x", 0), 1);
    second.WriteInt("A", "y", 2);
    first.WriteInt("A", "z", 3);
    EXPECT_EQ(second.ReadInt("A", "y", 0), 2);
    EXPECT_EQ(second.ReadInt("A", "z", 0), 3);
}

TEST(IniProfileStore, RewritingTheStoredValueLeavesTheFileButAnotherWritersChangeIsWrittenOver)
{
    QTemporaryDir dir;
    QString path = dir.filePath("Nolu.ini");
    CIniProfileStore first(path);
    CIniProfileStore second(path);
    ASSERT_TRUE(first.WriteInt("A", "x", 1));
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(first.WriteInt("A", "x", 1));
    EXPECT_EQ(QFileInfo(path).lastModified(), old);

    ASSERT_TRUE(second.WriteInt("A", "x", 2));
    EXPECT_TRUE(first.WriteInt("A", "x", 1));
    EXPECT_EQ(readAll(path), "[A]\r\nx=1\r\n");
}

TEST(IniProfileStore, WriteToUnwritableFolderFails)
{
    CIniProfileStore store("/proc/nolu-no-such-folder/Nolu.ini");
    EXPECT_FALSE(store.WriteInt("A", "x", 1));
    EXPECT_EQ(store.ReadInt("A", "x", 5), 5);
}

TEST(RegistryProfileStore, ValuesRoundTripWholeAndKeepTheirKind)
{
    QTemporaryDir dir;
    CRegistryProfileStore store(dir.path(), "ZVK/Nolu");
    QString value(5000, u'あ');
    EXPECT_TRUE(store.WriteString("Text", "Content0", value));
    EXPECT_TRUE(store.WriteInt("Nolu", "IsMax", -1));
    EXPECT_EQ(store.ReadString("TEXT", "content0", ""), value);
    EXPECT_EQ(store.ReadInt("nolu", "ISMAX", 0), -1);
    // A value of the other kind reads as missing.
    EXPECT_EQ(store.ReadInt("Text", "Content0", 9), 9);
    EXPECT_EQ(store.ReadString("Nolu", "IsMax", "d"), "d");
    EXPECT_TRUE(QFile::exists(dir.path() + "/ZVK/Nolu/Text/Content0"));
}

// A value file replaced by a pipe, a link to a device or a huge file reads as
// missing: the read neither blocks nor runs without end.
TEST(RegistryProfileStoreDamaged, AValueThatIsNoSmallFileGivesTheDefault)
{
    QTemporaryDir dir;
    CRegistryProfileStore store(dir.path(), "ZVK/Nolu");
    for (const char* entry : {"Pipe", "Device", "Huge"})
        ASSERT_TRUE(store.WriteString("Nolu", entry, "x"));
    const QString key = dir.path() + "/ZVK/Nolu/Nolu/";
    for (const char* entry : {"Pipe", "Device"})
        ASSERT_TRUE(QFile::remove(key + entry));
    const TestFifo fifo(key + "Pipe", "REG_SZ\nfrom the pipe");
    ASSERT_TRUE(fifo.Made());
    ASSERT_TRUE(LinkToEndlessDevice(key + "Device"));
    ASSERT_TRUE(WriteHugeFile(key + "Huge", "REG_SZ\nx", 64 * 1024 * 1024));
    for (const char* entry : {"Pipe", "Device", "Huge"})
        EXPECT_EQ(store.ReadString("Nolu", entry, "default"), QStringLiteral("default")) << entry;
}

TEST(RegistryProfileStore, ReadLeavesAnEmptySectionKeyBehind)
{
    QTemporaryDir dir;
    CRegistryProfileStore store(dir.path(), "ZVK/Nolu");
    EXPECT_EQ(store.ReadInt("Window", "Left", 12), 12);
    QDir key(dir.path() + "/ZVK/Nolu/Window");
    EXPECT_TRUE(key.exists());
    EXPECT_TRUE(key.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(RegistryProfileStore, EntryNamesThatAreNotFileNamesStillWork)
{
    QTemporaryDir dir;
    CRegistryProfileStore store(dir.path(), "ZVK/Nolu");
    store.WriteString("新規作成", "a/b", "1");
    store.WriteString("新規作成", ".hidden", "2");
    store.WriteString("新規作成", "50%", "3");
    EXPECT_EQ(store.ReadString("新規作成", "a/b", ""), "1");
    EXPECT_EQ(store.ReadString("新規作成", ".HIDDEN", ""), "2");
    EXPECT_EQ(store.ReadString("新規作成", "50%", ""), "3");
}

TEST(RegistryProfileStore, KeysOutsideTheApplicationAndTheirRemoval)
{
    QTemporaryDir dir;
    CRegistryProfileStore store(dir.path(), "ZVK/Nolu");
    QString key = store.OpenKey("ZVK/Update/Data");
    ASSERT_FALSE(key.isEmpty());
    EXPECT_TRUE(QDir(key).exists());
    EXPECT_TRUE(store.DeleteKey("zvk/update"));
    EXPECT_FALSE(QDir(dir.path() + "/ZVK/Update").exists());
}
