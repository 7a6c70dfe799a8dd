/*
 * Exercises loading, saving, clipboard exchange, import and export of paper sets and single papers
 * against byte images built in memory. The usual path writes an image into a temporary program
 * folder, runs a loader on it, and compares the returned status, the resulting objects or the
 * bytes written back. Several tests of failing loads first put a recognisable paper into the set
 * and check afterwards that it is still there. Where message boxes are expected, a
 * ScriptedAnswerer is created before the call, supplies the replies and records the texts. Later
 * tests cut, overwrite or inflate the images and pass paths that are not plain files.
 */
#include "PaperFixtures.h"

#include "paper/PaperFiles.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "support/HostileFiles.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Unlike a set file, an archive has no paper count: the single paper record follows the tag
// directly.
Bytes kwaFile(const PaperFixture& p, int version = 11)
{
    Bytes b;
    b.sjis(QStringLiteral("NOLU_KWA_%1").arg(version));
    paperRecord(b, p, version);
    return b;
}

// A set whose papers the tests can recognise after a failed load.
void fillKnown(CPaperSet& set)
{
    // The paper gets its name through AddBlock, and expectKnown reads that name back to tell an
    // untouched set from a replaced one.
    auto p = std::make_unique<CPolyPaper>();
    p->AddBlock(std::make_unique<CPaperInfo>(), QStringLiteral("known"), false);
    set.Add(std::move(p));
}

void expectKnown(const CPaperSet& set)
{
    // ASSERT leaves just this helper, not the calling test, but that is enough to keep GetAt(0)
    // from running on an empty set.
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetAt(0)->GetName(), QStringLiteral("known"));
}

class PaperFile : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so no file written by one test
    // is visible to the next.
    TempProgramFolder folder;
};

TEST_F(PaperFile, SaveWritesTagAndVersion11Record)
{
    folder.WriteFile(QStringLiteral("in.kem"), kemFile(samplePapers()));
    CPaperSet set;
    ASSERT_EQ(set.LoadFile(folder.File(QStringLiteral("in.kem"))), PaperFileStatus::ok);
    ASSERT_TRUE(set.SaveFile(folder.File(QStringLiteral("out.kem"))));
    std::vector<PaperFixture> expected = samplePapers();
    // The second sample paper is written with an empty category, so the output differs from the
    // input here. The expected text joins that paper's maker その他 and use CD, each behind @@@. The
    // first paper already has a category and must come back unchanged.
    expected[1].category = QStringLiteral("@@@その他@@@CD");
    EXPECT_EQ(folder.ReadFile(QStringLiteral("out.kem")), kemFile(expected).data());
}

TEST_F(PaperFile, OlderVersionsLoadFromFiles)
{
    // The list straddles the steps at which the stored layout grows: 5 adds the category, 7 has
    // the line values and the shape, 9 the rotation, 10 the hole, use and maker, and 11 the
    // offered value.
    for (int version : {4, 5, 7, 9, 10, 11}) {
        folder.WriteFile(QStringLiteral("v.kem"), kemFile(samplePapers(), version));
        CPaperSet set;
        EXPECT_EQ(set.LoadFile(folder.File(QStringLiteral("v.kem"))), PaperFileStatus::ok) << version;
        EXPECT_EQ(set.GetCount(), 2) << version;
    }
}

