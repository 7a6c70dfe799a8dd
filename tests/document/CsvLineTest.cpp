#include "document/CsvLine.h"

#include "platform/ScriptedAnswerer.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    QString text;
    QStringList fields;
    bool formatError;
};

TEST(CsvLineTest, ParseTable)
{
    const ParseCase cases[] = {
        {"two plain", "a,b", {"a", "b"}, false},
        {"trailing separator", "a,", {"a", ""}, false},
        {"empty line", "", {""}, false},
        {"blanks trimmed", "  a  ,  b  ", {"a", "b"}, false},
        {"empty middle", "a,,c", {"a", "", "c"}, false},
        {"quoted keeps quotes", "\"x,y\",z", {"\"x,y\"", "z"}, false},
        {"doubled quote", "\"a\"\"b\",c", {"\"a\"b\"", "c"}, false},
        {"one quoted field", "\"abc\"", {"\"abc\""}, false},
        {"empty quoted field", "\"\",x", {"\"\"", "x"}, false},
        {"unterminated quote", "\"abc", {"\"abc"}, false},
        {"comment cut", "a,b // note", {"a", "b"}, false},
        {"comment only", "// note", {""}, false},
        {"comment inside quotes is data", "\"http://x\",y", {"\"http://x\"", "y"}, false},
        {"comment after quoted", "\"a\" // c", {"\"a\""}, false},
        {"blank before quote after plain", "a,  \"b,c\"", {"a", "\"b,c\""}, false},
        {"blank before quote after quoted", "\"x\", \"y,z\"", {"\"x\"", "\"y", "z\""}, false},
        {"text after quoted field", "\"x\"y,z", {"\"x\""}, true},
        {"japanese", "日本語,ｶﾀｶﾅ,　全角", {"日本語", "ｶﾀｶﾅ", "　全角"}, false},
    };
    for (const ParseCase& c : cases) {
        ScriptedAnswerer answers;
        CCsvLine line;
        const int n = line.Parse(c.text, QStringLiteral(","));
        EXPECT_EQ(line.Fields(), c.fields) << c.name;
        EXPECT_EQ(n, c.fields.size()) << c.name;
        EXPECT_EQ(answers.messages.size(), c.formatError ? 1 : 0) << c.name;
        if (c.formatError && !answers.messages.isEmpty()) {
            EXPECT_EQ(answers.messages[0].text, QStringLiteral("CSVデータフォーマットエラー\n'%1'").arg(c.text));
        }
    }
}

TEST(CsvLineTest, JoinParsesBackIntoTheSameFields)
{
    const QString lines[] = {
        "a,b,c",
        "\"x,y\",z",
        "\"a\"\"b\",c",
        "\"say \"\"hi\"\"\"",
        "\"x\", \"y,z\"",
        "\"http://x//y\",\"a\"\"//\"",
        "\"open",
        "\"open\"\"quote",
        "a,",
    };
    for (const QString& text : lines) {
        ScriptedAnswerer answers;
        CCsvLine line;
        line.Parse(text, QStringLiteral(","));
        QString joined;
        line.Join(joined);
        CCsvLine again;
        again.Parse(joined, QStringLiteral(","));
        EXPECT_EQ(again.Fields(), line.Fields()) << text.toStdString() << " -> " << joined.toStdString();
        EXPECT_TRUE(answers.messages.isEmpty()) << text.toStdString();
    }
}

TEST(CsvLineTest, JoinLeavesTheStringAloneWithoutFields)
{
    CCsvLine line;
    QString out = QStringLiteral("kept");
    EXPECT_EQ(line.Join(out), 0);
    EXPECT_EQ(out, QStringLiteral("kept"));
}

TEST(CsvLineTest, GetFieldOutsideIsEmpty)
{
    CCsvLine line;
    line.Parse(QStringLiteral("a,b"), QStringLiteral(","));
    EXPECT_EQ(line.GetField(-1), QString());
    EXPECT_EQ(line.GetField(1), QStringLiteral("b"));
    EXPECT_EQ(line.GetField(2), QString());
}

}  // namespace

namespace {

TEST(CsvLineFuzz, JoinedLinesParseBackTheSame)
{
    const QString alphabet = QStringLiteral("a\",/ 　名\t");
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(next() % 12);
        for (int i = 0; i < length; ++i)
            text += alphabet[int(next() % uint32_t(alphabet.size()))];
        ScriptedAnswerer answers;
        CCsvLine line;
        line.Parse(text, QStringLiteral(","));
        QString joined;
        line.Join(joined);
        CCsvLine again;
        answers.messages.clear();
        again.Parse(joined, QStringLiteral(","));
        ASSERT_EQ(again.Fields(), line.Fields()) << text.toStdString() << " -> " << joined.toStdString();
        ASSERT_TRUE(answers.messages.isEmpty()) << text.toStdString() << " -> " << joined.toStdString();
    }
}

}  // namespace
