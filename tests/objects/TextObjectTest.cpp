#include "objects/FontDlgData.h"
#include "objects/NolText.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "support/RecordingHost.h"

#include "common/ProfileHelper.h"
#include "platform/Archive.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/Bytes.h"
#include "support/ObjectDrawing.h"
#include "support/ObjectRecords.h"
#include "support/TempProgramFolder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Text records go in sections of version 13.
QByteArray Store(CNolText& text) { return StoreRecord(text, 13); }
void Load(CNolText& text, const QByteArray& bytes) { LoadRecord(text, bytes, 13); }

LOGFONT Font(LONG height, LONG escapement = 0)
{
    LOGFONT f;
    f.lfHeight = height;
    f.lfEscapement = escapement;
    f.lfCharSet = 128;
    f.lfQuality = 2;
    SetFaceName(f, QStringLiteral("ＭＳ Ｐゴシック"));
    return f;
}

// The fixed part of every record version: fields 1 to 7.
Bytes Head(int version, const LOGFONT& font, COLORREF fill, const QString& text, int l1, COLORREF l2, int l3)
{
    Bytes b;
    b.i32(version).bytes(LogFontToBytes(font)).u32(fill).sjis(text);
    b.rect(1, 2, 3, 4).rect(10, 20, 110, 50).i32(l1).u32(l2).i32(l3);
    return b;
}


