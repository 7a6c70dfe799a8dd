#include "PaperFixtures.h"

#include "paper/PaperSet.h"
#include "platform/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Loads a set record of the version from the bytes; the whole buffer must be consumed.
void loadSet(CPaperSet& set, const QByteArray& bytes, int version)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    set.Serialize(ar, version);
    EXPECT_EQ(ar.BytesLeft(), 0);
}

QByteArray storeSet(const CPaperSet& set)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        set.Store(ar);
        ar.Close();
    }
    return buffer.data();
}

void expectBlock(const CPaperInfo& b, const BlockFixture& f, int version)
{
    EXPECT_EQ(b.m_fTop, f.top);
    EXPECT_EQ(b.m_fLeft, f.left);
    EXPECT_EQ(b.m_fGapV, f.gapV);
    EXPECT_EQ(b.m_fGapH, f.gapH);
    EXPECT_EQ(b.m_nCols, f.cols);
    EXPECT_EQ(b.m_nRows, f.rows);
    EXPECT_EQ(b.m_fWidth, f.width);
    EXPECT_EQ(b.m_fHeight, f.height);
    EXPECT_EQ(b.m_fSheetWidth, f.sheetWidth);
    EXPECT_EQ(b.m_fSheetHeight, f.sheetHeight);
    EXPECT_EQ(b.m_strName, f.name);
    bool margins = version >= 3;
    EXPECT_EQ(b.m_fCutBottom, margins ? f.cutBottom : 0);
    EXPECT_EQ(b.m_fCutTop, margins ? f.cutTop : 0);
    bool lines = version >= 6;
    EXPECT_EQ(b.m_fLineCount, lines ? f.lineCount : 0);
    EXPECT_EQ(b.m_fLineSpacing, lines ? f.lineSpacing : 0);
    EXPECT_EQ(b.m_strShape, version >= 7 ? f.shape : QStringLiteral("四角形"));
    EXPECT_EQ(b.m_nRotation, version >= 8 ? f.rotation : 0);
    EXPECT_EQ(b.m_dHole, version >= 10 ? f.hole : 0);
    EXPECT_EQ(b.m_strReserved, version >= 10 ? f.reserved : QString());
}

TEST(PaperFileFormat, Version11RoundTripIsByteForByte)
{
    std::vector<PaperFixture> papers = samplePapers();
    QByteArray fixture = setRecord(papers, 11);
    CPaperSet set;
    loadSet(set, fixture, 11);
    ASSERT_EQ(set.GetCount(), 2);
    const CPolyPaper* p = set.GetAt(0);
    EXPECT_EQ(p->GetName(), papers[0].name);
    EXPECT_EQ(p->m_strCategory, papers[0].category);
    EXPECT_EQ(p->m_strMaker, papers[0].maker);
    EXPECT_EQ(p->m_strUse, papers[0].use);
    EXPECT_EQ(p->m_nOffered, 1);
    ASSERT_EQ(p->GetBlockCount(), 2);
    expectBlock(*p->GetBlock(0), papers[0].blocks[0], 11);
    expectBlock(*p->GetBlock(1), papers[0].blocks[1], 11);
    EXPECT_EQ(p->GetStickerCount(), 11);
    EXPECT_EQ(p->m_fSheetWidth, 100);  // the last block's sheet
    // An empty category path is filled from maker and use on reading.
    EXPECT_EQ(set.GetAt(1)->m_strCategory, QStringLiteral("@@@その他@@@CD"));

    papers[1].category = QStringLiteral("@@@その他@@@CD");
    EXPECT_EQ(storeSet(set), setRecord(papers, 11).data());
}

