#include "objects/ObjectFactory.h"
#include "objects/ObjectList.h"

#include "TestKind.h"
#include "platform/ArchiveException.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QByteArray Record(const Rect& r, const QString& name, uint32_t fill)
{
    return Bytes().i32(CTestKind::kVersion).rect(r.left, r.top, r.right, r.bottom).sjis(name).u32(fill);
}

QByteArray Store(CObjectList& list)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        list.Serialize(ar, 0, 0);
        ar.Flush();
    }
    return bytes;
}

void Load(CObjectList& list, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    list.Serialize(ar, 0, 0);
}

CArchiveException::Cause LoadFailure(CObjectList& list, const QByteArray& bytes)
{
    try {
        Load(list, bytes);
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    ADD_FAILURE() << "the load did not fail";
    return CArchiveException::writeFailed;
}

QByteArray TwoObjectSection(int version = 2)
{
    return Bytes()
        .i32(version)
        .i32(2)
        .sjis(CTestKind::Tag())
        .bytes(Record({1, 2, 30, 40}, QStringLiteral("赤"), 0x0000FF))
        .sjis(CTestKind::Tag())
        .bytes(Record({-5, 0, 5, 10}, QStringLiteral("青"), 0xFF0000));
}

} // namespace

TEST(ObjectFactory, CreatesRegisteredKindsByExactTag)
{
    TestKindRegistration registration;
    std::unique_ptr<CNolObject> o = CObjectList::CreateObjectByTag(CTestKind::Tag());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetTypeTag(), CTestKind::Tag());
    EXPECT_FALSE(CObjectList::CreateObjectByTag(QStringLiteral("noltest")));
    EXPECT_FALSE(CObjectList::CreateObjectByTag(QStringLiteral("NOTHING")));
    EXPECT_FALSE(CObjectList::CreateObjectByTag(QString()));
}

TEST(ObjectSection, StoresByteExactly)
{
    CObjectList list;
    list.Add(MakeTestObject({1, 2, 30, 40}, 0x0000FF, QStringLiteral("赤")));
    list.Add(MakeTestObject({-5, 0, 5, 10}, 0xFF0000, QStringLiteral("青")));
    EXPECT_EQ(Store(list), TwoObjectSection());
    CObjectList empty;
    EXPECT_EQ(Store(empty), Bytes().i32(2).i32(0).data());
}

TEST(ObjectSection, LoadsWhatWasStored)
{
    TestKindRegistration registration;
    CObjectList list;
    list.Add(MakeTestObject({0, 0, 1, 1}, 0, QStringLiteral("前")));
    Load(list, TwoObjectSection());
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->m_strName, QStringLiteral("赤"));
    EXPECT_EQ(list.GetAt(1)->m_rcPosition, (Rect{-5, 0, 5, 10}));
    EXPECT_EQ(static_cast<CTestKind*>(list.GetAt(1))->m_crFill, 0xFF0000u);
    EXPECT_EQ(Store(list), TwoObjectSection());
}

TEST(ObjectSection, NewerSectionVersionIsAnnouncedOnceAndRead)
{
    TestKindRegistration registration;
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    CObjectList list;
    Load(list, TwoObjectSection(3));
    EXPECT_EQ(list.GetSize(), 2);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text,
              QStringLiteral("サポートしていないバージョンのファイルです。　最新版ノルクをダウンロードしてください。"));
}

TEST(ObjectSectionDamaged, UnknownTagIsABadFormatAndLeavesTheList)
{
    TestKindRegistration registration;
    CObjectList list;
    list.Add(MakeTestObject({0, 0, 1, 1}, 0, QStringLiteral("前")));
    const QByteArray bytes = Bytes()
                                 .i32(2)
                                 .i32(2)
                                 .sjis(CTestKind::Tag())
                                 .bytes(Record({1, 2, 3, 4}, QStringLiteral("a"), 0))
                                 .sjis(QStringLiteral("NOLCIRCLE"))
                                 .bytes(Record({1, 2, 3, 4}, QStringLiteral("b"), 0));
    EXPECT_EQ(LoadFailure(list, bytes), CArchiveException::badFormat);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_strName, QStringLiteral("前"));
}