TEST(TextObjectTest, DefaultsOfANewText)
{
    CNolText text;
    EXPECT_EQ(text.GetTypeTag(), QStringLiteral("NOLTEXT"));
    EXPECT_EQ(text.m_logFont.lfHeight, -14);
    EXPECT_EQ(text.m_logFont.lfCharSet, 128);
    EXPECT_EQ(GetFaceName(text.m_logFont), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(text.m_attr.m_shadow.m_nWidth, 5);  // the settings' default, over the attribute default 3
    EXPECT_EQ(text.m_attr.m_shadow.m_nAngle, 315);
    EXPECT_EQ(text.m_attr.m_fill.m_bEnabled, 1);
    EXPECT_EQ(text.m_attr.m_bKeepAspect, 1);
    EXPECT_EQ(text.m_attr.m_strText, QString());
    EXPECT_EQ(text.m_bNoRotateHandle, 0);
    EXPECT_EQ(text.GetLayoutMode(), CNolText::layoutRotatable);

    const CNolText pasted(QStringLiteral("貼り付け"));
    EXPECT_EQ(pasted.m_attr.m_strText, QStringLiteral("貼り付け"));
    EXPECT_EQ(pasted.m_attr.m_frame.m_nWidth, 10);
    EXPECT_TRUE(CObjectFactory::Create("NOLTEXT") != nullptr);
}

TEST(TextObjectTest, ProfileDefaultsRoundTrip)
{
    TempProgramFolder folder;
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    CProfileHelper::WriteProfileInt("Text", "ContentNum", 2);
    {
        CNolText text;
        EXPECT_EQ(text.m_attr.m_strText, QStringLiteral("ノルク\r\nノルク"));
        text.m_logFont.lfUnderline = 1;
        text.m_logFont.lfCharSet = 0;
        text.m_attr.m_strText = QStringLiteral("一\r\n二\r\n三");
        text.m_attr.m_bMirror = 1;
        text.m_attr.m_nTextLocation = 2;
        text.SaveLoadDefaults(TRUE_);
    }
    CNolText again;
    EXPECT_EQ(again.m_logFont.lfUnderline, 1);
    EXPECT_EQ(again.m_logFont.lfCharSet, 0);
    EXPECT_EQ(again.m_attr.m_strText, QStringLiteral("一\r\n二\r\n三"));
    EXPECT_EQ(again.m_attr.m_nTextLocation, 2);
    EXPECT_EQ(again.m_attr.m_bMirror, 0);  // a constructed text never starts mirrored
    again.SaveLoadDefaults(FALSE_);
    EXPECT_EQ(again.m_attr.m_bMirror, 1);
    CProfileHelper::WriteProfileInt("Text", "ContentNum", 0);
    CNolText empty;
    EXPECT_EQ(empty.m_attr.m_strText, QString());
    CProfileStore::SetCurrent(nullptr);
}

TEST(TextObjectTest, Version11RecordBytes)
{
    CNolText text;
    text.m_logFont = Font(-20, 900);
    text.m_attr.m_strText = QStringLiteral("名前\r\nabc");
    text.m_attr.m_fill.m_color = 0x112233;
    text.m_rcOutline = {1, 2, 3, 4};
    text.m_rcPosition = {10, 20, 110, 50};
    text.SetName(QStringLiteral("テキスト 1"));
    text.m_bAntiAlias = 1;
    CTextAttr& a = text.m_attr;
    a.m_background = {0xAA, 0, 1, 0, 0, 0};
    a.m_outline = {0xBB, 4, 0, 0, 0, 0};
    a.m_frame = {0xCC, 7, 1, 0, 0, 0};
    a.m_shadow = {0xDD, 6, 1, 315, 2, 30};
    a.m_fill.m_nBlur = 3;
    a.m_nCharExtra = 2;
    a.m_nLineExtra = 5;
    a.m_ptCircleCenter = {40, 60};
    a.m_bCircleText = 1;
    a.m_nCurveDirection = 1;
    a.m_nTextLocation = 3;
    a.m_bKeepAspect = 0;
    a.m_bMirror = 1;
    text.m_nTransparency = 25;
    text.m_bLock = 1;
    auto record = [](int frameWidth) {
        return Head(11, Font(-20, 900), 0x112233, "名前\r\nabc", 0, 0, 0)
                                    .sjis("テキスト 1")
                                    .i32(1)
                                    .i32(1).i32(0).i32(1).i32(1)
                                    .u32(0xAA).u32(0xBB).u32(0xCC).u32(0xDD)
                                    .i32(4).i32(frameWidth)
                                    .i32(2)
                                    .i32(40).i32(60)
                                    .i32(1).i32(1).i32(3)
                                    .i32(0)
                                    .i32(6)
                                    .i32(5)
                                    .i32(1)
                                    .i32(25).i32(1)
                                    .i32(3).i32(30).i32(2).data();
    };
    EXPECT_EQ(Store(text), record(7));

    // Everything stored reads back, except the frame width, which takes the outline's.
    CNolText loaded;
    Load(loaded, record(7));
    EXPECT_EQ(Store(loaded), record(4));
}

TEST(TextObjectTest, LoadedFrameWidthFollowsTheOutline)
{
    CNolText text;
    Load(text, Head(3, Font(-14), 0, "x", 0, 0, 0).sjis("n").i32(0)
                   .i32(0).i32(1).i32(1).i32(0).u32(1).u32(2).u32(3).u32(4).i32(6).i32(9));
    EXPECT_EQ(text.m_attr.m_outline.m_nWidth, 6);
    EXPECT_EQ(text.m_attr.m_frame.m_nWidth, 6);
    EXPECT_EQ(text.m_attr.m_frame.m_color, 3u);
    EXPECT_EQ(text.GetName(), QStringLiteral("n"));
}

TEST(TextObjectTest, OldRecordVersions)
{
    RecordingHost host;
    CObjectHost::SetMainWindow(&host);
    // Version 0 with the legacy words (1, red, outline): turned to 2700, red outline, no name read.
    CNolText v0;
    v0.SetName(QStringLiteral("before"));
    Load(v0, Head(0, Font(-14), 0, "x", 1, 0x0000FF, 1));
    EXPECT_EQ(v0.m_logFont.lfEscapement, 2700);
    EXPECT_EQ(v0.m_attr.m_outline.m_bEnabled, 1);
    EXPECT_EQ(v0.m_attr.m_outline.m_color, 0x0000FFu);
    EXPECT_EQ(v0.m_attr.m_bKeepAspect, 1);
    EXPECT_EQ(v0.GetName(), QStringLiteral("before"));
    EXPECT_EQ(v0.m_rcPosition, (Rect{10, 20, 110, 50}));
    EXPECT_EQ(host.hints, std::vector<int>{CNolText::kOldRotationHint});

    // Legacy word 2 is a shadow.
    CNolText shadow;
    Load(shadow, Head(0, Font(-14), 0, "x", 0, 0x00FF00, 2));
    EXPECT_EQ(shadow.m_attr.m_shadow.m_bEnabled, 1);
    EXPECT_EQ(shadow.m_attr.m_shadow.m_color, 0x00FF00u);

    // Version 10: turned shows the hint, unturned does not.
    auto v10 = [](LONG escapement) {
        return Head(10, Font(-14, escapement), 0, "x", 0, 0, 0).sjis("").i32(0)
            .i32(0).i32(0).i32(0).i32(0).u32(0).u32(0).u32(0).u32(0).i32(3).i32(3)
            .i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).i32(5).i32(0).i32(0).i32(40).i32(1);
    };
    host.hints.clear();
    CNolText turned;
    Load(turned, v10(900));
    EXPECT_EQ(host.hints, std::vector<int>{CNolText::kOldRotationHint});
    EXPECT_EQ(turned.m_nTransparency, 40);
    EXPECT_EQ(turned.m_bLock, 1);
    host.hints.clear();
    CNolText upright;
    Load(upright, v10(0));
    EXPECT_TRUE(host.hints.empty());
    CObjectHost::SetMainWindow(nullptr);
}

