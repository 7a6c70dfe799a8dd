#include "document/SheelArray.h"

#include "DocumentTestSupport.h"
#include "document/ReplicateProgress.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "platform/ScriptedAnswerer.h"

#include <gtest/gtest.h>

namespace {

void Fill(CSheelArray& array, int n)
{
    for (int i = 0; i < n; ++i) {
        auto* s = new CSheel;
        s->SetBlankBackground(10, 10, 0xFFFFFF);
        array.SetAt(i, s);
    }
}

// Presses キャンセル while the given copy is about to be made.
class ScriptedProgress : public CReplicateProgress {
public:
    explicit ScriptedProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void Start(int count) override { started = count; }
    void Step(int position, const QString& message) override
    {
        messages << message;
        m_position = position;
    }
    bool IsCancelled() override { return m_position == m_cancelAt && !m_cleared; }
    void ClearCancel() override { m_cleared = true; }
    void Finish() override { ++finished; }

    int started = -1;
    int finished = 0;
    QStringList messages;

private:
    int m_cancelAt;
    int m_position = -1;
    bool m_cleared = false;
};

TEST(SheelArray, ReplicateAsLinks)
{
    CSheelArray array;
    Fill(array, 3);
    CSheel* first = array.GetAt(1);
    first->SetImage(MakePicture(8, 8, 0));
    first->GetObjects()->Add(new TestBoxObject({1, 1, 2, 2}, 0));
    ScriptedProgress progress(-1);
    EXPECT_EQ(array.Replicate(first, 24, true, progress), 0);
    ASSERT_EQ(array.GetSize(), 24);
    EXPECT_EQ(array.GetAt(0), first);
    for (int i = 1; i < 24; ++i) {
        EXPECT_EQ(array.GetAt(i)->GetLink(), 0);
        EXPECT_EQ(array.GetAt(i)->GetObjects()->GetSize(), 0);
        EXPECT_FALSE(array.GetAt(i)->HasImage());
        EXPECT_EQ(array.GetEffective(i), first);
    }
    EXPECT_EQ(progress.messages.front(), QStringLiteral("1 番目のシールにデータをコピー中"));
    EXPECT_EQ(progress.finished, 1);
    EXPECT_TRUE(array.LinksAreSound());
}

TEST(SheelArray, ReplicateAsCopiesCancelledAndConfirmed)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDYES);
    CSheelArray array;
    auto* sticker = new CSheel;
    sticker->SetImage(MakePicture(8, 8, 0));
    ScriptedProgress progress(4);
    EXPECT_EQ(array.Replicate(sticker, 24, false, progress), 4);
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("処理を中止しますか?")});
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(array.GetAt(i)->HasImage());
}

TEST(SheelArray, ReplicateAsCopiesGoesOnWhenNotConfirmed)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDNO);
    CSheelArray array;
    auto* sticker = new CSheel;
    ScriptedProgress progress(2);
    EXPECT_EQ(array.Replicate(sticker, 6, false, progress), 5);
    EXPECT_EQ(array.GetSize(), 6);
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST(SheelArray, MakeLinkCopyKeepsLinksOneLevelDeep)
{
    CSheelArray array;
    Fill(array, 8);
    EXPECT_EQ(array.MakeLinkCopy(3, 3), 0);
    EXPECT_FALSE(array.GetAt(3)->IsLinked());
    EXPECT_EQ(array.MakeLinkCopy(3, 99), 0);

    EXPECT_EQ(array.MakeLinkCopy(2, 5), 0);
    EXPECT_EQ(array.GetAt(5)->GetLink(), 2);
    EXPECT_EQ(array.MakeLinkCopy(5, 7), 1);
    EXPECT_EQ(array.GetAt(7)->GetLink(), 2);

    // 5 and 7 showed 2; when 2 becomes a link to 4 they follow it to 4.
    EXPECT_EQ(array.MakeLinkCopy(4, 2), 0);
    EXPECT_EQ(array.GetAt(2)->GetLink(), 4);
    EXPECT_EQ(array.GetAt(5)->GetLink(), 4);
    EXPECT_EQ(array.GetAt(7)->GetLink(), 4);
    EXPECT_TRUE(array.LinksAreSound());
}

