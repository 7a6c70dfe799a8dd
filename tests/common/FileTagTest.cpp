/*
 * Checks how a tag such as "NOLU_KEM_11" is split into prefix, kind and version, built from a
 * format, and read from the head of an archive. ParseTag is tried on strings, then ReadTagHeader
 * on bytes held in a QBuffer. The last test feeds it cut and random bytes, where CArchiveException
 * is the one exception accepted.
 */
#include "common/FileTag.h"
#include "platform/Archive.h"
#include "support/Bytes.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

TEST(ParseTag, SplitsProductKindAndVersion)
{
    struct Case {
        QString tag;
        QString prefix, kind;
        int version;
    };
    // A marker that is not empty tells an output left alone from one set to empty text, as the
    // prefix of "_KEM_3" is. The version uses -1 the same way.
    const QString unset = QStringLiteral("<unset>");
    const Case cases[] = {
        {"NOLU_KEM_11", "NOLU", "KEM", 11},
        {"NOLU_NOL_13", "NOLU", "NOL", 13},
        {"NOLU_KEM_", "NOLU", "KEM", 0},
        {"NOLU_NIH_1x", "NOLU", "NIH", 1},
        {"NOLU_KEM_-2", "NOLU", "KEM", -2},
        {"_KEM_3", "", "KEM", 3},
        {"NOLU", unset, unset, -1},
        {"", unset, unset, -1},
        {"NOLU_KEM", "NOLU", unset, -1},
        // First underscore at position 15 is found, at 16 it is not.
        {"ABCDEFGHIJKLMNO_K_5", "ABCDEFGHIJKLMNO", "K", 5},
        {"ABCDEFGHIJKLMNOP_K_5", unset, unset, -1},
        // A kind of 15 bytes is found, one of 16 is not.
        {"N_ABCDEFGHIJKLMNO_7", "N", "ABCDEFGHIJKLMNO", 7},
        {"N_ABCDEFGHIJKLMNOP_7", "N", unset, -1},
    };
    // Outputs are filled as far as the tag goes: "NOLU_KEM" sets the prefix but leaves kind and
    // version at their markers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        QString prefix = unset, kind = unset;
        int version = -1;
        ParseTag(c.tag, prefix, kind, version);
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(version, c.version);
    }
}

TEST(MakeTag, FillsTheVersion)
{
    EXPECT_EQ(MakeTag("NOLU_KEM_%d", 11), "NOLU_KEM_11");
}

TEST(ReadTagHeader, ReadsTheFirstString)
{
    // The number after the tag must still be there to read, which shows that the reader stops
    // right behind the string.
    QByteArray bytes = Bytes().sjis("NOLU_NLQ_13").i32(5);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    QString prefix, kind;
    int version = 0;
    EXPECT_TRUE(ReadTagHeader(ar, prefix, kind, version));
    EXPECT_EQ(prefix, "NOLU");
    EXPECT_EQ(kind, "NLQ");
    EXPECT_EQ(version, 13);
    EXPECT_EQ(ar.Get<int32_t>(), 5);
}

TEST(ReadTagHeaderFuzz, DamagedHeadsRaiseTheArchiveErrorOnly)
{
    // A fixed seed repeats the same byte sequences in every run, so a failing round can be
    // reproduced.
    QRandomGenerator random(7);
    QByteArray whole = Bytes().sjis("NOLU_KEM_11");
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        if (round < whole.size()) {
            bytes = whole.left(round);  // every truncation of a real tag
        } else {
            // The upper bound is exclusive, so random heads are 0 to 19 bytes long.
            bytes.resize(int(random.bounded(20)));
            for (char& c : bytes)
                c = char(random.bounded(256));
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        QString prefix, kind;
        int version = 0;
        try {
            ReadTagHeader(ar, prefix, kind, version);
        } catch (const CArchiveException&) {
        }
        // A cut tag must fail before the prefix is assigned, so no half-read text reaches the
        // caller.
        if (round < whole.size()) {
            EXPECT_TRUE(prefix.isEmpty());
        }
    }
}
