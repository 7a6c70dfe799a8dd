// The .nol and .nlq bodies byte for byte, older versions, and damaged input.

#include "document/SheelArray.h"

#include "DocumentTestSupport.h"
#include "DrawAfterLoad.h"
#include "document/CsvMergeData.h"
#include "document/DocumentFile.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Bytes.h"
#include "support/Mutation.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <limits>

namespace {

const CDocumentHeader kNol{QStringLiteral("NOLU"), QStringLiteral("NOL"), 13};
const CDocumentHeader kNlq{QStringLiteral("NOLU"), QStringLiteral("NLQ"), 13};

QByteArray StoreBody(const CSheelArray& array, const CDocumentHeader& header)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        EXPECT_EQ(array.Store(ar, header), 1);
        ar.Close();
    }
    return bytes;
}

// Loads the body; false when it raised the archive error.
bool LoadBody(CSheelArray& array, const QByteArray& bytes, const CDocumentHeader& header)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    try {
        array.Load(ar, header);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// A version-13 tail with the given values and an empty object section.
Bytes& Tail(Bytes& b, int link = -1, COLORREF color = 0xFFFFFF, uint32_t time = 0)
{
    b.i32(0).i32(0);                        // fit mode, alignment
    b.i32(0).i32(0).i32(0).i32(0).i32(0);   // use-position, four offsets
    b.i32(0).f32(1.0f).f32(1.0f);           // use-size, scales
    b.i32(2).i32(2).i32(0);                 // marker, section version, no objects
    return b.i32(link).u32(color).u32(time);
}

Bytes& Trailer(Bytes& b, const QString& paper, int rotation)
{
    b.sjis(paper).i32(rotation);
    return b.i32(0).i32(0).i32(0).u16(0);   // empty CSV section
}

TEST(DocumentBody, NolGoldenBytes)
{
    CSheelArray array;
    auto* plain = new CSheel;
    plain->SetBlankBackground(560, 560, RGB(1, 2, 3));
    plain->SetRect({80, 80, 480, 480});
    plain->SetPrintFlag(0);
    array.SetAt(0, plain);
    array.SetPaperName(QStringLiteral("名刺"));

    Bytes expected;
    expected.i32(1);
    expected.i32(0).sjis(QString()).rect(80, 80, 480, 480).i32(0).i32(0).i32(560).i32(560);
    Tail(expected, -1, RGB(1, 2, 3));
    Trailer(expected, QStringLiteral("名刺"), -1);
    EXPECT_EQ(StoreBody(array, kNol).toHex(), expected.data().toHex());
}

TEST(DocumentBody, NlqGoldenBytesWithPicture)
{
    CSheelArray array;
    auto* s = new CSheel;
    s->SetImage(MakePicture(10, 10, RGB(0x11, 0x22, 0x33)));
    s->SetPictureTime(0x01020304);
    array.SetAt(0, s);
    array.SetRotationRecord(1);

    QByteArray pixels;
    for (int row = 0; row < 10; ++row)
        pixels += QByteArray::fromHex("332211").repeated(10) + QByteArray(2, '\0');
    ASSERT_EQ(pixels.size(), 320);

    const QByteArray stored = StoreBody(array, kNlq);
    Bytes head;
    head.i32(1).i32(0).sjis(QString()).rect(0, 0, 10, 10).i32(0).i32(40).i32(320);
    ASSERT_GE(stored.size(), head.data().size() + 360);
    EXPECT_EQ(stored.left(head.data().size()).toHex(), head.data().toHex());
    const QByteArray header = stored.mid(head.data().size(), 40);
    EXPECT_EQ(header.left(4).toHex(), QByteArray("28000000"));
    EXPECT_EQ(stored.mid(head.data().size() + 40, 320).toHex(), pixels.toHex());
    Bytes rest;
    Tail(rest, -1, 0xFFFFFF, 0x01020304);
    Trailer(rest, QString(), 1);
    EXPECT_EQ(stored.mid(head.data().size() + 360).toHex(), rest.data().toHex());
}

TEST(DocumentBody, NlqLinkCopyStoresSizeOnlyAndLinksBack)
{
    CSheelArray array;
    auto* source = new CSheel;
    source->SetImage(MakePicture(4, 4, 0));
    array.SetAt(0, source);
    array.SetAt(1, new CSheel);
    array.GetAt(1)->SetBlankBackground(4, 4, 0xFFFFFF);
    array.MakeLinkCopy(0, 1);

    const QByteArray stored = StoreBody(array, kNlq);
    CSheelArray loaded;
    ASSERT_TRUE(LoadBody(loaded, stored, kNlq));
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded.GetAt(1)->GetLink(), 0);
    EXPECT_FALSE(loaded.GetAt(1)->HasImage());
    EXPECT_EQ(loaded.GetEffective(1), loaded.GetAt(0));
    EXPECT_EQ(StoreBody(loaded, kNlq), stored);
}

