#include "platform/Archive.h"
#include "support/Bytes.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray store(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    EXPECT_TRUE(ar.Close());
    return bytes;
}

void load(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

}  // namespace

TEST(ArchiveStrings, LengthFormsAreByteExactBothWays)
{
    struct Case {
        quint32 length;
        QByteArray prefix;
    };
    const Case cases[] = {
        {0, QByteArray::fromHex("00")},
        {254, QByteArray::fromHex("fe")},
        {255, QByteArray::fromHex("ffff00")},
        {65533, QByteArray::fromHex("fffdff")},
        {65534, QByteArray::fromHex("fffffffeff0000")},
        {65535, QByteArray::fromHex("ffffffffff0000")},
        {70000, QByteArray::fromHex("ffffff70110100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QByteArray body(int(c.length), 'a');
        QByteArray bytes = store([&](CArchive& ar) { ar.WriteStringBytes(body); });
        EXPECT_EQ(bytes.left(c.prefix.size()).toHex(), c.prefix.toHex());
        EXPECT_EQ(bytes.size(), c.prefix.size() + int(c.length));
        load(bytes, [&](CArchive& ar) {
            EXPECT_EQ(ar.ReadStringBytes(), body);
            EXPECT_EQ(ar.BytesLeft(), 0);
        });
    }
}

TEST(ArchiveStrings, TextIsStoredAsCodePage932)
{
    QByteArray bytes = store([](CArchive& ar) { ar << QStringLiteral("名刺A"); });
    EXPECT_EQ(bytes.toHex(), QByteArray("05" "96bc" "8e68" "41"));
    load(bytes, [](CArchive& ar) { EXPECT_EQ(ar.ReadString(), QStringLiteral("名刺A")); });
}

TEST(ArchiveStrings, UnmappableCharactersAreNotedAndStoredAsQuestionMarks)
{
    CArchive* seen = nullptr;
    bool lossy = false;
    QByteArray bytes = store([&](CArchive& ar) {
        ar << QStringLiteral("a\U0001F600b");
        seen = &ar;
        lossy = ar.HadUnmappableText();
    });
    (void)seen;
    EXPECT_TRUE(lossy);
    EXPECT_EQ(bytes, QByteArray("\x03" "a?b", 4));
}

TEST(ArchiveStrings, WideStringMarkerReadsUtf16Text)
{
    // 0xFF 0xFFFE announces 16-bit characters behind a length of their own.
    QByteArray bytes = Bytes().u8(0xFF).u16(0xFFFE).u8(2).u16(0x540D).u16(0x0041);
    load(bytes, [](CArchive& ar) { EXPECT_EQ(ar.ReadString(), QStringLiteral("名A")); });
}

TEST(ArchivePrimitives, RoundTripByteForByte)
{
    QByteArray bytes = store([](CArchive& ar) {
        ar << uint8_t(0x12) << int8_t(-2) << uint16_t(0x3456) << int16_t(-3) << uint32_t(0x789ABCDE) << int32_t(-4)
           << float(1.5f) << double(-2.25) << Point{1, -1} << Size{7, 8} << Rect{1, 2, 3, 4};
        ar.WriteCount(3);
        ar.WriteCount(70000);
    });
    QByteArray expected = Bytes()
                              .u8(0x12)
                              .u8(0xFE)
                              .u16(0x3456)
                              .u16(0xFFFD)
                              .u32(0x789ABCDE)
                              .i32(-4)
                              .f32(1.5f)
                              .f64(-2.25)
                              .i32(1)
                              .i32(-1)
                              .i32(7)
                              .i32(8)
                              .rect(1, 2, 3, 4)
                              .u16(3)
                              .u16(0xFFFF)
                              .u32(70000);
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    load(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.Get<uint8_t>(), 0x12);
        EXPECT_EQ(ar.Get<int8_t>(), -2);
        EXPECT_EQ(ar.Get<uint16_t>(), 0x3456);
        EXPECT_EQ(ar.Get<int16_t>(), -3);
        EXPECT_EQ(ar.Get<uint32_t>(), 0x789ABCDEu);
        EXPECT_EQ(ar.Get<int32_t>(), -4);
        EXPECT_EQ(ar.Get<float>(), 1.5f);
        EXPECT_EQ(ar.Get<double>(), -2.25);
        EXPECT_EQ(ar.Get<Point>(), (Point{1, -1}));
        EXPECT_EQ(ar.Get<Size>(), (Size{7, 8}));
        EXPECT_EQ(ar.Get<Rect>(), (Rect{1, 2, 3, 4}));
        EXPECT_EQ(ar.ReadCount(), 3u);
        EXPECT_EQ(ar.ReadCount(), 70000u);
    });
}

