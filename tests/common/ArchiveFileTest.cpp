/*
 * Checks that an archive gives back what was stored, that a save replaces its target only through
 * CloseArchive, and that opening gives a false result when the path is empty, missing or in a
 * missing folder. Each test has its own temporary folder.
 */
#include "common/ArchiveFile.h"
#include "support/TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ArchiveFile, StoreThenLoad)
{
    TempProgramFolder folder;
    auto out = OpenArchive(folder.File("x.kem"), false);
    ASSERT_TRUE(out);
    *out << QStringLiteral("NOLU_KEM_11") << int32_t(3);
    EXPECT_TRUE(CloseArchive(std::move(out)));
    auto in = OpenArchive(folder.File("x.kem"), true);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadString(), "NOLU_KEM_11");
    // Reads must repeat the order and types of the writes: the string, then a 32-bit integer.
    EXPECT_EQ(in->Get<int32_t>(), 3);
}

TEST(ArchiveFile, ASaveThatIsNotClosedLeavesTheOldFile)
{
    TempProgramFolder folder;
    folder.WriteFile("x.kem", "old");
    {
        auto out = OpenArchive(folder.File("x.kem"), false);
        ASSERT_TRUE(out);
        *out << int32_t(1);
        // Dropped without CloseArchive, as when a writer fails halfway.
    }
    EXPECT_EQ(folder.ReadFile("x.kem"), "old");
}

TEST(ArchiveFile, MissingFilesGiveNoArchive)
{
    TempProgramFolder folder;
    EXPECT_FALSE(OpenArchive(folder.File("missing.kem"), true));
    EXPECT_FALSE(OpenArchive(folder.File("no/such/dir/x.kem"), false));
    EXPECT_FALSE(OpenArchive("", true));
}