TEST(DocumentBody, PictureStickerWithoutPictureReadsBack)
{
    // A picture sticker whose picture is gone still writes a record that reads.
    CSheelArray array;
    auto* s = new CSheel;
    s->SetBlankBackground(30, 20, RGB(9, 9, 9));
    s->SetBlank(0);
    s->SetRect({1, 1, 29, 19});
    array.SetAt(0, s);
    const QByteArray stored = StoreBody(array, kNlq);
    CSheelArray loaded;
    ASSERT_TRUE(LoadBody(loaded, stored, kNlq));
    EXPECT_EQ(loaded.GetAt(0)->GetImageSize(), (Size{30, 20}));
    EXPECT_EQ(loaded.GetAt(0)->GetRect(), (Rect{1, 1, 29, 19}));
    EXPECT_EQ(loaded.GetAt(0)->GetBackColor(), RGB(9, 9, 9));
}

TEST(DocumentBody, NlqRoundTripKeepsEverything)
{
    CSheelArray array;
    for (int i = 0; i < 3; ++i) {
        auto* s = new CSheel;
        if (i == 1)
            s->SetBlankBackground(50, 60, RGB(4, 5, 6));
        else
            s->SetImage(MakePicture(12 + i, 7, RGB(i, 2 * i, 3)));
        s->SetRect({1, 2, 6, 7});
        s->SetFitMode(1);
        s->SetPrintAlign(-2);
        s->SetUsePosition(1);
        s->SetPrintValues(3, 4, 5, 6);
        s->SetUseSize(1);
        s->SetScale(0.5f, 1.25f);
        s->GetObjects()->Add(new TestBoxObject({i, i, 5, 5}, RGB(7, 7, i)));
        array.SetAt(i, s);
    }
    array.SetPaperName(QStringLiteral("エーワン 51002"));
    array.SetRotationRecord(2);
    array.GetCsvData()->SetFirstDataRow(3);
    array.GetCsvData()->SetLabels({QStringLiteral("名前"), QStringLiteral("住所")});

    const QByteArray stored = StoreBody(array, kNlq);
    CSheelArray loaded;
    ASSERT_TRUE(LoadBody(loaded, stored, kNlq));
    EXPECT_EQ(loaded.GetPaperName(), QStringLiteral("エーワン 51002"));
    EXPECT_EQ(loaded.GetRotationRecord(), 2);
    EXPECT_EQ(loaded.GetCsvData()->GetFirstDataRow(), 3);
    EXPECT_EQ(loaded.GetCsvData()->GetLabels().size(), 2);
    const CSheel* s = loaded.GetAt(2);
    EXPECT_EQ(s->GetFitMode(), 1);
    EXPECT_EQ(s->GetPrintAlign(), -2);
    EXPECT_EQ(s->GetScaleY(), 1.25f);
    EXPECT_EQ(s->GetObjects()->GetSize(), 1);
    EXPECT_EQ(StoreBody(loaded, kNlq), stored);
}

TEST(DocumentBody, NolAppliesStoredPrintFlags)
{
    CSheelArray array;
    for (int flag : {0, 1}) {
        auto* s = new CSheel;
        s->SetBlankBackground(10, 10, 0xFFFFFF);
        s->SetPrintFlag(flag);
        array.Add(s);
    }
    CSheelArray loaded;
    ASSERT_TRUE(LoadBody(loaded, StoreBody(array, kNol), kNol));
    EXPECT_EQ(loaded.GetAt(0)->GetPrintFlag(), 0);
    EXPECT_EQ(loaded.GetAt(1)->GetPrintFlag(), 1);
}