TEST(PaperFileFormat, PaperRecordFieldsByVersion)
{
    struct Case {
        int version;
        QString category;  // after reading
        QString maker;
        QString use;
        int32_t offered;
    };
    PaperFixture stored = samplePapers()[0];
    Case cases[] = {
        {4, QString(), QStringLiteral("その他"), QStringLiteral("その他"), 0},
        {5, stored.category, QStringLiteral("その他"), QStringLiteral("その他"), 0},
        {7, stored.category, QStringLiteral("その他"), QStringLiteral("その他"), 0},
        {9, stored.category, QStringLiteral("その他"), QStringLiteral("その他"), 0},
        {10, stored.category, stored.maker, stored.use, 0},
        {11, stored.category, stored.maker, stored.use, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CPaperSet set;
        loadSet(set, setRecord({stored}, c.version), c.version);
        ASSERT_EQ(set.GetCount(), 1);
        const CPolyPaper* p = set.GetAt(0);
        EXPECT_EQ(p->GetName(), stored.name);
        EXPECT_EQ(p->m_strCategory, c.category);
        EXPECT_EQ(p->m_strMaker, c.maker);
        EXPECT_EQ(p->m_strUse, c.use);
        EXPECT_EQ(p->m_nOffered, c.offered);
        ASSERT_EQ(p->GetBlockCount(), 2);
        expectBlock(*p->GetBlock(0), stored.blocks[0], c.version);
    }
}

TEST(PaperFileFormat, CategoryRepairFromVersion10)
{
    const QString other = QStringLiteral("その他");
    struct Case {
        QString path, maker, use;
        QString wantPath, wantMaker, wantUse;
    } cases[] = {
        {"@@@A@@@B", "", "", "@@@A@@@B", "A", "B"},
        {"@@@B", "", "", "@@@B", other, "B"},
        {"", "A", "B", "@@@A@@@B", "A", "B"},
        {"@@@A@@@B", "A", "", "@@@A@@@B", "A", "B"},
        {"@@@A@@@B@@@C", "", "", "@@@A@@@B@@@C", other, other},
        {"plain", "", "", "plain", other, other},
        // An empty field names nothing: it never becomes the maker "@@@".
        {"", "", "B", "@@@@@@B", other, "B"},
        {"@@@A@@@B", "M", "U", "@@@A@@@B", "M", "U"},
    };
    for (int version : {10, 11}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path.toStdString() + " / " + c.maker.toStdString() + " / " + c.use.toStdString());
            PaperFixture p;
            p.name = QStringLiteral("P");
            p.category = c.path;
            p.maker = c.maker;
            p.use = c.use;
            CPaperSet set;
            loadSet(set, setRecord({p}, version), version);
            ASSERT_EQ(set.GetCount(), 1);
            EXPECT_EQ(set.GetAt(0)->m_strCategory, c.wantPath);
            EXPECT_EQ(set.GetAt(0)->m_strMaker, c.wantMaker);
            EXPECT_EQ(set.GetAt(0)->m_strUse, c.wantUse);
        }
    }
}

TEST(PaperFileFormat, Version1EntriesAreBlocks)
{
    BlockFixture a, b;
    a.name = QStringLiteral("ブロックA");
    a.cols = 2;
    a.rows = 3;
    b.name = QStringLiteral("ブロックB");
    b.sheetWidth = 182;
    Bytes bytes;
    bytes.i32(2);
    tenValues(bytes, a).sjis(a.name);
    tenValues(bytes, b).sjis(b.name);
    CPaperSet set;
    loadSet(set, bytes, 1);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetAt(0)->GetName(), a.name);
    EXPECT_EQ(set.GetAt(0)->GetBlockCount(), 1);
    EXPECT_EQ(set.GetAt(0)->GetStickerCount(), 6);
    EXPECT_EQ(set.GetAt(1)->GetName(), b.name);
    EXPECT_EQ(set.GetAt(1)->m_fSheetWidth, 182);
    expectBlock(*set.GetAt(1)->GetBlock(0), b, 1);
}