TEST(SheelArray, UnlinkOnlyTouchesLinkedStickers)
{
    CSheelArray array;
    Fill(array, 3);
    array.GetAt(0)->SetBackColor(RGB(1, 2, 3));
    EXPECT_EQ(array.Unlink(0), 0);
    EXPECT_EQ(array.GetAt(0)->GetBackColor(), RGB(1, 2, 3));
    array.MakeLinkCopy(0, 1);
    EXPECT_EQ(array.Unlink(1), 1);
    EXPECT_FALSE(array.GetAt(1)->IsLinked());
}

TEST(SheelArray, ImageInfoText)
{
    CSheelArray array;
    Fill(array, 2);
    EXPECT_TRUE(array.ImageInfoText(2, nullptr).isEmpty());
    EXPECT_TRUE(array.ImageInfoText(-1, nullptr).isEmpty());
    EXPECT_EQ(array.ImageInfoText(1, nullptr), QStringLiteral("シール番号 1\n\n画像なし"));
    array.GetAt(0)->SetImage(MakePicture(3, 2, 0));
    array.GetAt(0)->SetPath(QStringLiteral("/x.bmp"));
    EXPECT_EQ(array.ImageInfoText(0, nullptr),
              QStringLiteral("シール番号 0\n\n画像の場所 : /x.bmp\n\n画像サイズ : 3Pixel × 2Pixel\n\n使用色数 : 24bit\n\nサイズ : 24byte"));
    auto paper = MakePaper(QStringLiteral("p"), 1, 1, 50.5f, 30);
    paper->GetBlock(0)->m_fLeft = 12.5f;
    paper->GetBlock(0)->m_fTop = 7;
    EXPECT_TRUE(array.ImageInfoText(1, paper->GetBlock(0)).endsWith(QStringLiteral("\n\n位置(12.5mm,7mm)\nサイズ(50.5mm,30mm)")));
}

TEST(SheelArray, TransformScopes)
{
    struct Case {
        int scope;
        std::vector<int> turned;
    } cases[] = {{0, {1}}, {2, {0, 2}}, {1, {0, 1, 2}}};
    for (const Case& c : cases) {
        CSheelArray array;
        for (int i = 0; i < 3; ++i) {
            auto* s = new CSheel;
            s->SetImage(MakePicture(4, 2, 0));
            array.SetAt(i, s);
        }
        array.Transform(1, 1, 0, c.scope);
        for (int i = 0; i < 3; ++i) {
            const bool turned = std::find(c.turned.begin(), c.turned.end(), i) != c.turned.end();
            EXPECT_EQ(array.GetAt(i)->GetImageSize(), turned ? (Size{2, 4}) : (Size{4, 2})) << c.scope << " " << i;
        }
    }
}

TEST(SheelArray, InvalidIndexesGiveNothing)
{
    CSheelArray array;
    Fill(array, 1);
    EXPECT_EQ(array.GetAt(-1), nullptr);
    EXPECT_EQ(array.GetAt(1), nullptr);
    ASSERT_NE(array.GetObjectsOf(-1), nullptr);
    EXPECT_EQ(array.GetObjectsOf(-1)->GetSize(), 0);
    EXPECT_EQ(array.ResetAt(4), 0);
    array.GetAt(0)->SetLink(5);
    EXPECT_EQ(array.GetEffective(0), nullptr);
}

TEST(SheelArray, UndoIndexHelpers)
{
    CSheelArray array;
    Fill(array, 3);
    CSheelArray other;
    other.SetAt(0, array.GetAt(2), false);
    std::vector<uint16_t> indices;
    array.GetIndicesIn(other, indices);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0}));
    other.SetAt(0, nullptr, false);
    array.DeleteByIndices({1, 7, 0xFFFF});
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(1), nullptr);
    EXPECT_NE(array.GetAt(0), nullptr);
}

} // namespace
