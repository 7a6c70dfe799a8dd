#include "imaging/Dib.h"
#include "imaging/DibList.h"
#include "imaging/ThumbnailCache.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/Codepage932.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "common/ProfileHelper.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"
#include "ThumbnailFixtures.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <sys/stat.h>

using ThumbnailFixtures::JpegClaiming;
using ThumbnailFixtures::JpegConverterScope;
using ThumbnailFixtures::JpegOf;

namespace {

CDib* MakeThumb(int width, int height, COLORREF color, const QString& name)
{
    auto* dib = new CDib;
    dib->CreateBlank(width, height, color);
    dib->SetFileName(name);
    return dib;
}

QByteArray Store(CDibList& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    list.Serialize(ar);
    ar.Flush();
    return bytes;
}

void Load(const QByteArray& bytes, CDibList& list)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    list.Serialize(ar);
}

qint32 IntAt(const QByteArray& bytes, int offset)
{
    qint32 v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

}  // namespace

TEST(DibList, FindRemoveAndPruneKeepOrderAndMatchNamesExactly)
{
    CDibList list;
    list.Add(MakeThumb(2, 2, 0, QStringLiteral("/p/a.bmp")));
    list.Add(MakeThumb(2, 2, 0, QStringLiteral("/p/B.bmp")));
    list.Add(MakeThumb(2, 2, 0, QStringLiteral("/p/c.bmp")));
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.FindByName(QStringLiteral("/p/b.bmp")), nullptr);
    EXPECT_EQ(list.FindByName(QStringLiteral("/p/B.bmp")), list.GetAt(1));

    list.Prune({QStringLiteral("/p/c.bmp"), QStringLiteral("/p/a.bmp"), QStringLiteral("/p/x.bmp")});
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->GetFileName(), QStringLiteral("/p/a.bmp"));
    EXPECT_EQ(list.GetAt(1)->GetFileName(), QStringLiteral("/p/c.bmp"));

    CDib* kept = list.GetAt(0);
    list.RemoveAt(0, false);
    EXPECT_EQ(list.GetSize(), 1);
    delete kept;
    list.RemoveAt(5, true);  // outside: nothing
    list.Prune({});
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(DibList, StoresThreeRecordsWithAnEmptyOneAndReadsThemBack)
{
    TempProgramFolder folder;
    JpegConverterScope converter(true);
    ASSERT_NE(CDib::GetJpegConverter(), nullptr);
    CDibList list;
    list.Add(MakeThumb(20, 10, 0x0000FF, QStringLiteral("/pics/赤.bmp")));
    list.Add(new CDib);
    list.Add(MakeThumb(8, 12, 0xFF0000, QStringLiteral("/pics/blue.jpg")));
    const QByteArray bytes = Store(list);

    EXPECT_EQ(IntAt(bytes, 0), 0);
    EXPECT_EQ(IntAt(bytes, 4), 3);
    const qint32 firstLength = IntAt(bytes, 8);
    ASSERT_GT(firstLength, 0);
    const QByteArray firstName = Codepage932::FromUnicode(QStringLiteral("/pics/赤.bmp"));
    int offset = 12;
    EXPECT_EQ(quint8(bytes[offset]), firstName.size());
    EXPECT_EQ(bytes.mid(offset + 1, firstName.size()), firstName);
    offset += 1 + int(firstName.size());
    EXPECT_EQ(bytes.mid(offset, 2), QByteArray("\xFF\xD8", 2));  // a JPEG file starts here
    offset += firstLength;
    EXPECT_EQ(IntAt(bytes, offset), 0);  // the empty picture's record

    CDibList back;
    Load(bytes, back);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back.GetAt(0)->GetFileName(), QStringLiteral("/pics/赤.bmp"));
    EXPECT_EQ(back.GetAt(0)->GetWidth(), 20);
    EXPECT_EQ(back.GetAt(0)->GetHeight(), 10);
    EXPECT_NEAR(int((back.GetAt(0)->GetPixel(5, 5) >> 16) & 0xFF), 255, 12);  // red (stored BGR)
    EXPECT_FALSE(back.GetAt(1)->IsValid());
    EXPECT_EQ(back.GetAt(2)->GetFileName(), QStringLiteral("/pics/blue.jpg"));
    EXPECT_EQ(back.GetAt(2)->GetSize(), Size(8, 12));
    // The temporary files are gone again.
    EXPECT_TRUE(QDir(folder.TempPath()).entryList(QDir::Files).isEmpty());
}