TEST(TextObjectDamaged, TruncatedRecordsLeaveTheObjectAlone)
{
    CNolText source;
    source.m_attr.m_strText = QStringLiteral("保存");
    const QByteArray full = Store(source);
    for (qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(30), qsizetype(70), full.size() - 1}) {
        CNolText text;
        text.m_attr.m_strText = QStringLiteral("元");
        text.m_rcPosition = {1, 1, 2, 2};
        EXPECT_THROW(Load(text, full.left(cut)), CArchiveException) << cut;
        EXPECT_EQ(text.m_attr.m_strText, QStringLiteral("元"));
        EXPECT_EQ(text.m_rcPosition, (Rect{1, 1, 2, 2}));
    }
}

TEST(TextObjectDamaged, OddValuesAreMadeSafe)
{
    // An empty text, a face name without a terminator and an angle far outside 0..3599.
    LOGFONT font = LogFontFromBytes(QByteArray(60, 'A'));
    font.lfHeight = -12;
    font.lfEscapement = -123456;
    CNolText text;
    Load(text, Head(2, font, 0, "", 0, 0, 0).sjis("").i32(0));
    EXPECT_GE(text.m_logFont.lfEscapement, 0);
    EXPECT_LT(text.m_logFont.lfEscapement, 3600);
    EXPECT_EQ(GetFaceName(text.m_logFont), QString(32, u'A'));
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CViewContext context;
    text.Draw(&painter, &context);
    text.RecalcExtent(&context);
    text.m_attr.m_bCircleText = 1;
    text.m_attr.m_strText = QStringLiteral("円");
    text.m_rcPosition = {};
    text.Draw(&painter, &context);  // anchor on the centre: radius 0
    EXPECT_EQ(text.m_dArcRadius, 0.0);
    const auto negative = Bytes().i32(-1).bytes(QByteArray(100, '\0'));
    EXPECT_THROW(Load(text, negative), CArchiveException);
}

// The four ways a text is drawn: turned glyphs, stretched, along an arc, mirrored.
void DrawInEveryLayout(CNolText& text, double zoom)
{
    const struct {
        int keepAspect, circle, mirror;
    } layouts[] = {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 1}};
    for (const auto& l : layouts) {
        text.m_attr.m_bKeepAspect = l.keepAspect;
        text.m_attr.m_bCircleText = l.circle;
        text.m_attr.m_bMirror = l.mirror;
        text.m_attr.m_ptCircleCenter = {30, 200};
        text.m_attr.m_shadow.m_bEnabled = 1;
        text.m_attr.m_outline.m_bEnabled = 1;
        text.m_rcPosition = {5, 5, 60, 40};
        text.SetZoom(zoom);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CViewContext context;
        text.Draw(&painter, &context);
    }
}