TEST_F(PaperFile, ForeignFilesNeverReplaceTheSet)
{
    // The status depends on whether a tag can be read at all. A complete string with the wrong
    // text or version gives notPaperFile. In "hello, world\n" the first byte, 'h' = 104, is taken
    // as a string length with just 12 bytes behind it, so the result is damaged, as it is for an
    // empty file.
    struct Case {
        const char* what;
        QByteArray bytes;
        PaperFileStatus status;
    } cases[] = {
        {"a document", Bytes().sjis(QStringLiteral("NOLU_NOL_13")).i32(0).data(), PaperFileStatus::notPaperFile},
        {"a paper archive", kwaFile(samplePapers()[0]).data(), PaperFileStatus::notPaperFile},
        {"another product", Bytes().sjis(QStringLiteral("XYZ_KEM_11")).i32(0).data(), PaperFileStatus::notPaperFile},
        {"a newer version", kemFile(samplePapers(), 12).data(), PaperFileStatus::notPaperFile},
        {"an empty file", QByteArray(), PaperFileStatus::damaged},
        {"text", QByteArray("hello, world\n"), PaperFileStatus::damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.WriteFile(QStringLiteral("x.kem"), c.bytes);
        // A new set for each case, so that one wrongly accepted file cannot affect the cases after
        // it.
        CPaperSet set;
        fillKnown(set);
        EXPECT_EQ(set.LoadFile(folder.File(QStringLiteral("x.kem"))), c.status);
        expectKnown(set);
    }
    CPaperSet set;
    fillKnown(set);
    EXPECT_EQ(set.LoadFile(folder.File(QStringLiteral("missing.kem"))), PaperFileStatus::cannotOpen);
    // An empty path must end like a missing file and leave the same set intact, hence the single
    // check after both calls.
    EXPECT_EQ(set.LoadFile(QString()), PaperFileStatus::cannotOpen);
    expectKnown(set);
}

TEST_F(PaperFile, SaveThatCannotBeWrittenFails)
{
    CPaperSet set;
    fillKnown(set);
    EXPECT_FALSE(set.SaveFile(folder.File(QStringLiteral("no/such/folder/x.kem"))));
    // The target name is now taken by a directory, which cannot be replaced by a file.
    QDir(folder.Path()).mkdir(QStringLiteral("folder.kem"));
    EXPECT_FALSE(set.SaveFile(folder.File(QStringLiteral("folder.kem"))));
    // A name so long that no temporary file can stand beside it: the old file stays.
    QString longName = QString(246, u'n') + QStringLiteral(".kem");
    folder.WriteFile(longName, "old");
    EXPECT_FALSE(set.SaveFile(folder.File(longName)));
    EXPECT_EQ(folder.ReadFile(longName), QByteArray("old"));
}

TEST_F(PaperFile, PaperClipboardRoundTrip)
{
    CPaperSet set;
    folder.WriteFile(QStringLiteral("in.kem"), kemFile(samplePapers()));
    ASSERT_EQ(set.LoadFile(folder.File(QStringLiteral("in.kem"))), PaperFileStatus::ok);
    ASSERT_TRUE(set.CopyToClipFile());
    // The clipboard is a file in the program folder, so the temporary folder also keeps this test
    // away from real clipboard data.
    EXPECT_EQ(CPaperSet::ClipFilePath(), folder.File(QStringLiteral("paperclip.tmp")));
    // No tag: the bare set record.
    EXPECT_EQ(folder.ReadFile(QStringLiteral("paperclip.tmp")).left(4), Bytes().i32(2).data());

    CPaperSet pasted;
    // Pasting replaces the content: the count below is 2, not 3, so "known" must be gone.
    fillKnown(pasted);
    ASSERT_TRUE(pasted.PasteFromClipFile());
    ASSERT_EQ(pasted.GetCount(), 2);
    EXPECT_EQ(pasted.GetAt(0)->GetName(), set.GetAt(0)->GetName());

    // With the clipboard file gone the paste has to report failure and keep the two papers already
    // there.
    QFile::remove(CPaperSet::ClipFilePath());
    EXPECT_FALSE(pasted.PasteFromClipFile());
    EXPECT_EQ(pasted.GetCount(), 2);
}

TEST_F(PaperFile, BlockClipboardAppendsAndWidens)
{
    CPolyPaper copied;
    // The pasted block is wider but lower than the target's sheet, so width and height must be
    // settled separately.
    auto wide = std::make_unique<CPaperInfo>();
    wide->m_fSheetWidth = 300;
    wide->m_fSheetHeight = 50;
    wide->m_nCols = 2;
    wide->m_nRows = 1;
    copied.AddBlock(std::move(wide), QStringLiteral("clip"), false);
    ASSERT_TRUE(copied.CopyToClipFile());
    EXPECT_EQ(CPolyPaper::ClipFilePath(), folder.File(QStringLiteral("sheelclip.tmp")));

    CPolyPaper target;
    target.AddBlock(std::make_unique<CPaperInfo>(), QStringLiteral("target"), false);  // 148 x 100, 16 stickers
    // Kept to prove that pasting appends: the existing block must remain the same object, because
    // callers may hold pointers to it.
    const CPaperInfo* first = target.GetBlock(0);
    ASSERT_TRUE(target.PasteFromClipFile());
    ASSERT_EQ(target.GetBlockCount(), 2);
    EXPECT_EQ(target.GetBlock(0), first);
    EXPECT_EQ(target.GetBlock(1)->m_fSheetWidth, 300);
    // 4 x 4 stickers of the default block plus 2 x 1 of the pasted one.
    EXPECT_EQ(target.GetStickerCount(), 18);
    // The sheet takes the larger value in each direction: max(148, 300) = 300 and max(100, 50) =
    // 100.
    EXPECT_EQ(target.m_fSheetWidth, 300);
    EXPECT_EQ(target.m_fSheetHeight, 100);
    EXPECT_EQ(target.GetName(), QStringLiteral("target"));

    // A little-endian 1 with nothing behind it. The length 4 is passed explicitly because the zero
    // bytes would otherwise end the text after one byte.
    folder.WriteFile(QStringLiteral("sheelclip.tmp"), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_FALSE(target.PasteFromClipFile());
    EXPECT_EQ(target.GetBlockCount(), 2);
}

TEST_F(PaperFile, PaperArchiveExportAndImport)
{
    ScriptedAnswerer answers;
    PaperFixture stored = samplePapers()[0];
    folder.WriteFile(QStringLiteral("in.kwa"), kwaFile(stored));
    auto paper = ImportPaperArchive(folder.File(QStringLiteral("in.kwa")));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->GetName(), stored.name);
    EXPECT_EQ(paper->GetBlockCount(), 2);

    // The first sample already has a category, so the export must reproduce the imported bytes
    // exactly, with no text filled in.
    ASSERT_TRUE(ExportPaperArchive(*paper, folder.File(QStringLiteral("OUT.KWA"))));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("OUT.KWA")), kwaFile(stored).data());
    EXPECT_TRUE(answers.messages.isEmpty());

    // The extension is compared without regard to case and must be the last one: "kwa" has no dot
    // and "a.kwa.bak" ends in something else.
    for (const char* name : {"a.kwa", "b.KWA", "c.Kwa", "/x/y.kwa"})
        EXPECT_TRUE(IsPaperArchivePath(QString::fromUtf8(name))) << name;
    for (const char* name : {"a.kem", "kwa", "a.kwa.bak", "a.kw"})
        EXPECT_FALSE(IsPaperArchivePath(QString::fromUtf8(name))) << name;
}