TEST(DocumentBody, NolWithMissingPicturesOpensWithPlainBackgrounds)
{
    Bytes b;
    b.i32(2);
    for (int i = 0; i < 2; ++i) {
        // A folder and a device are no pictures either.
        const QString path = i == 0 ? QStringLiteral("/nowhere/missing.png") : QStringLiteral("/dev/zero");
        b.i32(i).sjis(path).rect(0, 0, 30, 40).i32(1).i32(0).i32(300).i32(400);
        Tail(b, -1, RGB(5, 5, 5));
    }
    Trailer(b, QStringLiteral("p"), -1);
    CSheelArray loaded;
    ASSERT_TRUE(LoadBody(loaded, b, kNol));
    for (int i = 0; i < 2; ++i) {
        const CSheel* s = loaded.GetAt(i);
        EXPECT_FALSE(s->HasImage());
        EXPECT_EQ(s->GetImageSize(), (Size{300, 400}));
        EXPECT_EQ(s->GetBackColor(), 0xFFFFFFu);
        EXPECT_FALSE(s->GetPath().isEmpty());
        EXPECT_EQ(s->GetRect(), (Rect{0, 0, 30, 40}));
    }
}

TEST(DocumentBody, NolStickersWithOnePictureShareTheFile)
{
    TempProgramFolder folder;
    const QString path = folder.File(QStringLiteral("pic.png"));
    QImage picture(6, 4, QImage::Format_RGB888);
    picture.fill(QColor(10, 20, 30));
    ASSERT_TRUE(picture.save(path));

    Bytes b;
    b.i32(2);
    for (int i = 0; i < 2; ++i) {
        b.i32(i).sjis(path).rect(0, 0, 3 + i, 4).i32(1).i32(0).i32(6).i32(4);
        Tail(b, -1, RGB(i, i, i));
    }
    Trailer(b, QString(), -1);
    CSheelArray loaded;
    ASSERT_TRUE(LoadBody(loaded, b, kNol));
    QFile::remove(path);  // the second sticker never needed the file
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(loaded.GetAt(i)->HasImage()) << i;
        EXPECT_EQ(loaded.GetAt(i)->GetImage()->ToQImage().pixelColor(1, 1), QColor(10, 20, 30));
        EXPECT_EQ(loaded.GetAt(i)->GetRect(), (Rect{0, 0, 3 + i, 4}));
        EXPECT_EQ(loaded.GetAt(i)->GetBackColor(), RGB(i, i, i));
    }
    EXPECT_NE(loaded.GetAt(0)->GetImage()->GetBits(), loaded.GetAt(1)->GetImage()->GetBits());
}

// Older layouts: each version reads only the fields it had.
TEST(DocumentBody, OlderNlqVersions)
{
    struct Case {
        int version;
        bool hasFlag, hasPaper, hasRotation, hasCsv;
    } cases[] = {
        {1, false, false, false, false},  {4, false, false, false, false}, {6, false, false, false, false},
        {8, false, true, false, false},   {9, false, true, true, false},   {11, true, true, true, false},
        {12, true, true, true, true},
    };
    for (const Case& c : cases) {
        Bytes b;
        b.i32(1).i32(0).sjis(QStringLiteral("x")).rect(1, 2, 21, 12);
        if (c.hasFlag)
            b.i32(1);
        else
            b.i32(0).i32(0);  // a picture part with no picture
        b.i32(40).i32(30);
        if (c.version >= 2)
            b.i32(1).i32(2);
        if (c.version >= 4)
            b.i32(1).i32(3).i32(4).i32(5).i32(6).i32(1).f32(0.5f).f32(2.0f);
        if (c.version >= 5)
            b.i32(2).i32(2).i32(0);
        if (c.version >= 8)
            b.i32(-1);
        if (c.version >= 10)
            b.u32(RGB(7, 8, 9));
        if (c.hasPaper)
            b.sjis(QStringLiteral("紙"));
        if (c.hasRotation)
            b.i32(0);
        if (c.hasCsv)
            b.i32(0).i32(0).i32(0).u16(0);
        CSheelArray loaded;
        const CDocumentHeader header{QStringLiteral("NOLU"), QStringLiteral("NLQ"), c.version};
        ASSERT_TRUE(LoadBody(loaded, b, header)) << c.version;
        const CSheel* s = loaded.GetAt(0);
        EXPECT_EQ(s->GetImageSize(), (Size{40, 30})) << c.version;
        EXPECT_EQ(s->GetRect(), (Rect{1, 2, 21, 12})) << c.version;
        EXPECT_EQ(s->GetFitMode(), c.version >= 2 ? 1 : 0) << c.version;
        EXPECT_EQ(s->GetScaleY(), c.version >= 4 ? 2.0f : 1.0f) << c.version;
        EXPECT_EQ(s->GetBackColor(), c.version >= 10 ? RGB(7, 8, 9) : 0xFFFFFFu) << c.version;
        EXPECT_EQ(loaded.GetPaperName(), c.hasPaper ? QStringLiteral("紙") : QString()) << c.version;
        EXPECT_EQ(loaded.GetRotationRecord(), c.hasRotation ? 0 : -1) << c.version;
    }
}