// A few changed bytes give a text a height no font engine makes (the
// engine then hands back a font that crashes when its name is asked for).
TEST(TextObjectDamaged, HeightsBeyondAnyFontAreReadAsTheDefault)
{
    for (const LONG height : {LONG(-70000), LONG(70000), std::numeric_limits<LONG>::min(), LONG(-32768)}) {
        CNolText text;
        Load(text, Head(2, Font(height), 0, "日本", 0, 0, 0).sjis("").i32(0));
        EXPECT_EQ(text.m_logFont.lfHeight, -14) << height;
        DrawInEveryLayout(text, 1.0);
    }
    // The largest height a text keeps is read as it is.
    CNolText largest;
    Load(largest, Head(2, Font(-32767), 0, "日本", 0, 0, 0).sjis("").i32(0));
    EXPECT_EQ(largest.m_logFont.lfHeight, -32767);
}

TEST(TextObjectDamaged, HeightsFromTheSettingsAreKeptUsable)
{
    TempProgramFolder folder;
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    CProfileHelper::WriteProfileInt("Text", "lfHeight", -70000);
    CNolText text;
    EXPECT_EQ(text.m_logFont.lfHeight, -14);
    CProfileStore::SetCurrent(nullptr);
}

// A text of a height it may keep, drawn at a zoom that takes the font past
// what the font engine makes, is drawn in the largest font it does make.
TEST(TextObjectDamaged, LargeTextsAtHighZoomDrawInTheLargestFont)
{
    CNolText text;
    text.m_attr.m_strText = QStringLiteral("日本");
    text.m_logFont = Font(-30000);
    DrawInEveryLayout(text, 4.0);
    EXPECT_EQ(LogFontToQFont(text.m_logFont, -120000).pixelSize(), 32767);
    EXPECT_EQ(LogFontToQFont(text.m_logFont, std::numeric_limits<LONG>::min()).pixelSize(), 32767);
    EXPECT_LE(LogFontToQFont(text.m_logFont, 1000000).pixelSize(), 32767);  // a cell height
    text.m_attr.m_bKeepAspect = 0;
    text.m_attr.m_bCircleText = 0;
    text.SetZoom(4.0);
    EXPECT_EQ(text.GetDisplayFontHeight(nullptr), -32767);
    // Enlarging on the sticker stops at the largest height too.
    text.m_rcPosition = {0, 0, 10, 10};
    text.SetRect({0, 0, 100, 100}, TRUE_);
    EXPECT_EQ(text.m_logFont.lfHeight, -32767);
}

TEST(TextObjectTest, AnglesAndRotation)
{
    CNolText text;
    EXPECT_TRUE(text.Rotate(90));
    EXPECT_EQ(text.m_logFont.lfEscapement, 2700);
    text.m_logFont.lfEscapement = 0;
    text.Rotate(-90);
    EXPECT_EQ(text.m_logFont.lfEscapement, 900);
    EXPECT_NEAR(text.GetAngle(), 3.1415926535 / 2, 1e-9);
    text.m_attr.m_bKeepAspect = 0;
    EXPECT_EQ(text.GetAngle(), 0.0);
    EXPECT_FALSE(text.IsRotatable());
    text.SetAngle(-3.1415926535 / 2);
    EXPECT_EQ(text.m_logFont.lfEscapement, 2700);
    text.SetAngle(7.0);
    EXPECT_EQ(text.m_logFont.lfEscapement, 4010 - 3600);
}

TEST(TextObjectTest, InfoStringsCloneAndNames)
{
    CNolText text;
    text.m_attr.m_strText = QStringLiteral("本文");
    text.SetDefaultName(3);
    text.m_nTransparency = 30;
    text.m_bAntiAlias = 1;
    text.m_attr.m_bCircleText = 1;
    QStringList info;
    text.GetInfoStrings(info);
    EXPECT_EQ(info, (QStringList{"テキスト 3", "30%", "Text", "AEあり円形文字 : 本文"}));
    text.m_bAntiAlias = 0;
    text.m_attr.m_bCircleText = 0;
    text.GetInfoStrings(info);
    EXPECT_EQ(info[3], QStringLiteral(" : 本文"));

    text.m_bLock = 1;
    text.m_rcPosition = {5, 6, 70, 80};
    text.m_logFont.lfHeight = -33;
    CNolObject* copy = nullptr;
    text.Clone(copy);
    std::unique_ptr<CNolObject> owned(copy);
    auto* clone = dynamic_cast<CNolText*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_attr, text.m_attr);
    EXPECT_EQ(clone->m_logFont.lfHeight, -33);
    EXPECT_EQ(clone->m_rcPosition, text.m_rcPosition);
    EXPECT_EQ(clone->GetName(), text.GetName());
    EXPECT_EQ(clone->m_bLock, 0);
    EXPECT_EQ(clone->m_nTransparency, 0);
}

