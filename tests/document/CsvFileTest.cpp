#include "document/CsvFile.h"
#include "document/CsvMergeData.h"

#include "platform/Archive.h"
#include "platform/Codepage932.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Bytes.h"
#include "support/HostileFiles.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray Store(CCsvMergeData& data)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        data.Serialize(ar);
        ar.Close();
    }
    return buffer.data();
}

void Load(CCsvMergeData& data, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    data.Serialize(ar);
}

struct FileCase {
    const char* name;
    QByteArray bytes;
    QList<QStringList> rows;
};

TEST(CsvFileTest, LoadsCodePagesAndLineEnds)
{
    const QByteArray sjisName = Codepage932::FromUnicode(QStringLiteral("名前,ｶﾅ"));
    const FileCase cases[] = {
        {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"lf without final end", "a,b\nc", {{"a", "b"}, {"c"}}},
        {"empty middle line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"shift-jis", sjisName + "\r\n", {{"名前", "ｶﾅ"}}},
        {"utf-8", QStringLiteral("名前,ｶﾅ\n").toUtf8(), {{"名前", "ｶﾅ"}}},
        {"utf-8 with bom", QByteArray("\xEF\xBB\xBF") + QStringLiteral("名前,x\r\n").toUtf8(), {{"名前", "x"}}},
        {"empty file", "", {}},
    };
    TempProgramFolder folder;
    for (const FileCase& c : cases) {
        folder.WriteFile("t.csv", c.bytes);
        CCsvFile table;
        ASSERT_TRUE(table.Load(folder.File("t.csv"))) << c.name;
        ASSERT_EQ(table.GetLineCount(), c.rows.size()) << c.name;
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(table.GetLine(r)->Fields(), c.rows[r]) << c.name << " row " << r;
        EXPECT_EQ(table.GetPath(), folder.File("t.csv"));
    }
}

TEST(CsvFileTest, LoadMissingFileFailsUnlessCreated)
{
    TempProgramFolder folder;
    CCsvFile table;
    EXPECT_FALSE(table.Load(folder.File("none.csv")));
    EXPECT_TRUE(table.Load(folder.File("new.csv"), true));
    EXPECT_EQ(table.GetLineCount(), 0);
}

TEST(CsvFileTest, FieldAccessOutsideTheTable)
{
    CCsvFile table;
    table.AddLine("a,b,c");
    table.AddLine("d");
    EXPECT_EQ(table.GetField(0, 2), QStringLiteral("c"));
    EXPECT_EQ(table.GetField(1, 1), QString());
    EXPECT_EQ(table.GetField(2, 0), QString());
    EXPECT_EQ(table.GetField(-1, 0), QString());
    EXPECT_EQ(table.GetFieldCount(1), 1);
    EXPECT_EQ(table.GetFieldCount(2), -1);
    EXPECT_EQ(table.GetMaxFieldCount(), 3);
    EXPECT_EQ(CCsvFile().GetMaxFieldCount(), 0);
}

TEST(CsvFileTest, CopyFromIsIndependent)
{
    CCsvFile source;
    source.AddLine("\"a\"\"b\",c");
    CCsvFile copy;
    copy.AddLine("old");
    copy.CopyFrom(source);
    source.DeleteAll();
    ASSERT_EQ(copy.GetLineCount(), 1);
    EXPECT_EQ(copy.GetField(0, 0), QStringLiteral("\"a\"b\""));
}

TEST(CsvMergeDataTest, SectionBytes)
{
    CCsvMergeData data;
    data.AddLine("a,b");
    data.AddLine("名,\"x,y\"");
    data.SetFirstDataRow(1);
    data.SetLabels({"L1", "ラベル"});
    const QByteArray expected = Bytes()
                                    .i32(0)
                                    .i32(2)
                                    .bytes("a,b\n")
                                    .bytes(Codepage932::FromUnicode("名,\"x,y\"\n"))
                                    .i32(1)
                                    .u16(2)
                                    .sjis("L1")
                                    .sjis("ラベル");
    EXPECT_EQ(Store(data), expected);
}

TEST(CsvMergeDataTest, RoundTripKeepsFieldsAndPath)
{
    ScriptedAnswerer answers;
    CCsvMergeData data;
    data.AddLine("\"say \"\"hi\"\"\",\"a//b\"");
    data.AddLine("");
    data.SetFirstDataRow(7);
    data.SetLabels({"x"});
    CCsvMergeData loaded;
    loaded.SetPath("/kept.csv");
    loaded.AddLine("old line");
    Load(loaded, Store(data));
    ASSERT_EQ(loaded.GetLineCount(), 2);
    EXPECT_EQ(loaded.GetLine(0)->Fields(), data.GetLine(0)->Fields());
    EXPECT_EQ(loaded.GetLine(1)->Fields(), QStringList{""});
    EXPECT_EQ(loaded.GetFirstDataRow(), 7);
    EXPECT_EQ(loaded.GetLabels(), QStringList{"x"});
    EXPECT_EQ(loaded.GetPath(), QStringLiteral("/kept.csv"));
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(CsvMergeDataTest, ReadsCrLfLines)
{
    CCsvMergeData loaded;
    Load(loaded, Bytes().i32(5).i32(1).bytes("p,q\r\n").i32(0).u16(0));
    ASSERT_EQ(loaded.GetLineCount(), 1);
    EXPECT_EQ(loaded.GetLine(0)->Fields(), (QStringList{"p", "q"}));
}

TEST(CsvMergeDataDamaged, TruncatedOrHugeCountsLeaveTheBindingAlone)
{
    const QByteArray good = Bytes().i32(0).i32(1).bytes("a\n").i32(0).u16(1).sjis("L");
    const QByteArray damaged[] = {
        Bytes().i32(0).i32(1000000).bytes("a\n"),
        Bytes().i32(0).i32(-1),
        Bytes().i32(0).i32(1).bytes("a\n").i32(0).u16(0xFFFF).u32(0x7FFFFFFF),
        good.left(good.size() - 1),
        good.left(6),
        Bytes().i32(0),
    };
    for (const QByteArray& bytes : damaged) {
        CCsvMergeData data;
        data.AddLine("keep");
        data.SetLabels({"K"});
        data.SetFirstDataRow(3);
        EXPECT_THROW(Load(data, bytes), CArchiveException);
        EXPECT_EQ(data.GetLineCount(), 1);
        EXPECT_EQ(data.GetField(0, 0), QStringLiteral("keep"));
        EXPECT_EQ(data.GetLabels(), QStringList{"K"});
        EXPECT_EQ(data.GetFirstDataRow(), 3);
    }
}

}  // namespace

// A device or a pipe chosen as a CSV file is no table: it is neither read
// nor replaced by an empty file, and a file past the limit is not read.
TEST(CsvFileDamaged, DevicesPipesAndHugeFilesAreNoTables)
{
    TempProgramFolder folder;
    const TestFifo fifo(folder.File(QStringLiteral("pipe.csv")), "a,b\r\n");
    ASSERT_TRUE(fifo.Made());
    const QString device = folder.File(QStringLiteral("device.csv"));
    ASSERT_TRUE(LinkToEndlessDevice(device));
    const QString huge = folder.File(QStringLiteral("huge.csv"));
    ASSERT_TRUE(WriteHugeFile(huge, "a,b\r\n", CCsvFile::kMaxFileBytes + 1));
    for (const QString& path : {fifo.Path(), device, huge}) {
        for (const bool create : {false, true}) {
            CCsvFile table;
            EXPECT_FALSE(table.Load(path, create)) << path.toStdString();
            EXPECT_EQ(table.GetLineCount(), 0);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(fifo.Path()) && !QFileInfo(fifo.Path()).isFile()) << "the pipe stays a pipe";
    // A missing file is still created when asked for.
    CCsvFile created;
    EXPECT_TRUE(created.Load(folder.File(QStringLiteral("new.csv")), true));
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("new.csv"))).isFile());
}