TEST(DibList, WithoutConverterEveryRecordIsEmptyAndReadsBackEmpty)
{
    TempProgramFolder folder;
    JpegConverterScope converter(false);
    CDibList list;
    list.Add(MakeThumb(4, 4, 0, QStringLiteral("/a.bmp")));
    list.Add(MakeThumb(4, 4, 0, QStringLiteral("/b.bmp")));
    EXPECT_EQ(Store(list), Bytes().i32(0).i32(2).i32(0).i32(0).data());
    CDibList back;
    Load(Store(list), back);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_FALSE(back.GetAt(0)->IsValid());
    EXPECT_FALSE(back.GetAt(1)->IsValid());
}

TEST(DibListDamaged, UndecodableJpegGivesAnEmptyPicture)
{
    TempProgramFolder folder;
    CDibList list;
    Load(Bytes().i32(0).i32(1).i32(5).str("/x.jpg").bytes("junk!").data(), list);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_FALSE(list.GetAt(0)->IsValid());
}

TEST(DibListTruncated, ShortFilesRaiseAndKeepTheRecordsRead)
{
    TempProgramFolder folder;
    struct Case {
        const char* what;
        QByteArray bytes;
        int kept;
    };
    const Case cases[] = {
        {"no count", Bytes().i32(0).data(), 0},
        {"count beyond the bytes", Bytes().i32(0).i32(0x7FFFFFFF).data(), 0},
        {"second record cut", Bytes().i32(0).i32(2).i32(0).i32(5).str("/x").data(), 1},
        {"length beyond the bytes", Bytes().i32(0).i32(1).i32(0x7FFFFFF0).str("/x").bytes("ab").data(), 0},
        {"name cut", Bytes().i32(0).i32(1).i32(4).u8(30).bytes("ab").data(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDibList list;
        EXPECT_THROW(Load(c.bytes, list), CArchiveException);
        EXPECT_EQ(list.GetSize(), c.kept);
    }
}

TEST(ThumbnailCache, AsksOnceAndKeepsTheAnswer)
{
    TempProgramFolder folder;
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDNO);
    EXPECT_EQ(ThumbnailCache::CanSave(), 0);
    EXPECT_EQ(ThumbnailCache::CanSave(), 0);
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Thum"), QStringLiteral("CanSave"), -2), 0);

    CProfileHelper::WriteProfileInt(QStringLiteral("Thum"), QStringLiteral("CanSave"), -2);
    answers.messageAnswers.enqueue(IDYES);
    EXPECT_EQ(ThumbnailCache::CanSave(), 1);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Thum"), QStringLiteral("CanSave"), -2), 1);
    EXPECT_EQ(answers.unexpected, 0);
    CProfileStore::SetCurrent(nullptr);
}

TEST(ThumbnailCache, WritesAndReadsTheFolderCacheFile)
{
    TempProgramFolder folder;
    JpegConverterScope converter(true);
    const QString pictures = folder.Path() + QStringLiteral("pics");
    ASSERT_TRUE(QDir().mkpath(pictures));
    CDibList list;
    list.Add(MakeThumb(6, 6, 0x00FF00, pictures + QStringLiteral("/g.bmp")));
    ASSERT_TRUE(ThumbnailCache::Write(pictures, list));
    EXPECT_TRUE(QFile::exists(pictures + QStringLiteral("/nolupre.thm")));

    CDibList back;
    EXPECT_FALSE(ThumbnailCache::Read(folder.Path() + QStringLiteral("none"), back));
    ASSERT_TRUE(ThumbnailCache::Read(pictures, back));
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_NE(back.FindByName(pictures + QStringLiteral("/g.bmp")), nullptr);
}

// A thumbnail record is a small picture: one that announces more than the
// thumbnail box is refused before it is decoded (a record of a few hundred
// bytes claiming 5000 x 5000 pixels took this test past 300 MB).
TEST(DibListDamaged, RecordsLargerThanTheThumbnailBoxAreNotDecoded)
{
    TempProgramFolder folder;
    struct Case {
        const char* what;
        QByteArray jpeg;
        bool decoded;
    };
    const Case cases[] = {
        {"8 x 8", JpegOf(8, 8), true},
        {"the whole box", JpegOf(100, 100), true},
        {"one column too wide", JpegOf(101, 10), false},
        {"one row too high", JpegOf(10, 101), false},
        {"claims 8000 x 8000", JpegClaiming(8000, 8000), false},
        {"claims 30000 x 10000", JpegClaiming(30000, 10000), false},
        {"claims 5000 x 5000", JpegClaiming(5000, 5000), false},
        {"claims 4000 x 3000", JpegClaiming(4000, 3000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray record = Bytes().i32(int32_t(c.jpeg.size())).str("/p/x.jpg").bytes(c.jpeg).data();
        EXPECT_LT(record.size(), 2000);
        CDibList list;
        Load(Bytes().i32(0).i32(1).bytes(record).data(), list);
        ASSERT_EQ(list.GetSize(), 1);
        EXPECT_EQ(list.GetAt(0)->IsValid(), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(list.GetAt(0)->GetFileName(), QStringLiteral("/p/x.jpg"));
        }
    }
    // A larger box lets a larger record through.
    CDib large;
    large.SetFit(false, 200, 200);
    EXPECT_TRUE(large.DecodeJpegRecord(JpegOf(150, 120), QStringLiteral("/p/l.jpg")));
    EXPECT_EQ(large.GetSize(), Size(150, 120));
}

TEST(ThumbnailCache, RecordsAreWrittenAsTheListWouldBeAndReadBack)
{
    TempProgramFolder folder;
    JpegConverterScope converter(true);
    const QString pictures = folder.Path() + QStringLiteral("pics");
    ASSERT_TRUE(QDir().mkpath(pictures));
    CDibList list;
    list.Add(MakeThumb(6, 4, 0x00FF00, pictures + QStringLiteral("/g.bmp")));
    list.Add(new CDib);
    std::vector<ThumbnailCache::Record> records{{pictures + QStringLiteral("/g.bmp"), list.GetAt(0)->EncodeJpeg()},
                                                {QString(), QByteArray()}};
    ASSERT_TRUE(ThumbnailCache::WriteRecords(pictures, records));
    const QByteArray written = PictureFixtures::ReadBytes(ThumbnailCache::CachePath(pictures));
    EXPECT_EQ(written, Store(list));

    std::vector<ThumbnailCache::Record> back;
    QDateTime time;
    bool damaged = true;
    ASSERT_TRUE(ThumbnailCache::ReadRecords(pictures, back, time, damaged));
    EXPECT_FALSE(damaged);
    EXPECT_EQ(time, QFileInfo(ThumbnailCache::CachePath(pictures)).lastModified());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, records[0].name);
    EXPECT_EQ(back[0].jpeg, records[0].jpeg);
    EXPECT_TRUE(back[1].jpeg.isEmpty());

    // A cut file gives the records before the cut.
    PictureFixtures::WriteBytes(ThumbnailCache::CachePath(pictures), written.left(written.size() - 6));
    back.clear();
    ASSERT_TRUE(ThumbnailCache::ReadRecords(pictures, back, time, damaged));
    EXPECT_TRUE(damaged);
    EXPECT_EQ(back.size(), 0u);
    PictureFixtures::WriteBytes(ThumbnailCache::CachePath(pictures), written + Bytes().i32(0).data());
    back.clear();
    ASSERT_TRUE(ThumbnailCache::ReadRecords(pictures, back, time, damaged));
    EXPECT_FALSE(damaged);  // bytes after the last record are not read
    EXPECT_EQ(back.size(), 2u);
}

TEST(ThumbnailCache, OnlyARegularFileIsRead)
{
    TempProgramFolder folder;
    const QString pictures = folder.Path() + QStringLiteral("pics");
    ASSERT_TRUE(QDir().mkpath(ThumbnailCache::CachePath(pictures)));  // a folder named like the cache
    std::vector<ThumbnailCache::Record> records;
    QDateTime time;
    bool damaged = false;
    EXPECT_FALSE(ThumbnailCache::ReadRecords(pictures, records, time, damaged));
    const QString fifoFolder = folder.Path() + QStringLiteral("fifo");
    ASSERT_TRUE(QDir().mkpath(fifoFolder));
    ASSERT_EQ(mkfifo(QFile::encodeName(ThumbnailCache::CachePath(fifoFolder)).constData(), 0600), 0);
    EXPECT_FALSE(ThumbnailCache::ReadRecords(fifoFolder, records, time, damaged));  // and does not block
    CDibList list;
    EXPECT_FALSE(ThumbnailCache::Read(fifoFolder, list));
}
