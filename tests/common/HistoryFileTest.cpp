/*
 * Checks the history lists at two levels: entries read from and written to an archive, and
 * CHistoryCombo, which loads a kind's file, edits the list and saves it. The combo has a fixed
 * first item that is not an entry and is not written, so the first entry of a file is at index 1.
 * Files are compared byte for byte, since older files must load and a rewritten one must keep the
 * layout. Damaged input must leave the combo usable and the file on disk as it was until the user
 * changes the list.
 */
#include "common/HistoryCombo.h"
#include "common/HistoryFile.h"
#include "platform/Archive.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The layout of version 1: tag, count, then for each entry a name, two numbers and a colour. Other
// tests cut this data at fixed sizes, so changing a name or field moves their cutting points.
Bytes versionOneFile()
{
    return Bytes()
        .sjis(QStringLiteral("NOLU_NIH_1"))
        .i32(2)
        .sjis(QStringLiteral("A4"))
        .i32(210)
        .i32(297)
        .u32(0x00FF8040)
        .sjis(QStringLiteral("はがき"))
        .i32(100)
        .i32(148)
        .u32(0xFFFFFF);
}

TEST(HistoryFileTest, KindsNameTheirFilesAndFirstItems)
{
    struct Case {
        int kind;
        const char* file;
        const char* first;
    } cases[] = {{0, "NewImageHistory.hst", "手動設定"},
                 {1, "ObjectLocation.hst", "手動設定"},
                 {2, "CustomColor.hst", "手動設定"},
                 {3, "PaperFavorite.hst", "お気に入りから選択"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryFileName(c.kind), QString::fromUtf8(c.file));
        EXPECT_EQ(HistoryFirstItemText(c.kind), QString::fromUtf8(c.first));
    }
}

TEST(HistoryFileTest, EntryText)
{
    // The text puts the numbers before the name. An entry made without a colour is white, which is
    // also what files without colours get.
    EXPECT_EQ(CHistoryEntry(QStringLiteral("A4"), 210, 297).GetText(), QStringLiteral("210 × 297 : A4"));
    EXPECT_EQ(CHistoryEntry().m_crColor, 0xFFFFFFu);
}

TEST(HistoryFileTest, ReadsAndWritesVersionOneByteForByte)
{
    QByteArray bytes = versionOneFile();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    CArchive load(&in, CArchive::load);
    std::vector<CHistoryEntry> entries = ReadHistoryEntries(load);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_strName, "A4");
    EXPECT_EQ(entries[0].m_nFirst, 210);
    EXPECT_EQ(entries[0].m_nSecond, 297);
    EXPECT_EQ(entries[0].m_crColor, 0x00FF8040u);
    EXPECT_EQ(entries[1].m_strName, "はがき");

    QByteArray out;
    QBuffer outBuffer(&out);
    outBuffer.open(QIODevice::WriteOnly);
    {
        CArchive store(&outBuffer, CArchive::store);
        // The same entries must give the very bytes they were read from, including the Japanese
        // name in Shift-JIS.
        WriteHistoryEntries(store, entries);
        store.Close();
    }
    EXPECT_EQ(out, bytes);
}

TEST(HistoryFileTest, VersionZeroHasNoColours)
{
    TempProgramFolder folder;
    // Each record ends after its second number. A reader expecting a colour there would take the
    // next name's bytes for it and lose its place.
    folder.WriteFile("ObjectLocation.hst", Bytes()
                                               .sjis(QStringLiteral("XXXX_YYY_0"))   // only the last digit counts
                                               .i32(2)
                                               .sjis(QStringLiteral("left"))
                                               .i32(-5)
                                               .i32(7)
                                               .sjis(QString())
                                               .i32(1)
                                               .i32(2));
    CHistoryCombo combo;
    combo.Load(historyObjectLocation);
    // The fixed item plus two entries. The second entry has an empty name and must still be kept.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "手動設定");
    EXPECT_EQ(combo.itemText(1), "-5 × 7 : left");
    EXPECT_EQ(combo.GetEntry(1)->m_crColor, 0xFFFFFFu);
    EXPECT_EQ(combo.GetEntry(2)->m_crColor, 0xFFFFFFu);

    combo.Save();   // written back as version 1, colours included
    EXPECT_EQ(folder.ReadFile("ObjectLocation.hst"), Bytes()
                                                         .sjis(QStringLiteral("NOLU_NIH_1"))
                                                         .i32(2)
                                                         .sjis(QStringLiteral("left"))
                                                         .i32(-5)
                                                         .i32(7)
                                                         .u32(0xFFFFFF)
                                                         .sjis(QString())
                                                         .i32(1)
                                                         .i32(2)
                                                         .u32(0xFFFFFF)
                                                         .data());
}

TEST(HistoryFileTest, ComboRoundTripsTheFile)
{
    TempProgramFolder folder;
    folder.WriteFile("NewImageHistory.hst", versionOneFile());
    CHistoryCombo combo;
    combo.Load(historyNewImage);
    QStringList names;
    combo.GetNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A4"), QStringLiteral("はがき")}));
    // The fixed item has no entry behind it, and 3 is one past the last, so callers must check for
    // null in both cases.
    EXPECT_EQ(combo.GetEntry(0), nullptr);
    EXPECT_EQ(combo.GetEntry(3), nullptr);
    combo.Save();
    EXPECT_EQ(folder.ReadFile("NewImageHistory.hst"), versionOneFile().data());
}