TEST_F(PaperFile, PaperArchiveFailures)
{
    ScriptedAnswerer answers;
    // One reply for each of the three failures that show a message: the missing file, the cut file
    // and the export.
    answers.messageAnswers << IDOK << IDOK << IDOK;
    // Another kind of archive is ignored without a word.
    folder.WriteFile(QStringLiteral("kem.kwa"), kemFile(samplePapers()));
    EXPECT_FALSE(ImportPaperArchive(folder.File(QStringLiteral("kem.kwa"))));
    EXPECT_TRUE(answers.messages.isEmpty());

    EXPECT_FALSE(ImportPaperArchive(folder.File(QStringLiteral("missing.kwa"))));
    QByteArray whole = kwaFile(samplePapers()[0]);
    // The last block ends with an eight-byte hole value and an empty string, stored as one length
    // byte. Cutting three bytes therefore removes that length byte and the end of the hole value,
    // so the loss shows just at the very end of reading.
    folder.WriteFile(QStringLiteral("cut.kwa"), whole.left(whole.size() - 3));
    EXPECT_FALSE(ImportPaperArchive(folder.File(QStringLiteral("cut.kwa"))));
    EXPECT_EQ(answers.MessageTexts(), QStringList(2, QStringLiteral("用紙ファイルのオープンに失敗しました。")));

    CPolyPaper paper;
    // Exporting into a folder that does not exist fails and adds the third message, which is told
    // apart from the import errors by its own text.
    EXPECT_FALSE(ExportPaperArchive(paper, folder.File(QStringLiteral("no/folder/x.kwa"))));
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[2].text, QStringLiteral("用紙ファイル作成に失敗しました。"));
    EXPECT_EQ(answers.messages[2].type & MB_ICONMASK, unsigned(MB_ICONSTOP));
}