TEST(TextObjectTest, UsableTextsAndSetTextAndFont)
{
    CNolText text;
    EXPECT_FALSE(text.SetTextAndFont(QString(), Font(-20)));
    EXPECT_FALSE(text.SetTextAndFont(QStringLiteral("\r\n"), Font(-20)));
    EXPECT_EQ(text.m_logFont.lfHeight, -14);
    text.m_rcPosition = {10, 10, 10, 10};
    EXPECT_TRUE(text.SetTextAndFont(QStringLiteral("日本"), Font(-20)));
    EXPECT_EQ(text.m_logFont.lfHeight, -20);
    EXPECT_GT(text.m_rcPosition.Width(), 30);
    EXPECT_EQ(text.m_rcOutline, text.m_rcPosition);
}

TEST(TextObjectTest, ConstructRunsTheDialog)
{
    RecordingHost view;
    CViewContext context;
    context.m_ptMouse = {30, 40};
    CNolText text;
    EXPECT_FALSE(text.Construct(Font(-20), &context)) << "no view";
    context.m_pView = &view;

    SetFontDialogRunner([](CFontDlgData&) { return false; });
    EXPECT_FALSE(text.Construct(Font(-20), &context));
    SetFontDialogRunner([](CFontDlgData& d) {
        d.m_attr.m_strText = QStringLiteral("\r\n");
        return true;
    });
    EXPECT_FALSE(text.Construct(Font(-20), &context));
    EXPECT_EQ(text.m_rcPosition, Rect{});

    SetFontDialogRunner([](CFontDlgData& d) {
        d.m_attr.m_strText = QStringLiteral("新しい");
        d.m_nAngleDegrees = 0;
        return true;
    });
    ASSERT_TRUE(text.Construct(Font(-20), &context));
    SetFontDialogRunner({});
    EXPECT_EQ(text.m_attr.m_strText, QStringLiteral("新しい"));
    EXPECT_EQ(text.m_rcPosition.left, 30);
    EXPECT_EQ(text.m_rcPosition.top, 40);
    EXPECT_GT(text.m_rcPosition.Width(), 45);  // three 20-pixel characters
    EXPECT_LT(text.m_rcPosition.Width(), 62);
    EXPECT_EQ(text.m_rcOutline, text.m_rcPosition);
    EXPECT_EQ(text.m_logFont.lfQuality, 2);
}

}  // namespace

namespace {

TEST(TextObjectFuzz, RandomRecordsNeverCrash)
{
    CNolText source;
    source.m_attr.m_strText = QStringLiteral("元の文字");
    const QByteArray good = Store(source);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    int loaded = 0;
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = good;
        for (int k = 0; k < 6; ++k)
            bytes[int(next() % uint32_t(bytes.size()))] = char(next() & 0xFF);
        if (round % 3 == 0)
            bytes.truncate(int(next() % uint32_t(bytes.size() + 1)));
        CNolText text;
        try {
            Load(text, bytes);
        } catch (const CArchiveException&) {
            continue;
        }
        ++loaded;
        QImage image(64, 64, QImage::Format_RGB32);
        QPainter painter(&image);
        CViewContext context;
        // Drawn as it was read: heights, widths, spacings and blurs are the
        // reader's and the drawing's to keep safe.
        text.Draw(&painter, &context);
        text.m_rcPosition = {0, 0, 60, 60};
        text.Draw(&painter, &context);
    }
    EXPECT_GT(loaded, 30);
}

}  // namespace