TEST(ArchivePrimitives, LargeWritesPassThroughTheBuffer)
{
    QByteArray big(300000, '\x5a');
    QByteArray bytes = store([&](CArchive& ar) {
        ar << int32_t(1);
        ar.Write(big.constData(), big.size());
        ar << int32_t(2);
    });
    ASSERT_EQ(bytes.size(), 300008);
    load(bytes, [&](CArchive& ar) {
        EXPECT_EQ(ar.Get<int32_t>(), 1);
        EXPECT_EQ(ar.ReadBytes(big.size()), big);
        EXPECT_EQ(ar.Get<int32_t>(), 2);
    });
}

TEST(ArchiveObjectTags, NewClassThenClassReferenceThenNull)
{
    QByteArray bytes = Bytes()
                           .u16(0xFFFF)
                           .u16(0)
                           .u16(10)
                           .bytes("CPaperInfo")
                           .u16(0x8001)  // the class took index 1, its first object index 2
                           .u16(0x0000);
    load(bytes, [](CArchive& ar) {
        CArchive::ClassTag first = ar.ReadObjectTag();
        EXPECT_EQ(first.kind, CArchive::ClassTag::newClass);
        EXPECT_EQ(first.className, "CPaperInfo");
        EXPECT_EQ(first.schema, 0);
        CArchive::ClassTag second = ar.ReadObjectTag();
        EXPECT_EQ(second.kind, CArchive::ClassTag::knownClass);
        EXPECT_EQ(second.className, "CPaperInfo");
        EXPECT_EQ(ar.ReadObjectTag().kind, CArchive::ClassTag::nullObject);
    });
}

TEST(ArchiveObjectTagsDamaged, BadReferencesRaiseFormatError)
{
    const QByteArray cases[] = {
        Bytes().u16(0x8001),                               // class index never defined
        Bytes().u16(0x0005),                               // object index never defined
        Bytes().u16(0xFFFF).u16(0).u16(0),                 // empty class name
        Bytes().u16(0xFFFF).u16(0).u16(10).bytes("CPa"),   // class name cut short
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        load(bytes, [](CArchive& ar) { EXPECT_THROW(ar.ReadObjectTag(), CArchiveException); });
    }
}

TEST(ArchiveDamaged, HugeLengthIsRefusedBeforeAllocating)
{
    QByteArray bytes = Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0u).bytes("abc");
    load(bytes, [](CArchive& ar) {
        try {
            ar.ReadStringBytes();
            FAIL() << "no error";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::badCount);
        }
    });
}

TEST(ArchiveDamaged, CheckRemainingGuardsCounts)
{
    load(QByteArray(16, '\0'), [](CArchive& ar) {
        EXPECT_NO_THROW(ar.CheckRemaining(4, 4));
        EXPECT_THROW(ar.CheckRemaining(5, 4), CArchiveException);
        EXPECT_THROW(ar.CheckRemaining(1000000000, 1000000000), CArchiveException);
    });
}

TEST(ArchiveTruncated, EveryPrefixOfARecordFailsCleanly)
{
    QByteArray whole = store([](CArchive& ar) {
        ar << QStringLiteral("NOLU_KEM_11") << int32_t(7) << double(3.5) << QString(300, u'x') << Rect{1, 2, 3, 4};
    });
    for (int n = 0; n < whole.size(); ++n) {
        bool failed = false;
        load(whole.left(n), [&](CArchive& ar) {
            try {
                ar.ReadString();
                ar.Get<int32_t>();
                ar.Get<double>();
                ar.ReadString();
                ar.Get<Rect>();
            } catch (const CArchiveException&) {
                failed = true;
            }
        });
        EXPECT_TRUE(failed) << "prefix " << n;
    }
}

TEST(ArchiveFuzz, RandomBytesNeverCrash)
{
    QRandomGenerator random(20261218);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(int(random.bounded(64)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        load(bytes, [](CArchive& ar) {
            try {
                for (int i = 0; i < 8; ++i) {
                    ar.ReadString();
                    ar.ReadObjectTag();
                    ar.ReadCount();
                }
            } catch (const CArchiveException&) {
            }
        });
    }
}