TEST_F(PaperFile, ImportFileReadsWholeSetsOnly)
{
    ScriptedAnswerer answers;
    answers.messageAnswers << IDOK;
    folder.WriteFile(QStringLiteral("in.kem"), kemFile(samplePapers()));
    auto imported = ReadPaperFileForImport(folder.File(QStringLiteral("in.kem")));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->GetCount(), 2);
    EXPECT_EQ(PaperMergedMessage(2, QStringLiteral("エーワン 51002\nCDラベル\n")),
              QStringLiteral("以下の合計2枚の用紙データを合成しました。Enterを押してください。\n\nエーワン 51002\nCDラベル\n"));

    // 'j' = 106 is read as a string length, with three bytes left to satisfy it. Unlike an archive
    // with a foreign tag, this brings up a message.
    folder.WriteFile(QStringLiteral("bad.kem"), "junk");
    EXPECT_FALSE(ReadPaperFileForImport(folder.File(QStringLiteral("bad.kem"))));
    EXPECT_EQ(answers.MessageTexts(), QStringList(1, QStringLiteral("用紙ファイルのオープンに失敗しました。")));
}

// ---- Damaged, truncated and random input --------------------------------------

class PaperFileDamaged : public PaperFile {
protected:
    // Goes through a real file rather than a memory buffer, so the opening and size checks of
    // LoadFile run too. The caller's set is passed in so that its content can be checked after a
    // failure.
    PaperFileStatus load(const QByteArray& bytes, CPaperSet& set)
    {
        folder.WriteFile(QStringLiteral("d.kem"), bytes);
        return set.LoadFile(folder.File(QStringLiteral("d.kem")));
    }
};

TEST_F(PaperFileDamaged, TruncatedAtEveryByte)
{
    QByteArray whole = kemFile(samplePapers());
    // Starts at 0, the empty file, and stops one byte short of the whole. No proper prefix may
    // load, so a reader that takes the end of data for zeros would be caught here.
    for (int n = 0; n < whole.size(); ++n) {
        CPaperSet set;
        fillKnown(set);
        EXPECT_NE(load(whole.left(n), set), PaperFileStatus::ok) << n;
        expectKnown(set);
    }
    // Confirms that the uncut image loads; otherwise the failures above could have another cause.
    CPaperSet set;
    EXPECT_EQ(load(whole, set), PaperFileStatus::ok);
}

TEST_F(PaperFileDamaged, TruncatedOldVersions)
{
    for (int version : {4, 7, 10}) {
        QByteArray whole = kemFile(samplePapers(), version);
        // Steps of three bytes keep the run short while still landing inside fields of four and
        // eight bytes.
        for (int n = 0; n < whole.size(); n += 3) {
            CPaperSet set;
            fillKnown(set);
            EXPECT_NE(load(whole.left(n), set), PaperFileStatus::ok) << version << " " << n;
            expectKnown(set);
        }
    }
}

