// The index printing of the document: the multi-line creator's lines become
// text objects on the ruled lines of the current sticker, in one undo step.

#include "IndexCardBlock.h"
#include "NoluDocCommandsTestSupport.h"

#include "document/MultiLineDlg.h"
#include "document/MultiLinePlan.h"
#include "objects/NolText.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "paper/StickerShapes.h"

#include <cmath>

namespace {

QStringList TwelveTitles()
{
    QStringList titles;
    for (int i = 1; i <= 12; ++i)
        titles << QStringLiteral("%1曲目のタイトル").arg(i);
    return titles;
}

LOGFONT GothicFont()
{
    LOGFONT font;
    font.lfHeight = -60;
    font.lfCharSet = 128;
    SetFaceName(font, QStringLiteral("ＭＳ Ｐゴシック"));
    return font;
}

struct IndexDocument : CommandDocument {
    IndexDocument() : CommandDocument(1, 2, kIndexCardWidthMm, kIndexCardHeightMm)
    {
        GiveIndexCardLines(*doc->GetCurrentPaper()->GetBlock(0));
        if (Current()->GetRect().IsEmpty())
            GivePicture(0, 1210, 1200);
        Settle();
    }
    void Answer(const QStringList& paragraphs, int columns = 1, int textsPerLine = 1)
    {
        CDocumentDialogs::Current().multiLine = [=](CMultiLineData& data) {
            EXPECT_NE(data.block, nullptr);
            data.paragraphs = paragraphs;
            data.paragraphCount = columns;
            data.textsPerLine = textsPerLine;
            data.font = GothicFont();
            data.textColor = 0x0000FF;
            return true;
        };
    }
    std::vector<CNolText*> Texts() const
    {
        std::vector<CNolText*> texts;
        for (int i = 0; i < Objects()->GetSize(); ++i)
            if (auto* text = dynamic_cast<CNolText*>(Objects()->GetAt(i)))
                texts.push_back(text);
        return texts;
    }
    // Where ruled line i lies on the sticker's picture, as the editing view draws it.
    Point LineStart(int i) const
    {
        const Rect r = Current()->GetRect();
        Point start, end;
        GetLineEnds(*doc->GetOrientedBlock(), i, r.left, r.top, r.right, r.bottom, true, start, end);
        return start;
    }
    double PixelsPerMm() const
    {
        const CPaperInfo& b = *doc->GetOrientedBlock();
        return Current()->GetRect().Width() / double(b.m_fWidth - b.m_fCutLeft - b.m_fCutRight);
    }
};

}  // namespace

