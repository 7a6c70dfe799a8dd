#include "common/StringHelpers.h"

#include <gtest/gtest.h>

TEST(SplitString, EmptyFieldsAreTheDelimiterItself)
{
    struct Case {
        QString text;
        QString delimiter;
        QStringList parts;
    };
    const Case cases[] = {
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a,b", ",", {"a", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {"a,,b", ",", {"a", ",", "b"}},
        {",a", ",", {",", "a"}},
        {",,", ",", {",", ",", ""}},
        {"line1\r\n\r\nline2", "\r\n", {"line1", "\r\n", "line2"}},
        {"a@b", "@@@", {"a@b"}},
        {"名刺@@@用紙@@@", "@@@", {"名刺", "用紙", ""}},
        {"ノルク、ラベル", "、", {"ノルク", "ラベル"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList out;
        SplitString(out, c.text, c.delimiter);
        EXPECT_EQ(out, c.parts);
    }
}

TEST(SplitString, AppendsToWhatIsThere)
{
    QStringList out{"x"};
    SplitString(out, "a,b", ",");
    EXPECT_EQ(out, (QStringList{"x", "a", "b"}));
}

TEST(ListHelpers, ContainsAndFind)
{
    EXPECT_TRUE(StringArrayContains("Ab", {"x", "Ab"}));
    EXPECT_FALSE(StringArrayContains("ab", {"x", "Ab"}));
    EXPECT_TRUE(DWordArrayContains(3, {1, 2, 3}));
    EXPECT_FALSE(DWordArrayContains(4, {1, 2, 3}));
    int a = 0, b = 0, c = 0;
    QList<int*> list{&a, &b};
    EXPECT_EQ(FindPtrIndex(list, &b), 1);
    EXPECT_EQ(FindPtrIndex(list, &c), -1);
}
