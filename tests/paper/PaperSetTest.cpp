#include "paper/PaperSet.h"

#include <gtest/gtest.h>

namespace {

struct PaperSpec {
    const char* name;
    const char* maker;
    const char* use;
    const char* category;
    int cols;
};

std::unique_ptr<CPolyPaper> makePaper(const PaperSpec& s)
{
    auto p = std::make_unique<CPolyPaper>();
    auto b = std::make_unique<CPaperInfo>();
    b->m_nCols = s.cols;
    b->m_nRows = 1;
    p->AddBlock(std::move(b), QString::fromUtf8(s.name), false);
    p->m_strMaker = QString::fromUtf8(s.maker);
    p->m_strUse = QString::fromUtf8(s.use);
    p->m_strCategory = QString::fromUtf8(s.category);
    return p;
}

void fill(CPaperSet& set, std::initializer_list<PaperSpec> specs)
{
    for (const PaperSpec& s : specs)
        set.Add(makePaper(s));
}

QStringList names(const CPaperSet& set)
{
    QStringList out;
    for (const CPolyPaper* p : set)
        out << p->GetName();
    return out;
}

TEST(PaperSet, RangeCheckedAccess)
{
    CPaperSet set;
    fill(set, {{"A", "m", "u", "", 1}, {"B", "m", "u", "", 2}});
    EXPECT_EQ(set.GetAt(-1), nullptr);
    EXPECT_EQ(set.GetAt(2), nullptr);
    EXPECT_EQ(set.IndexOf(set.GetAt(1)), 1);
    EXPECT_EQ(set.IndexOf(nullptr), -1);

    CPolyPaper stranger;
    EXPECT_EQ(set.IndexOf(&stranger), -1);
    set.Remove(&stranger);
    EXPECT_EQ(set.GetCount(), 2);

    std::unique_ptr<CPolyPaper> taken(set.GetAt(0));
    set.Remove(taken.get());
    EXPECT_EQ(names(set), QStringList{QStringLiteral("B")});

    CPolyPaper* old = set.SetAt(0, taken.release());
    delete old;
    EXPECT_EQ(names(set), QStringList{QStringLiteral("A")});
    EXPECT_EQ(set.SetAt(3, nullptr), nullptr);
    EXPECT_EQ(set.Add(nullptr), -1);
}

TEST(PaperSet, FindingByName)
{
    CPaperSet set;
    fill(set, {{"名刺 A-One", "m", "u", "", 1}, {"CDラベル ABC", "m", "u", "", 2}, {"名刺", "m", "u", "", 3},
               {"ＡＢＣ全角", "m", "u", "", 4}});
    int32_t index = -1;
    EXPECT_TRUE(set.FindIndexByName(QStringLiteral("名刺"), index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(set.FindIndexByName(QStringLiteral("名"), index));

    EXPECT_EQ(set.FindByName(QStringLiteral("名刺"), true), set.GetAt(0));  // first in set order
    EXPECT_EQ(set.FindByName(QStringLiteral("名刺"), false), set.GetAt(2));
    EXPECT_EQ(set.FindByName(QStringLiteral("abc"), true), nullptr);       // case kept
    EXPECT_EQ(set.FindByName(QStringLiteral("nothing"), false), nullptr);

    CPaperSet found(CPaperSet::view);
    EXPECT_EQ(set.FilterByName(QStringLiteral("abc"), found), 1);
    EXPECT_EQ(found.GetAt(0), set.GetAt(1));  // the same pointer
    CPaperSet wide(CPaperSet::view);
    EXPECT_EQ(set.FilterByName(QStringLiteral("ａｂｃ"), wide), 1);
    EXPECT_EQ(wide.GetAt(0), set.GetAt(3));

    // An empty owning target becomes a view, so destroying it deletes nothing twice.
    CPaperSet target;
    EXPECT_EQ(set.FilterByName(QStringLiteral("名刺"), target), 2);
    EXPECT_FALSE(target.OwnsPapers());
    found.RemoveAll(true);  // a view never deletes
    EXPECT_EQ(set.GetCount(), 4);
}

TEST(PaperSet, SameLayoutMakersAndUses)
{
    CPaperSet set;
    fill(set, {{"A", "エーワン", "名刺", "", 2}, {"B", "コクヨ", "名刺", "", 2}, {"A", "エーワン", "CD", "", 3},
               {"C", "コクヨ", "宛名", "", 2}});
    auto probe = makePaper({"A", "x", "y", "", 3});
    int32_t index = -1;
    EXPECT_TRUE(set.FindSame(probe.get(), index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(set.FindSame(nullptr, index));
    auto other = makePaper({"A", "x", "y", "", 4});
    EXPECT_FALSE(set.FindSame(other.get(), index));

    QStringList makers{QStringLiteral("stale")};
    set.GetMakers(makers);
    EXPECT_EQ(makers, (QStringList{QStringLiteral("エーワン"), QStringLiteral("コクヨ")}));
    QStringList uses;
    set.GetUses(uses);
    EXPECT_EQ(uses, (QStringList{QStringLiteral("名刺"), QStringLiteral("CD"), QStringLiteral("宛名")}));
}

TEST(PaperSet, MergeByName)
{
    struct Case {
        const char* what;
        std::initializer_list<PaperSpec> mine;
        std::initializer_list<PaperSpec> incoming;
        int32_t count;
        const char* report;
        QStringList namesAfter;
    } cases[] = {
        {"known name takes the incoming maker, keeps its category",
         {{"X", "old", "u", "@@@old@@@u", 1}}, {{"X", "N", "u2", "@@@N@@@u2", 5}}, 1, "", {"X"}},
        {"new name is appended and reported",
         {{"X", "old", "u", "", 1}}, {{"Y", "N", "u", "", 2}}, 1, "Y\n", {"X", "Y"}},
        {"several, in order",
         {{"A", "m", "u", "", 1}, {"B", "m", "u", "", 1}}, {{"C", "m", "u", "", 1}, {"A", "m", "u", "", 3}, {"D", "m", "u", "", 1}},
         3, "C\nD\n", {"A", "B", "C", "D"}},
        {"nothing incoming", {{"A", "m", "u", "", 1}}, {}, 0, "", {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPaperSet mine, incoming;
        fill(mine, c.mine);
        fill(incoming, c.incoming);
        QString report = QStringLiteral("stale");
        EXPECT_EQ(mine.Merge(&incoming, report), c.count);
        EXPECT_EQ(report, QString::fromUtf8(c.report));
        EXPECT_EQ(names(mine), c.namesAfter);
        EXPECT_EQ(incoming.GetCount(), int32_t(c.incoming.size()));  // the incoming set is not changed
    }

    CPaperSet mine, incoming;
    fill(mine, {{"X", "old", "u", "@@@old@@@u", 1}});
    mine.GetAt(0)->m_nOffered = 1;
    fill(incoming, {{"X", "N", "u2", "@@@N@@@u2", 5}, {"Y", "m", "u", "@@@m@@@u", 1}});
    incoming.GetAt(1)->m_nOffered = 1;
    QString report;
    mine.Merge(&incoming, report);
    const CPolyPaper* x = mine.GetAt(0);
    EXPECT_EQ(x->m_strMaker, QStringLiteral("N"));
    EXPECT_EQ(x->m_strUse, QStringLiteral("u2"));
    EXPECT_EQ(x->m_strCategory, QStringLiteral("@@@old@@@u"));
    EXPECT_EQ(x->m_nOffered, 1);
    EXPECT_EQ(x->GetStickerCount(), 5);
    const CPolyPaper* y = mine.GetAt(1);
    EXPECT_EQ(y->m_strCategory, QStringLiteral("@@@m@@@u"));
    EXPECT_NE(y, incoming.GetAt(1));  // a copy

    EXPECT_EQ(mine.Merge(nullptr, report), 0);
    EXPECT_TRUE(report.isEmpty());
    EXPECT_EQ(mine.Merge(&mine, report), 2);  // into itself: nothing breaks
    EXPECT_EQ(mine.GetCount(), 2);
}

TEST(PaperSet, AddMissingOffersEachPaperOnce)
{
    struct Case {
        const char* what;
        std::initializer_list<PaperSpec> source;
        std::initializer_list<PaperSpec> exclude;
        QStringList addedFirst;
    } cases[] = {
        {"missing ones only", {{"A", "m", "u", "c", 1}, {"B", "m", "u", "", 1}, {"C", "m", "u", "", 1}},
         {{"B", "m", "u", "", 9}}, {"A", "C"}},
        {"nothing missing", {{"A", "m", "u", "", 1}}, {{"A", "m", "u", "", 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPaperSet source, exclude, diff;
        fill(source, c.source);
        fill(exclude, c.exclude);
        diff.AddMissing(&source, &exclude, 1);
        EXPECT_EQ(names(diff), c.addedFirst);
        for (const CPolyPaper* p : diff)
            EXPECT_EQ(p->m_nOffered, 0);
        for (const CPolyPaper* p : source) {
            int32_t i = 0;
            EXPECT_EQ(p->m_nOffered, exclude.FindIndexByName(p->GetName(), i) ? 0 : 1) << p->GetName().toStdString();
        }
        CPaperSet again;
        again.AddMissing(&source, &exclude, 1);
        EXPECT_TRUE(again.IsEmpty());
    }
    CPaperSet source, diff;
    fill(source, {{"A", "m", "u", "cat", 1}});
    diff.AddMissing(&source, nullptr, 1);
    diff.AddMissing(nullptr, &source, 1);
    EXPECT_TRUE(diff.IsEmpty());
    CPaperSet none;
    diff.AddMissing(&source, &none, 7);
    EXPECT_EQ(diff.GetAt(0)->m_strCategory, QStringLiteral("cat"));
    EXPECT_EQ(source.GetAt(0)->m_nOffered, 7);
}

}  // namespace