TEST(PaperFileFormat, Version2ObjectRecords)
{
    BlockFixture a, b;
    a.name = QStringLiteral("A");
    a.cutLeft = 9;  // not stored in this form: must come back 0
    b.name = QStringLiteral("B");
    b.rows = 7;
    Bytes bytes;
    bytes.i32(2);
    bytes.u16(0xFFFF).u16(0).u16(10).bytes("CPaperInfo");
    tenValues(bytes, a).sjis(a.name);
    bytes.u16(0x8001);  // the class entered first in the load map
    tenValues(bytes, b).sjis(b.name);
    CPaperSet set;
    loadSet(set, bytes, 2);
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetAt(0)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(set.GetAt(0)->GetBlock(0)->m_fCutLeft, 0);
    EXPECT_EQ(set.GetAt(1)->GetStickerCount(), 28);
}

TEST(PaperFileFormat, Version3BlockRecordsAndVersion0)
{
    BlockFixture a;
    a.name = QStringLiteral("three");
    a.cutTop = 2.5f;
    Bytes bytes;
    bytes.i32(1);
    blockRecord(bytes, a, 3);
    CPaperSet set;
    loadSet(set, bytes, 3);
    ASSERT_EQ(set.GetCount(), 1);
    expectBlock(*set.GetAt(0)->GetBlock(0), a, 3);

    CPaperSet empty;
    loadSet(empty, Bytes().i32(5), 0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(PaperFileFormat, BlockFieldsByVersion)
{
    BlockFixture f = samplePapers()[0].blocks[0];
    for (int version : {5, 7, 9, 10, 11}) {
        SCOPED_TRACE(version);
        PaperFixture p{QStringLiteral("P"), QString(), QStringLiteral("U"), QStringLiteral("M"), 0, {f}};
        CPaperSet set;
        loadSet(set, setRecord({p}, version), version);
        ASSERT_EQ(set.GetCount(), 1);
        expectBlock(*set.GetAt(0)->GetBlock(0), f, version);
    }
}

TEST(PaperFileFormat, UnnamedPaperTakesItsFirstBlocksName)
{
    PaperFixture p = samplePapers()[0];
    p.name.clear();
    CPaperSet set;
    loadSet(set, setRecord({p}, 11), 11);
    EXPECT_EQ(set.GetAt(0)->GetName(), QStringLiteral("名刺ブロック"));
}

}  // namespace

namespace {

TEST(PaperFileFormat, EveryStringLengthForm)
{
    const QString longAscii = QString(300, u'a');
    const QString longJapanese = QString(200, u'紙');  // 400 bytes in code page 932
    const QString kana = QStringLiteral("ラベル");
    PaperFixture p;
    p.name = longAscii;
    p.category = longJapanese;
    p.use = QString(254, u'u');  // the longest short form
    p.maker = QString(255, u'm');  // the shortest word form
    CPaperSet set;
    loadSet(set, setRecord({p}, 11), 11);
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetAt(0)->GetName(), longAscii);
    EXPECT_EQ(set.GetAt(0)->m_strCategory, longJapanese);
    EXPECT_EQ(set.GetAt(0)->m_strUse, p.use);
    EXPECT_EQ(set.GetAt(0)->m_strMaker, p.maker);
    EXPECT_EQ(storeSet(set), setRecord({p}, 11).data());

    // A name stored as 16-bit characters (0xFF, 0xFFFE, then the length in characters).
    Bytes wide;
    wide.i32(1).i32(0).u8(0xFF).u16(0xFFFE).u8(uint8_t(kana.size()));
    for (QChar c : kana)
        wide.u16(c.unicode());
    wide.sjis(QString()).sjis(QStringLiteral("U")).sjis(QStringLiteral("M")).i32(0);
    CPaperSet fromWide;
    loadSet(fromWide, wide, 11);
    ASSERT_EQ(fromWide.GetCount(), 1);
    EXPECT_EQ(fromWide.GetAt(0)->GetName(), kana);

    Bytes huge;
    huge.i32(1).i32(0).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0);
    CPaperSet refused;
    QBuffer buffer;
    buffer.setData(huge);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    EXPECT_THROW(refused.Serialize(ar, 11), CArchiveException);
}

}  // namespace