TEST(DocumentBody, OlderNolVersions)
{
    for (int version : {0, 1, 2, 3, 6, 7}) {
        Bytes b;
        b.i32(1).i32(0).sjis(QString()).rect(1, 1, 9, 9).i32(1);
        if (version >= 2)
            b.i32(0).i32(10).i32(10);
        if (version >= 3)
            b.i32(1).i32(0);
        if (version >= 4)
            b.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).f32(1).f32(1);
        if (version >= 5)
            b.i32(2).i32(2).i32(0);
        if (version >= 7)
            b.sjis(QStringLiteral("p7"));
        CSheelArray loaded;
        const CDocumentHeader header{QStringLiteral("NOLU"), QStringLiteral("NOL"), version};
        ASSERT_TRUE(LoadBody(loaded, b, header)) << version;
        EXPECT_EQ(loaded.GetAt(0)->GetRect(), (Rect{1, 1, 9, 9})) << version;
        EXPECT_EQ(loaded.GetAt(0)->GetImageSize(), version >= 2 ? (Size{10, 10}) : (Size{0, 0})) << version;
        EXPECT_EQ(loaded.GetAt(0)->GetFitMode(), version >= 3 ? 1 : 0) << version;
        EXPECT_EQ(loaded.GetPaperName(), version >= 7 ? QStringLiteral("p7") : QString()) << version;
    }
}

TEST(DocumentBody, OtherKindsReadAndWriteNothing)
{
    CSheelArray array;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    EXPECT_EQ(array.Store(ar, CDocumentHeader{QStringLiteral("NOLU"), QStringLiteral("KEM"), 11}), 0);
    ar.Close();
    EXPECT_TRUE(bytes.isEmpty());
}

QByteArray SmallNlqDocument()
{
    CSheelArray array;
    auto* s = new CSheel;
    s->SetImage(MakePicture(3, 2, RGB(1, 2, 3)));
    s->GetObjects()->Add(new TestBoxObject({0, 0, 1, 1}, 5));
    array.SetAt(0, s);
    auto* link = new CSheel;
    link->SetBlankBackground(3, 2, 0xFFFFFF);
    array.SetAt(1, link);
    array.MakeLinkCopy(0, 1);
    array.SetPaperName(QStringLiteral("p"));
    array.GetCsvData()->SetLabels({QStringLiteral("a")});
    return StoreBody(array, kNlq);
}

TEST(DocumentBodyTruncated, EveryPrefixFailsAndLeavesTheArray)
{
    const QByteArray whole = SmallNlqDocument();
    for (const CDocumentHeader& header : {kNlq, kNol}) {
        const QByteArray doc = header.kind == QLatin1String("NLQ") ? whole : [] {
            CSheelArray a;
            auto* s = new CSheel;
            s->SetBlankBackground(5, 5, 0);
            s->GetObjects()->Add(new TestBoxObject({0, 0, 1, 1}, 5));
            a.SetAt(0, s);
            return StoreBody(a, kNol);
        }();
        for (qsizetype n = 0; n < doc.size(); ++n) {
            CSheelArray array;
            auto* keep = new CSheel;
            keep->SetBackColor(RGB(42, 42, 42));
            array.SetAt(0, keep);
            array.SetPaperName(QStringLiteral("old"));
            EXPECT_FALSE(LoadBody(array, doc.left(n), header)) << n;
            ASSERT_EQ(array.GetSize(), 1);
            EXPECT_EQ(array.GetAt(0), keep);
            EXPECT_EQ(array.GetPaperName(), QStringLiteral("old"));
        }
        CSheelArray array;
        EXPECT_TRUE(LoadBody(array, doc, header));
    }
}

