#include "document/AutoNumberDlg.h"
#include "document/MultiLineFile.h"
#include "document/MultiLineText.h"

#include "objects/NolText.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "support/Bytes.h"
#include "support/ObjectRecords.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

QByteArray storeBytes(const QStringList& paragraphs, CNolText& text)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        MultiLineFile::Store(ar, paragraphs, text);
    }
    return buffer.data();
}

void loadBytes(const QByteArray& bytes, QStringList& paragraphs, std::unique_ptr<CNolText>& text)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    MultiLineFile::Load(ar, paragraphs, text);
}

void fillTemplate(CNolText& text)
{
    text.m_attr.m_strText = QStringLiteral("見本");
    text.m_attr.m_fill.m_color = 0x123456;
}

}  // namespace

TEST(MultiLineFile, StoresTagParagraphsAndTextRecord)
{
    CNolText text;
    fillTemplate(text);
    const QStringList paragraphs{QStringLiteral("曲1\r\n曲2"), QString()};
    const QByteArray expected = Bytes()
                                    .sjis(QStringLiteral("NOLU_MLH_0"))
                                    .i32(2)
                                    .sjis(paragraphs[0])
                                    .sjis(QString())
                                    .bytes(StoreRecord(text, 0))
                                    .data();
    EXPECT_EQ(storeBytes(paragraphs, text), expected);
}

TEST(MultiLineFile, ReadsBackWhatWasWritten)
{
    CNolText text;
    fillTemplate(text);
    const QStringList paragraphs{QStringLiteral("一\r\n二"), QStringLiteral("三")};
    QStringList loaded;
    std::unique_ptr<CNolText> loadedText;
    loadBytes(storeBytes(paragraphs, text), loaded, loadedText);
    EXPECT_EQ(loaded, paragraphs);
    ASSERT_TRUE(loadedText);
    EXPECT_EQ(loadedText->m_attr.m_strText, QStringLiteral("見本"));
    EXPECT_EQ(loadedText->m_attr.m_fill.m_color, 0x123456u);
}

TEST(MultiLineFile, TagIsNotChecked)
{
    CNolText text;
    fillTemplate(text);
    QByteArray bytes = Bytes().sjis(QStringLiteral("OTHER")).i32(1).sjis(QStringLiteral("a")).bytes(StoreRecord(text, 0));
    QStringList loaded;
    std::unique_ptr<CNolText> loadedText;
    loadBytes(bytes, loaded, loadedText);
    EXPECT_EQ(loaded, QStringList{QStringLiteral("a")});
}

TEST(MultiLineFileDamaged, HugeOrNegativeCountsAreRefusedAndNothingChanges)
{
    for (int32_t count : {-1, 1000000, INT32_MAX}) {
        QByteArray bytes = Bytes().sjis(QStringLiteral("NOLU_MLH_0")).i32(count).sjis(QStringLiteral("a"));
        QStringList loaded{QStringLiteral("old")};
        std::unique_ptr<CNolText> loadedText;
        EXPECT_THROW(loadBytes(bytes, loaded, loadedText), CArchiveException) << count;
        EXPECT_EQ(loaded, QStringList{QStringLiteral("old")});
        EXPECT_FALSE(loadedText);
    }
}

TEST(MultiLineFileTruncated, EveryCutIsRefusedWithoutChanges)
{
    CNolText text;
    fillTemplate(text);
    const QByteArray whole = storeBytes({QStringLiteral("一\r\n二"), QStringLiteral("三")}, text);
    for (int size = 0; size < whole.size(); ++size) {
        QStringList loaded{QStringLiteral("old")};
        std::unique_ptr<CNolText> loadedText;
        EXPECT_THROW(loadBytes(whole.left(size), loaded, loadedText), CArchiveException) << size;
        EXPECT_EQ(loaded, QStringList{QStringLiteral("old")});
        EXPECT_FALSE(loadedText);
    }
}

TEST(MultiLineFile, WholeFilesRoundTripAndMissingFileChangesNothing)
{
    TempProgramFolder folder;
    CNolText text;
    fillTemplate(text);
    const QString path = folder.TempPath() + QStringLiteral("work.mlc");
    ASSERT_TRUE(MultiLineFile::WriteFile(path, {QStringLiteral("x")}, text));
    QStringList loaded;
    std::unique_ptr<CNolText> loadedText;
    ASSERT_TRUE(MultiLineFile::ReadFile(path, loaded, loadedText));
    EXPECT_EQ(loaded, QStringList{QStringLiteral("x")});

    QFile::resize(path, 5);
    QStringList kept{QStringLiteral("kept")};
    std::unique_ptr<CNolText> none;
    EXPECT_FALSE(MultiLineFile::ReadFile(path, kept, none));
    EXPECT_FALSE(MultiLineFile::ReadFile(folder.TempPath() + QStringLiteral("missing.mlc"), kept, none));
    EXPECT_EQ(kept, QStringList{QStringLiteral("kept")});
    EXPECT_FALSE(none);
    EXPECT_TRUE(MultiLineFile::HistoryPath().endsWith(QStringLiteral("MultiLine.hst")));
}

namespace {

struct NumberCase {
    float ruledLines;
    int paragraph;
    int first;
    int last;
    int format;
    int suffix;
    const char* text;
    const char* expected;
};

const NumberCase kNumberCases[] = {
    // The second paragraph of eight ruled lines is numbered 9 to 16.
    {8, 2, 1, 99, 0, 0, "a\r\nb", "9;a\r\n10;b\r\n11;\r\n12;\r\n13;\r\n14;\r\n15;\r\n16;"},
    // Lines past the numbered ones are kept as typed.
    {3, 1, 1, 10, 1, 2, "x\r\ny\r\nz\r\nlast\r\nmore", "01.x\r\n02.y\r\n03.z\r\nlast\r\nmore"},
    // Numbers outside the range stay empty.
    {4, 1, 3, 8, 0, 4, "", " \r\n \r\n3 \r\n4 "},
};

}  // namespace

TEST(MultiLineText, NumbersTheLinesOfTheParagraph)
{
    TempProgramFolder folder;
    for (const NumberCase& c : kNumberCases) {
        CAutoNumberDlg dlg;
        dlg.findChild<QComboBox*>(QStringLiteral("1182"))->setCurrentIndex(c.format);
        dlg.findChild<QComboBox*>(QStringLiteral("1225"))->setCurrentIndex(c.suffix);
        dlg.findChild<QSpinBox*>(QStringLiteral("1090"))->setValue(c.first);
        dlg.findChild<QSpinBox*>(QStringLiteral("1262"))->setValue(c.last);
        ASSERT_TRUE(dlg.ReadControls());
        EXPECT_EQ(MultiLineText::NumberLines(QString::fromUtf8(c.text), c.ruledLines, c.paragraph, dlg),
                  QString::fromUtf8(c.expected));
    }
}