TEST_F(PaperFileDamaged, HugeCountsAndLengths)
{
    PaperFixture one = samplePapers()[1];
    BlockFixture manyColumns;
    // Multiplied by the default 4 rows this is 4,000,000,000, more than a signed 32-bit int can
    // hold, so the sticker count must be checked without overflow.
    manyColumns.cols = 1000000000;
    BlockFixture negativeRows;
    negativeRows.rows = -4;
    BlockFixture tooManyStickers;
    // 1000 x 1000 = 1,000,000 fits an int, yet the load must still be refused.
    tooManyStickers.cols = 1000;
    tooManyStickers.rows = 1000;
    // Strings follow the MFC archive form: a length byte, or 0xFF and a 16-bit length, or 0xFFFF
    // after that and a 32-bit length; 0xFFFE marks wide characters. The version 2 cases use MFC
    // object tags: 0xFFFF announces a new class with its schema, name length and name, 0 is a null
    // object, and a small number refers back to an earlier entry.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"paper count 10^9", Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(1000000000).data()},
        {"negative paper count", Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(-1).data()},
        {"block count 10^9",
         Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(1).i32(1000000000).sjis(QStringLiteral("P")).data()},
        {"negative block count", Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(1).i32(-7).sjis(QStringLiteral("P")).data()},
        {"string of 4 GB", Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(1).i32(0).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0).data()},
        {"tag of 4 GB", Bytes().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFF).data()},
        {"wide tag", Bytes().u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).u32(0x7FFFFFFF).data()},
        {"10^9 columns", kemFile({{QStringLiteral("P"), {}, {}, {}, 0, {manyColumns}}}).data()},
        {"negative rows", kemFile({{QStringLiteral("P"), {}, {}, {}, 0, {negativeRows}}}).data()},
        {"a million stickers", kemFile({{QStringLiteral("P"), {}, {}, {}, 0, {tooManyStickers}}}).data()},
        {"version 2 with a foreign class",
         Bytes().sjis(QStringLiteral("NOLU_KEM_2")).i32(1).u16(0xFFFF).u16(0).u16(7).bytes("CObject").bytes(QByteArray(60, 0)).data()},
        {"version 2 with a bad schema",
         Bytes().sjis(QStringLiteral("NOLU_KEM_2")).i32(1).u16(0xFFFF).u16(3).u16(10).bytes("CPaperInfo").bytes(QByteArray(60, 0)).data()},
        {"version 2 with an object reference", Bytes().sjis(QStringLiteral("NOLU_KEM_2")).i32(1).u16(0x0001).bytes(QByteArray(60, 0)).data()},
        {"version 2 with a null object", Bytes().sjis(QStringLiteral("NOLU_KEM_2")).i32(1).u16(0).bytes(QByteArray(60, 0)).data()},
        {"version 1 count beyond the bytes", Bytes().sjis(QStringLiteral("NOLU_KEM_1")).i32(3).bytes(QByteArray(41, 0)).data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPaperSet set;
        fillKnown(set);
        // The status must be damaged, not merely different from ok: these tags are either correct
        // or unreadable, so notPaperFile would be the wrong answer.
        EXPECT_EQ(load(c.bytes, set), PaperFileStatus::damaged);
        expectKnown(set);
    }
}