// The first picture record of an .nlq with one sticker: index, path, rectangle, flag 0.
Bytes PictureHead()
{
    Bytes b;
    b.i32(1).i32(0).sjis(QString()).rect(0, 0, 2, 2).i32(0);
    return b;
}

QByteArray InfoHeader(int width, int height, int bitCount, uint32_t size = 40, uint32_t compression = 0)
{
    Bytes b;
    b.u32(size).i32(width).i32(height).u16(1).u16(uint16_t(bitCount)).u32(compression).u32(0).i32(0).i32(0).u32(0).u32(0);
    return b;
}

TEST(DocumentBodyDamaged, PictureSizesAreCheckedBeforeAllocating)
{
    struct Case {
        const char* what;
        QByteArray body;
    };
    std::vector<Case> cases;
    {
        Bytes b = PictureHead();
        b.i32(40).i32(0x7FFFFFF0);  // far more pixels than the file holds
        b.bytes(InfoHeader(2, 2, 24));
        cases.push_back({"huge pixel size", b});
    }
    {
        Bytes b = PictureHead();
        b.i32(0x7FFFFFF0).i32(16);
        cases.push_back({"huge header size", b});
    }
    {
        Bytes b = PictureHead();
        b.i32(40).i32(16).bytes(InfoHeader(100, 100, 24)).bytes(QByteArray(16, '\0'));
        Tail(b);
        Trailer(b, QString(), -1);
        cases.push_back({"rows larger than the pixel block", b});
    }
    {
        Bytes b = PictureHead();
        b.i32(40).i32(16).bytes(InfoHeader(2, 2, 8)).bytes(QByteArray(16, '\0'));
        Tail(b);
        Trailer(b, QString(), -1);
        cases.push_back({"colour table missing", b});
    }
    {
        Bytes b = PictureHead();
        b.i32(40).i32(16).bytes(InfoHeader(2, 2, 24, 40, 1)).bytes(QByteArray(16, '\0'));
        Tail(b);
        Trailer(b, QString(), -1);
        cases.push_back({"compressed", b});
    }
    {
        Bytes b = PictureHead();
        b.i32(40).i32(16).bytes(InfoHeader(2, -2, 24)).bytes(QByteArray(16, '\0'));
        Tail(b);
        Trailer(b, QString(), -1);
        cases.push_back({"negative height", b});
    }
    {
        Bytes b;
        b.i32(0x40000000);
        cases.push_back({"sticker count", b});
    }
    for (const Case& c : cases) {
        CSheelArray array;
        EXPECT_FALSE(LoadBody(array, c.body, kNlq)) << c.what;
        EXPECT_EQ(array.GetSize(), 0) << c.what;
    }
    // The same record with a sound header reads.
    Bytes good = PictureHead();
    good.i32(40).i32(16).bytes(InfoHeader(2, 2, 24)).bytes(QByteArray(16, '\x7f'));
    Tail(good);
    Trailer(good, QString(), -1);
    CSheelArray array;
    EXPECT_TRUE(LoadBody(array, good, kNlq));
    EXPECT_EQ(array.GetAt(0)->GetImageSize(), (Size{2, 2}));
}

TEST(DocumentBodyDamaged, BadLinksAreRefused)
{
    struct Case {
        const char* what;
        std::vector<int> links;
    } cases[] = {
        {"itself", {-1, 1}},
        {"past the array", {-1, 2}},
        {"a linked sticker", {2, 0, -1}},
        {"negative but not none", {-1, -7}},
    };
    for (const Case& c : cases) {
        Bytes b;
        b.i32(int32_t(c.links.size()));
        for (size_t i = 0; i < c.links.size(); ++i) {
            b.i32(int32_t(i)).sjis(QString()).rect(0, 0, 2, 2).i32(1).i32(2).i32(2);
            Tail(b, c.links[i]);
        }
        Trailer(b, QString(), -1);
        CSheelArray array;
        const bool loaded = LoadBody(array, b, kNlq);
        if (std::string(c.what) == "negative but not none") {
            // Any negative source means "no link".
            EXPECT_TRUE(loaded);
            continue;
        }
        EXPECT_FALSE(loaded) << c.what;
    }
}