TEST(ObjectSectionDamaged, NewerRecordVersionAndBadHeaders)
{
    TestKindRegistration registration;
    struct Case {
        const char* what;
        QByteArray bytes;
        CArchiveException::Cause cause;
    };
    const Case cases[] = {
        {"newer record", Bytes().i32(2).i32(1).sjis(CTestKind::Tag()).i32(2).rect(0, 0, 1, 1).sjis("x").u32(0),
         CArchiveException::badFormat},
        {"negative count", Bytes().i32(2).i32(-1), CArchiveException::badFormat},
        {"count beyond the bytes", Bytes().i32(2).i32(100000000).sjis(CTestKind::Tag()), CArchiveException::badCount},
    };
    for (const Case& c : cases) {
        CObjectList list;
        EXPECT_EQ(LoadFailure(list, c.bytes), c.cause) << c.what;
        EXPECT_EQ(list.GetSize(), 0);
    }
}

TEST(ObjectSectionTruncated, EveryShorterPrefixFailsCleanly)
{
    TestKindRegistration registration;
    const QByteArray whole = TwoObjectSection();
    for (int n = 0; n < whole.size(); ++n) {
        CObjectList list;
        list.Add(MakeTestObject({0, 0, 1, 1}, 0, QStringLiteral("前")));
        try {
            Load(list, whole.left(n));
            ADD_FAILURE() << "prefix " << n << " loaded";
        } catch (const CArchiveException&) {
        }
        ASSERT_EQ(list.GetSize(), 1) << n;
    }
}

TEST(ObjectClipFile, RoundTripWithAndWithoutAPoint)
{
    TestKindRegistration registration;
    TempProgramFolder folder;
    CObjectList source;
    source.Add(MakeTestObject({1, 2, 30, 40}, 0x0000FF, QStringLiteral("赤")));
    source.Add(MakeTestObject({100, 100, 110, 110}, 0x00FF00, QStringLiteral("緑")));
    source.Add(MakeTestObject({-5, 0, 5, 10}, 0xFF0000, QStringLiteral("青")));
    ASSERT_TRUE(source.CopyToClipFile({0, 2, 9}));
    EXPECT_EQ(folder.ReadFile(CObjectList::ClipFileName()), TwoObjectSection());
    EXPECT_EQ(CObjectList::GetClipFileExtent(), (Size{35, 40}));

    CObjectList target;
    const Point at{50, 60};
    EXPECT_EQ(target.PasteFromClipFile(&at), 2);
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target.GetAt(0)->m_rcPosition, (Rect{50, 60, 79, 98}));
    EXPECT_EQ(target.GetAt(1)->m_rcPosition, (Rect{50, 60, 60, 70}));
    EXPECT_EQ(target.Selection(), (std::vector<int>{1}));

    EXPECT_EQ(target.PasteFromClipFile(nullptr), 2);
    EXPECT_EQ(target.GetAt(2)->m_rcPosition, (Rect{1, 2, 30, 40}));
    EXPECT_EQ(target.GetAt(3)->m_strName, QStringLiteral("青"));
}

TEST(ObjectClipFile, MissingFilePastesNothingSilently)
{
    TempProgramFolder folder;
    ScriptedAnswerer answers;
    CObjectList target;
    EXPECT_EQ(target.PasteFromClipFile(nullptr), 0);
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(CObjectList::GetClipFileExtent(), Size{});
}

TEST(ObjectClipFileDamaged, IsReportedAndPastesNothing)
{
    TestKindRegistration registration;
    TempProgramFolder folder;
    const QByteArray whole = TwoObjectSection();
    const QByteArray damaged[] = {whole.left(whole.size() - 3), Bytes().i32(2).i32(1).sjis(QStringLiteral("X")),
                                  QByteArray("\xff\xff\xff\x7f", 4)};
    for (const QByteArray& bytes : damaged) {
        folder.WriteFile(CObjectList::ClipFileName(), bytes);
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        CObjectList target;
        target.Add(MakeTestObject({0, 0, 1, 1}));
        EXPECT_EQ(target.PasteFromClipFile(nullptr), 0);
        EXPECT_EQ(target.GetSize(), 1);
        EXPECT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(CObjectList::GetClipFileExtent(), Size{});
    }
}