TEST(HistoryFileTest, OnlyTheFixedItemWritesCountZero)
{
    TempProgramFolder folder;
    CHistoryCombo combo;
    combo.Load(historyPaperFavorite);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "お気に入りから選択");
    combo.Save();
    // An empty list still writes a complete file, tag and count 0, not an empty one.
    EXPECT_EQ(folder.ReadFile("PaperFavorite.hst"), Bytes().sjis(QStringLiteral("NOLU_NIH_1")).i32(0).data());
}

TEST(HistoryFileTest, EmptyFileLoadsTheFixedItemOnly)
{
    TempProgramFolder folder;
    // A file of zero bytes counts as an empty history, unlike the cut files below, which raise a
    // message.
    folder.WriteFile("NewImageHistory.hst", QByteArray());
    CHistoryCombo combo;
    combo.Load(historyNewImage);
    EXPECT_EQ(combo.count(), 1);
}

TEST(HistoryFileTest, DeleteNeverTakesTheFixedItem)
{
    TempProgramFolder folder;
    CHistoryCombo combo;
    combo.Load(historyNewImage);
    combo.AddEntry(QStringLiteral("a"), 1, 2, 0);
    combo.AddEntry(QStringLiteral("b"), 3, 4, 0);
    // Three calls that must do nothing: the fixed item, the current selection while nothing is
    // selected, and an index beyond the end.
    combo.DeleteEntry(0);
    combo.setCurrentIndex(-1);
    combo.DeleteEntry(CHistoryCombo::currentSelection);
    combo.DeleteEntry(7);
    EXPECT_EQ(combo.count(), 3);
    combo.setCurrentIndex(0);
    combo.DeleteEntry(CHistoryCombo::currentSelection);
    EXPECT_EQ(combo.count(), 3);
    // Index 1 is "a". Once it is gone "b" moves up to index 1, which is why the later call removes
    // "b" with the same index.
    combo.setCurrentIndex(1);
    combo.DeleteEntry(CHistoryCombo::currentSelection);
    QStringList names;
    combo.GetNames(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("b")});
    combo.DeleteEntry(1);
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "手動設定");
}

TEST(HistoryFileTest, ColourKindNeverTouchesTheColourFile)
{
    TempProgramFolder folder;
    // This file has a different layout, starting with numbers instead of a tag. The combo neither
    // reads it nor writes it, even after an entry was added; saving in the history layout would
    // destroy the colours.
    QByteArray colours = Bytes().i32(0).i32(1).sjis(QStringLiteral("sky")).u32(0x1E140A);
    folder.WriteFile("CustomColor.hst", colours);
    CHistoryCombo combo;
    combo.Load(historyCustomColor);
    EXPECT_EQ(combo.count(), 1);
    combo.AddEntry(QStringLiteral("x"), 1, 1, 0);
    combo.Save();
    EXPECT_EQ(folder.ReadFile("CustomColor.hst"), colours);
}

// The name becomes part of the test name, so it may hold only letters, digits and underscores.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

class HistoryFileDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(HistoryFileDamaged, LoadsNoEntriesAndKeepsTheFile)
{
    TempProgramFolder folder;
    ScriptedAnswerer answers;
    folder.WriteFile("NewImageHistory.hst", GetParam().bytes);
    CHistoryCombo combo;
    combo.Load(historyNewImage);
    EXPECT_EQ(combo.count(), 1);
    // The user is told once about the unreadable file, and the combo keeps its fixed item.
    EXPECT_EQ(answers.messages.size(), 1);
    combo.Save();   // nothing changed: the unreadable file stays for a later look
    EXPECT_EQ(folder.ReadFile("NewImageHistory.hst"), GetParam().bytes);
    // Adding an entry marks the list as changed, so this save does replace the damaged file.
    // Reading it back gives just the new entry.
    combo.AddEntry(QStringLiteral("new"), 1, 2, 3);
    combo.Save();
    std::vector<CHistoryEntry> entries;
    EXPECT_EQ(ReadHistoryFile(folder.File("NewImageHistory.hst"), entries), HistoryRead::loaded);
    EXPECT_EQ(entries.size(), 1u);
}

QByteArray truncatedAt(int size)
{
    return versionOneFile().data().left(size);
}

// With one length byte before a short string, the tag ends at byte 11, the count at 15, the first
// name at 18, its numbers at 26 and its colour at 30. So 13, 16 and 28 each cut inside the field
// they are named for. The last two cases claim far more entries or text than there are bytes, so
// the reader must fail instead of relying on the stated size.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryFileDamaged,
    ::testing::Values(DamagedCase{"TruncatedTag", truncatedAt(5)}, DamagedCase{"TruncatedCount", truncatedAt(13)},
                      DamagedCase{"TruncatedInName", truncatedAt(16)}, DamagedCase{"TruncatedInColour", truncatedAt(28)}, DamagedCase{"TruncatedInSecondEntry", truncatedAt(44)},
                      DamagedCase{"HugeCount", Bytes().sjis(QStringLiteral("NOLU_NIH_1")).i32(0x7FFFFFFF).i32(0)},
                      DamagedCase{"NameLongerThanFile",
                                  Bytes().sjis(QStringLiteral("NOLU_NIH_1")).i32(1).u8(0xFF).u16(0xFFFF).u32(0x7FFFFFF0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryFileDamaged, NegativeCountReadsNoEntries)
{
    TempProgramFolder folder;
    folder.WriteFile("x.hst", Bytes().sjis(QStringLiteral("NOLU_NIH_1")).i32(-3));
    std::vector<CHistoryEntry> entries;
    // A negative count is read as no entries and still reports loaded, whereas an absent file has
    // its own result.
    EXPECT_EQ(ReadHistoryFile(folder.File("x.hst"), entries), HistoryRead::loaded);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(ReadHistoryFile(folder.File("missing.hst"), entries), HistoryRead::missing);
}

}  // namespace