TEST(DocumentFile, TellsDocumentsFromOtherFiles)
{
    struct Case {
        const char* what;
        QByteArray head;
        bool document;
    } cases[] = {
        {"nlq tag", Bytes().sjis(QStringLiteral("NOLU_NLQ_13")).i32(0), true},
        {"nol tag", Bytes().sjis(QStringLiteral("NOLU_NOL_9")).i32(0), true},
        {"five bytes", QByteArray("NOLU_"), false},
        {"jpeg", QByteArray::fromHex("ffd8ffe000104a464946"), false},
        {"paper file", Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(0), false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentFile::StartsLikeDocument(c.head), c.document) << c.what;
}

TEST(DocumentFile, TagForPathIgnoresCase)
{
    EXPECT_EQ(DocumentFile::TagForPath(QStringLiteral("/a/b.NOL")), QStringLiteral("NOLU_NOL_13"));
    EXPECT_EQ(DocumentFile::TagForPath(QStringLiteral("b.Nlq")), QStringLiteral("NOLU_NLQ_13"));
    EXPECT_EQ(DocumentFile::TagForPath(QStringLiteral("b.kem")), QString());
}

} // namespace

namespace {

// Three stickers: the first given, a link copy of it, and a plain
// background holding the object given (if any); a CSV binding.
QByteArray ThreeStickerDocument(CSheel* first, CNolObject* onThePlainOne)
{
    CSheelArray array;
    array.SetAt(0, first);
    array.SetAt(1, new CSheel);
    array.MakeLinkCopy(0, 1);
    auto* plain = new CSheel;
    plain->SetBlankBackground(60, 40, RGB(250, 250, 200));
    plain->SetRect({1, 1, 59, 39});
    if (onThePlainOne)
        plain->GetObjects()->Add(onThePlainOne);
    array.SetAt(2, plain);
    array.SetPaperName(QStringLiteral("テスト用紙"));
    array.GetCsvData()->SetLabels({QStringLiteral("名前")});
    return StoreBody(array, kNlq);
}

// A document whose first sticker holds every object kind, on a small
// picture, so that damage lands in the records more often.
QByteArray EveryKindDocument()
{
    CSheel* first = DrawAfterLoad::StickerWithEveryKind(0);
    first->SetImage(MakePicture(40, 40, RGB(200, 220, 240)));
    return ThreeStickerDocument(first, EveryKind::Text({2, 2, 50, 30}, 0).release());
}

// Random damage anywhere in a document: every load ends, loaded or refused,
// and what was loaded draws as the views draw it.
TEST(DocumentBodyFuzz, RandomlyDamagedDocumentsNeverCrash)
{
    ScriptedAnswerer answers;  // a damaged section may say it is of a newer version
    const QByteArray whole = EveryKindDocument();
    QRandomGenerator random(12345);
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        CSheelArray array;
        if (!LoadBody(array, Mutation::Damage(whole, random), kNlq))
            continue;
        ++loaded;
        EXPECT_TRUE(array.LinksAreSound());
        DrawAfterLoad::DrawStickers(array);
    }
    EXPECT_GT(loaded, 20);
}

// Hard values (the ends of the int range, huge sizes) written over every
// field of a document in turn: the sticker records with their placements,
// print values, sizes and links, and the CSV section. (The object records
// get the same in their own tests; here a sticker holds one small object.)
TEST(DocumentBodyFuzz, HardValuesInEveryFieldDrawSafely)
{
    ScriptedAnswerer answers;
    auto* picture = new CSheel;
    picture->SetImage(MakePicture(2, 2, RGB(200, 220, 240)));
    picture->SetRect({0, 0, 2, 2});
    auto* line = new CNolLine;
    line->m_rcPosition = {0, 0, 2, 2};
    picture->GetObjects()->Add(line);
    const QByteArray whole = ThreeStickerDocument(picture, nullptr);
    const int32_t values[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -70000,
                              1 << 30};
    for (qsizetype at = 0; at + 4 <= whole.size(); ++at) {
        for (const int32_t v : values) {
            QByteArray damaged = whole;
            Mutation::Overwrite(damaged, at, &v, sizeof v);
            CSheelArray loaded;
            if (LoadBody(loaded, damaged, kNlq))
                DrawAfterLoad::DrawStickers(loaded);
        }
    }
}

} // namespace