TEST(IndexPrint, EveryTitleSitsOnItsRuledLine)
{
    IndexDocument d;
    d.Answer({TwelveTitles().join(QStringLiteral("\r\n"))});
    d.doc->OnIndexPrint();
    const std::vector<CNolText*> texts = d.Texts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(d.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(d.doc->IsModified());
    const double g = d.PixelsPerMm();
    for (int i = 0; i < 12; ++i) {
        const Rect r = texts[size_t(i)]->m_rcPosition;
        const Point line = d.LineStart(i);
        EXPECT_EQ(texts[size_t(i)]->m_attr.m_strText, TwelveTitles()[i]);
        // The text stands on its line, a millimetre in from the line's start.
        EXPECT_NEAR(r.bottom, line.y, 2) << i;
        EXPECT_NEAR(r.left, line.x + g, 2) << i;
        EXPECT_NEAR(r.Height(), 8 * 0.8 * g, 2) << i;
        EXPECT_EQ(texts[size_t(i)]->m_attr.m_fill.m_color, 0x0000FFu);
        EXPECT_EQ(texts[size_t(i)]->m_logFont.lfHeight, texts[0]->m_logFont.lfHeight);
        EXPECT_EQ(GetFaceName(texts[size_t(i)]->m_logFont), QStringLiteral("ＭＳ Ｐゴシック"));
    }
    EXPECT_EQ(d.Objects()->GetFirstSelected(), 11);

    // One undo step takes the sticker back as it was.
    d.doc->OnIndexPrint();
    EXPECT_EQ(d.doc->undo.size(), 2);
}

TEST(IndexPrint, LongLinesShrinkTogetherAndStayOnTheirLines)
{
    IndexDocument d;
    d.Answer({QStringLiteral("短い\r\nとても長い曲名がここに入りますがこの行はとても長くて線からはみ出しそうです")});
    d.doc->OnIndexPrint();
    const std::vector<CNolText*> texts = d.Texts();
    ASSERT_EQ(texts.size(), 2u);
    const double g = d.PixelsPerMm();
    for (int i = 0; i < 2; ++i) {
        const Rect r = texts[size_t(i)]->m_rcPosition;
        EXPECT_LE(r.Width(), (100 - 1) * g + 1) << i;
        EXPECT_NEAR(r.bottom, d.LineStart(i).y, 2) << i;
    }
    EXPECT_LT(texts[1]->m_rcPosition.Height(), 8 * 0.8 * g - 2);
    EXPECT_EQ(texts[0]->m_logFont.lfHeight, texts[1]->m_logFont.lfHeight);
}

TEST(IndexPrint, ColumnsAndTextsPerLine)
{
    struct Case {
        int columns, textsPerLine;
        QStringList paragraphs;
        int expected;
    } cases[] = {
        // Three columns of a 100 mm line start 100 / 3 - 2 mm apart.
        {3, 1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 3},
        // Two texts per ruled line: the first two rows lie above the first line.
        {1, 2, {QStringLiteral("a\r\nb\r\nc")}, 3},
        // Empty lines make no text; lines past count + 1 are dropped.
        {1, 1, {QStringLiteral("a\r\n\r\nc\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12")}, 12},
    };
    for (const Case& c : cases) {
        IndexDocument d;
        d.Answer(c.paragraphs, c.columns, c.textsPerLine);
        d.doc->OnIndexPrint();
        const std::vector<CNolText*> texts = d.Texts();
        ASSERT_EQ(int(texts.size()), c.expected) << c.columns << " " << c.textsPerLine;
        const double g = d.PixelsPerMm();
        if (c.columns == 3) {
            EXPECT_NEAR(texts[1]->m_rcPosition.left - texts[0]->m_rcPosition.left, (100.0 / 3 - 2) * g, 2);
            EXPECT_NEAR(texts[2]->m_rcPosition.left - texts[0]->m_rcPosition.left, 2 * (100.0 / 3 - 2) * g, 2);
        }
        if (c.textsPerLine == 2) {
            EXPECT_NEAR(texts[1]->m_rcPosition.bottom, d.LineStart(0).y, 2);
            EXPECT_NEAR(texts[2]->m_rcPosition.bottom, d.LineStart(0).y + 4 * g, 2);
            EXPECT_LT(texts[0]->m_rcPosition.bottom, d.LineStart(0).y - 2);
        }
    }
}

TEST(IndexPrint, TurnedBlockTurnsTheTextsOntoItsLines)
{
    IndexDocument d;
    CPaperInfo& block = *d.doc->GetCurrentPaper()->GetBlock(0);
    std::unique_ptr<CPaperInfo> turned = block.CreateRotated(1);
    ASSERT_TRUE(turned);
    block = *turned;
    d.Answer({QStringLiteral("一曲目\r\n二曲目\r\n三曲目")});
    d.doc->OnIndexPrint();
    const std::vector<CNolText*> texts = d.Texts();
    ASSERT_EQ(texts.size(), 3u);
    const double g = d.PixelsPerMm();
    for (int i = 0; i < 3; ++i) {
        // The box turns about its centre: a quarter turn to the right puts
        // the text's foot on the line, which now runs down the sticker.
        CNolText& text = *texts[size_t(i)];
        const Rect r = text.m_rcPosition;
        const double cx = (r.left + r.right) / 2.0;
        const double cy = (r.top + r.bottom) / 2.0;
        const Point line = d.LineStart(i);
        EXPECT_NEAR(text.GetAngle(), 3 * M_PI / 2, 1e-6) << i;
        EXPECT_NEAR(cx - r.Height() / 2.0, line.x, 2) << i;
        EXPECT_NEAR(cy - r.Width() / 2.0, line.y + g, 2) << i;
    }
}

TEST(IndexPrint, RefusedWithoutTextsOrOnALinkCopy)
{
    IndexDocument d;
    d.Answer({QStringLiteral("\r\n\r\n")});
    d.doc->OnIndexPrint();
    EXPECT_TRUE(d.Texts().empty());
    EXPECT_TRUE(d.doc->undo.isEmpty());
    EXPECT_FALSE(d.doc->IsModified());

    CDocumentDialogs::Current().multiLine = [](CMultiLineData&) { return false; };
    d.doc->OnIndexPrint();
    EXPECT_TRUE(d.Texts().empty());

    bool asked = false;
    CDocumentDialogs::Current().multiLine = [&](CMultiLineData&) { return asked = true; };
    d.doc->m_dNol.MakeLinkCopy(1, 0);
    d.doc->SelectSticker(0);
    d.doc->OnIndexPrint();
    EXPECT_FALSE(asked);
    EXPECT_EQ(d.answers.MessageTexts(), QStringList{QStringLiteral("リンクコピーされています｡")});
}

// A sticker without ruled lines: the creator says so and creates nothing.
TEST(IndexPrint, BlockWithoutRuledLinesIsRefusedByTheCreator)
{
    IndexDocument d;
    d.doc->GetCurrentPaper()->GetBlock(0)->m_fLineCount = 0.5f;
    bool ran = false;
    SetMultiLineDialogRunner([&](CMultiLineDlg&) { return ran = true; });
    d.doc->OnIndexPrint();
    SetMultiLineDialogRunner(nullptr);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(d.Texts().empty());
    ASSERT_EQ(d.answers.messages.size(), 1);
    EXPECT_EQ(d.answers.messages[0].text, CMultiLineDlg::NoRuledLinesMessage());
    EXPECT_EQ(d.answers.messages[0].type & MB_ICONMASK, unsigned(MB_ICONSTOP));
}

TEST(IndexPrint, PrintSettingsNeedAPaper)
{
    IndexDocument d;
    const CPolyPaper* asked = nullptr;
    CDocumentDialogs::Current().printSettings = [&](const CPolyPaper& paper) {
        asked = &paper;
        return true;
    };
    d.doc->ExecuteIndexCommand(32878);
    EXPECT_EQ(asked, d.doc->GetCurrentPaper());
    asked = nullptr;
    d.doc->SetCurrentPaper(nullptr);
    d.doc->OnPrintSettings();
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(d.answers.MessageTexts(), QStringList{QStringLiteral("用紙を選択してください")});
}