TEST_F(PaperFileDamaged, FuzzRandomBytesAndFlippedBytes)
{
    // A constant seed makes each run produce the same bytes, so a failure can be repeated.
    QRandomGenerator random(20261218);
    for (int round = 0; round < 200; ++round) {
        // The upper bound is exclusive, giving 1 to 399 bytes. They start uninitialised because
        // the loop below sets each of them.
        QByteArray bytes(int(random.bounded(1, 400)), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random.bounded(256));
        CPaperSet set;
        fillKnown(set);
        EXPECT_NE(load(bytes, set), PaperFileStatus::ok);
        expectKnown(set);
    }
    // Valid tag, damaged body: the reader either refuses or reads something sound.
    QByteArray whole = kemFile(samplePapers());
    for (int round = 0; round < 300; ++round) {
        // Changes start at offset 12, behind the length byte and the 11 characters of
        // "NOLU_KEM_11", so the tag stays valid and the body reader is reached.
        QByteArray bytes = whole;
        for (int k = 0; k < 3; ++k)
            bytes[int(random.bounded(12, bytes.size()))] = char(random.bounded(256));
        CPaperSet set;
        fillKnown(set);
        if (load(bytes, set) != PaperFileStatus::ok) {
            expectKnown(set);
            continue;
        }
        // A changed byte may still give a loadable set, for example inside a name or a
        // measurement. Then the sticker count must be in range and rectangles must be computable
        // from whatever floats were read; their values are not checked.
        for (const CPolyPaper* p : set) {
            EXPECT_GE(p->GetStickerCount(), 0);
            EXPECT_LE(p->GetStickerCount(), CPolyPaper::maxStickers);
            for (int i = 0; i < p->GetStickerCount(); i += 97)
                p->GetBlockOfSticker(i)->GetStickerRect(i, -3.5, 0, 0);
        }
    }
}

TEST_F(PaperFileDamaged, ArchiveTruncatedAtEveryByte)
{
    ScriptedAnswerer answers;
    QByteArray whole = kwaFile(samplePapers()[0]);
    for (int n = 0; n < whole.size(); ++n) {
        folder.WriteFile(QStringLiteral("t.kwa"), whole.left(n));
        // Starts out null and must still be null after a failure, so no half-read paper reaches
        // the caller.
        std::unique_ptr<CPolyPaper> paper;
        EXPECT_NE(LoadPaperArchive(folder.File(QStringLiteral("t.kwa")), paper), PaperArchiveStatus::ok) << n;
        EXPECT_FALSE(paper);
    }
}

}  // namespace

// A device or a pipe named as a paper file or a paper archive (a setting, a
// command line, the open dialog) is no file: it is never read, so nothing
// blocks and nothing reads without end; a file past the size of any paper
// set is refused before it is read.
TEST(PaperFileDevicesDamaged, DevicesPipesAndHugeFilesAreNotOpened)
{
    // Declared before the pipe, so it is destroyed after it and the folder outlives what stands in
    // it.
    TempProgramFolder folder;
    // The pipe offers a valid set, so a loader that did read it could return ok instead of the
    // expected cannotOpen.
    const TestFifo fifo(folder.File(QStringLiteral("pipe.kem")), kemFile(samplePapers()).data());
    ASSERT_TRUE(fifo.Made());
    const QString device = folder.File(QStringLiteral("device.kwa"));
    ASSERT_TRUE(LinkToEndlessDevice(device));
    const QString huge = folder.File(QStringLiteral("huge.kem"));
    // 300 x 1024 x 1024 = 314,572,800 bytes behind a valid beginning: the size alone has to cause
    // the refusal.
    ASSERT_TRUE(WriteHugeFile(huge, kemFile(samplePapers()).data(), qint64(300) * 1024 * 1024));
    // Both loaders get all three paths whatever the extension, since the check concerns the kind
    // and size of the file, not its name.
    for (const QString& path : {fifo.Path(), device, huge}) {
        CPaperSet set;
        EXPECT_EQ(set.LoadFile(path), PaperFileStatus::cannotOpen) << path.toStdString();
        std::unique_ptr<CPolyPaper> paper;
        EXPECT_EQ(LoadPaperArchive(path, paper), PaperArchiveStatus::cannotOpen) << path.toStdString();
        EXPECT_EQ(paper, nullptr);
    }
}
