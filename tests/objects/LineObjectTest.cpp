#include "KindTestSupport.h"
#include "support/RecordingHost.h"

#include "objects/LineDlg.h"
#include "objects/NolLine.h"
#include "objects/ObjectFactory.h"

#include "common/ColorBox.h"
#include "common/ProfileHelper.h"
#include "objects/KindDlgHelpers.h"
#include "platform/ArchiveException.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

CNolLine* MakeLine(const Rect& r, int width = 3, COLORREF pen = 0)
{
    auto* line = new CNolLine;
    line->m_rcPosition = r;
    line->m_style.m_nPenWidth = width;
    line->m_style.m_crPen = pen;
    return line;
}

Bytes NewestRecord()
{
    Bytes b;
    b.i32(2).rect(10, 80, 100, 20).sjis(QStringLiteral("ライン1")).u32(0x0000FF).i32(4);
    b.i32(20).i32(1);
    b.i32(1).i32(30).i32(15).i32(25).i32(1).i32(0).i32(40).i32(12).i32(80).i32(0).i32(0).u32(0x00FF00);
    return b;
}

class ProfileScope {
public:
    ProfileScope() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(m_folder.File("Nolu.ini"))); }
    ~ProfileScope() { CProfileStore::SetCurrent(nullptr); }

private:
    TempProgramFolder m_folder;
};

int CountColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Px(image, x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

TEST(LineObjectTest, DefaultsOfANewLine)
{
    CNolLine line;
    EXPECT_EQ(line.GetTypeTag(), QStringLiteral("NOLLINE"));
    EXPECT_EQ(line.m_bKeepAspect, 0);
    EXPECT_EQ(line.m_bAllowInvert, 1);
    EXPECT_EQ(line.m_bAntiAlias, 1);
    EXPECT_EQ(line.m_bNoRotateHandle, 1);
    EXPECT_EQ(line.m_style, CLineStyle{});
    EXPECT_EQ(line.m_style.m_nCurlAngle, 25);
    EXPECT_EQ(line.m_style.m_nArrowWidth, 100);
    EXPECT_EQ(line.m_lineTracker.m_sizeMin, (Size{0, 0}));
    EXPECT_FALSE(line.Rotate(90));
    line.SetDefaultName(2);
    EXPECT_EQ(line.GetName(), QStringLiteral("ライン2"));
    auto made = CObjectFactory::Create(QStringLiteral("NOLLINE"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTypeTag(), QStringLiteral("NOLLINE"));
}

TEST(LineObjectTest, NewestRecordIsWrittenByteForByteAndReadBack)
{
    CNolLine line;
    LoadRecord(line, NewestRecord());
    EXPECT_EQ(line.m_rcPosition, (Rect{10, 80, 100, 20}));
    EXPECT_EQ(line.GetName(), QStringLiteral("ライン1"));
    EXPECT_EQ(line.m_nTransparency, 20);
    EXPECT_EQ(line.m_bLock, 1);
    const CLineStyle expected{0x0000FF, 4, 1, 30, 15, 25, 1, 0, 40, 12, 80, 0, 0, 0x00FF00};
    EXPECT_EQ(line.m_style, expected);
    EXPECT_EQ(StoreRecord(line), NewestRecord().data());
}

TEST(LineObjectTest, OlderRecordsKeepTheLaterDefaults)
{
    for (int version : {0, 1}) {
        Bytes b;
        b.i32(version).rect(1, 2, 3, 4).sjis(QStringLiteral("l")).u32(0xFF).i32(9);
        if (version >= 1)
            b.i32(50).i32(1);
        CNolLine line;
        LoadRecord(line, b);
        CLineStyle expected;
        expected.m_crPen = 0xFF;
        expected.m_nPenWidth = 9;
        EXPECT_EQ(line.m_style, expected) << version;
        EXPECT_EQ(line.m_nTransparency, version >= 1 ? 50 : 0);
        EXPECT_EQ(line.m_bLock, version >= 1 ? 1 : 0);
    }
}

TEST(LineObjectTest, NewerVersionAndTruncatedRecordsAreRefused)
{
    Bytes newer;
    newer.i32(3).bytes(NewestRecord().data().mid(4));
    CNolLine line;
    try {
        LoadRecord(line, newer);
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::badFormat);
    }
    const QByteArray whole = NewestRecord();
    for (int n = 0; n < whole.size(); ++n) {
        CNolLine damaged;
        damaged.m_rcPosition = {5, 5, 6, 6};
        EXPECT_THROW(LoadRecord(damaged, whole.left(n)), CArchiveException) << n;
        EXPECT_EQ(damaged.m_rcPosition, (Rect{5, 5, 6, 6}));
        EXPECT_EQ(damaged.m_style, CLineStyle{});
    }
}

TEST(LineObjectTest, DamagedValuesDrawWithoutHarm)
{
    Bytes b;
    b.i32(2).rect(-100000, 5, 100000, 5).sjis(QString()).u32(0).i32(2000000000).i32(-3).i32(0);
    b.i32(1).i32(-90).i32(-5).i32(-5).i32(1).i32(1).i32(2000).i32(2000000000).i32(-100).i32(1).i32(1).u32(0);
    CNolLine* line = new CNolLine;
    LoadRecord(*line, b);
    EXPECT_EQ(line->m_nTransparency, 0);
    RenderObject(line, 40, 20);
}

TEST(LineObjectTest, ProfileKeepsColourAndWidthOnly)
{
    ProfileScope profile;
    CNolLine line;
    line.m_style.m_crPen = 0x112233;
    line.m_style.m_nPenWidth = 8;
    line.m_style.m_nKind = 1;
    line.SaveLoadDefaults(TRUE_);
    CNolLine again;
    again.SaveLoadDefaults(FALSE_);
    EXPECT_EQ(again.m_style.m_crPen, 0x112233u);
    EXPECT_EQ(again.m_style.m_nPenWidth, 8);
    EXPECT_EQ(again.m_style.m_nKind, 0);
    EXPECT_EQ(CProfileHelper::GetProfileInt("Line", "Kind", -1), -1);
}

TEST(LineObjectTest, BoundingRectIsWidenedByThePenWidthUnzoomed)
{
    CNolLine line;
    line.m_style.m_nPenWidth = 4;
    line.SetZoom(3.0);
    struct Case {
        Rect position;
        Rect bound;
    };
    const Case cases[] = {
        {{10, 20, 50, 20}, {6, 16, 54, 24}},
        {{50, 60, 10, 20}, {54, 64, 6, 16}},
        {{50, 20, 10, 60}, {54, 16, 6, 64}},
    };
    for (const Case& c : cases) {
        line.m_rcPosition = c.position;
        EXPECT_EQ(line.GetBoundingRect(), c.bound);
        EXPECT_EQ(line.GetSize(), (Size{c.bound.Width(), c.bound.Height()}));
    }
}

TEST(LineObjectTest, InfoStringsAndClone)
{
    CNolLine line;
    line.SetName(QStringLiteral("ライン3"));
    line.m_style.m_nPenWidth = 6;
    line.m_style.m_crPen = 0x030201;
    line.m_style.m_nKind = 1;
    line.m_nTransparency = 10;
    line.m_bLock = 1;
    line.m_rcPosition = {1, 2, 30, 40};
    QStringList info;
    line.GetInfoStrings(info);
    EXPECT_EQ(info, (QStringList{QStringLiteral("ライン3"), QStringLiteral("10%"), QStringLiteral("Line"),
                                 QStringLiteral("太さ6 : RGB(1,2,3)")}));
    CNolObject* copy = nullptr;
    line.Clone(copy);
    std::unique_ptr<CNolObject> owned(copy);
    auto* c = dynamic_cast<CNolLine*>(copy);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_style, line.m_style);
    EXPECT_EQ(c->m_rcPosition, line.m_rcPosition);
    EXPECT_EQ(c->GetName(), line.GetName());
    EXPECT_EQ(c->m_bLock, 0);
    EXPECT_EQ(c->m_nTransparency, 0);
}

TEST(LineObjectTest, HorizontalLineIsDrawnThroughTheList)
{
    const QImage image = RenderObject(MakeLine({10, 50, 90, 50}, 3, 0x0000FF));
    EXPECT_EQ(Px(image, 50, 50), 0xFF0000u);
    EXPECT_EQ(Px(image, 50, 49), 0xFF0000u);
    EXPECT_EQ(Px(image, 50, 45), kWhite);
}

TEST(LineObjectTest, HorizontalLineIsHitAlongItsPen)
{
    CNolLine line;
    line.m_rcPosition = {10, 50, 90, 50};
    line.m_style.m_nPenWidth = 4;
    EXPECT_TRUE(line.HitTest(50, 50, nullptr));
    EXPECT_TRUE(line.HitTest(50, 47, nullptr));
    EXPECT_FALSE(line.HitTest(50, 40, nullptr));
    EXPECT_FALSE(line.HitTest(100, 50, nullptr));
    line.m_style.m_nPenWidth = 0;
    EXPECT_TRUE(line.HitTest(50, 51, nullptr));
}

TEST(LineObjectTest, CurlBelowOneIsDrawnAsOne)
{
    auto curly = [](int height, int width) {
        CNolLine* line = MakeLine({10, 50, 110, 50}, 1);
        line->m_style.m_nKind = CLineStyle::kindCurly;
        line->m_style.m_nCurlHeight = height;
        line->m_style.m_nCurlWidth = width;
        return RenderObject(line, 130, 100);
    };
    EXPECT_EQ(curly(0, 20), curly(1, 20));
    EXPECT_EQ(curly(20, 0), curly(20, 1));
    EXPECT_NE(curly(20, 20), curly(1, 20));
    // The curve's middle lies the curl height to the left of the direction (above a rightward line).
    const QImage high = curly(30, 20);
    bool above = false;
    for (int x = 40; x < 80; ++x)
        for (int y = 17; y <= 23; ++y)
            above = above || Px(high, x, y) == 0;
    EXPECT_TRUE(above);
}

TEST(LineObjectTest, EndArrowSitsBeyondTheEndAndTakesItsOwnColour)
{
    CNolLine* line = MakeLine({10, 50, 80, 50}, 4, 0x000000);
    line->m_style.m_bArrowEnd = 1;
    line->m_style.m_bArrowLineColor = 0;
    line->m_style.m_crArrowFill = 0x0000FF;
    const QImage image = RenderObject(line);
    // Head length 14 and half opening 30 degrees: the head runs from x 81
    // (B plus u = 1 along the line) to its point near x 93.
    EXPECT_EQ(Px(image, 87, 50), 0xFF0000u);
    EXPECT_EQ(Px(image, 85, 52), 0xFF0000u);
    EXPECT_EQ(Px(image, 40, 50), 0x000000u);
    EXPECT_EQ(Px(image, 97, 50), kWhite);
    EXPECT_EQ(Px(image, 15, 56), kWhite);  // no head at the start
}

TEST(LineObjectTest, StartArrowInTheLineColour)
{
    CNolLine* line = MakeLine({20, 50, 100, 50}, 2, 0x00FF00);
    line->m_style.m_bArrowStart = 1;
    const QImage image = RenderObject(line);
    EXPECT_EQ(Px(image, 14, 50), 0x00FF00u);
    EXPECT_GT(CountColour(image, 0x00FF00), 80 * 2 + 40);
}

TEST(LineObjectTest, TrackerAndSelection)
{
    CNolLine line;
    line.m_rcPosition = {80, 50, 10, 10};
    line.SetZoom(2.0);
    CViewContext context;
    CObjectTracker tracker;
    line.GetTracker(tracker, &context);
    // Origin and size are scaled and rounded on their own (-139.5 rounds to -139).
    EXPECT_EQ(tracker.m_rect, (Rect{160, 100, 21, 21}));
    EXPECT_EQ(tracker.m_nHandleSize, 10);
    EXPECT_EQ(line.m_lineTracker.m_pContext, &context);
    EXPECT_EQ(context.m_pTrackedObject, &line);

    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    line.DrawSelection(&painter, &context);
    EXPECT_EQ(CountColour(image, 0x0000FF), 0);  // unselected: nothing
    line.SetSelected(TRUE_);
    line.DrawSelection(&painter, &context);
    EXPECT_EQ(Px(image, 166, 104), 0x0000FFu);   // half a handle beyond the end (160, 100)
    EXPECT_EQ(Px(image, 15, 17), 0x0000FFu);     // and beyond the start (21, 21)
}

TEST(LineObjectTest, DraggingAnEndMovesOnlyThatEnd)
{
    RecordingHost main;
    MainWindowScope scope(&main);
    CNolLine line;
    line.m_rcPosition = {10, 10, 80, 50};
    CViewContext context;
    ASSERT_TRUE(line.Track(&context, &main, 80, 50, 1, 0, 0));
    EXPECT_EQ(main.dragRects.size(), 1u);
    line.TrackMove(100, 70);
    EXPECT_TRUE(line.TrackEnd(100, 70));
    EXPECT_EQ(line.m_rcPosition, (Rect{10, 10, 100, 70}));
    // Past the other end the line stays as dragged (inverted), not normalised.
    ASSERT_TRUE(line.Track(&context, &main, 10, 10, 1, 0, 0));
    line.TrackMove(120, 90);
    EXPECT_TRUE(line.TrackEnd(120, 90));
    EXPECT_EQ(line.m_rcPosition.left, 120);
    EXPECT_EQ(line.m_rcPosition.top, 90);
    EXPECT_LT(line.m_rcPosition.right, line.m_rcPosition.left);
}

// ---- the dialog ------------------------------------------------------------------

TEST(LineDialogTest, StraightLineDisablesTheCurlAndKeepsItsValues)
{
    CLineDlgData data;
    data.m_style.m_nKind = CLineStyle::kindCurly;
    data.m_style.m_nCurlHeight = 33;
    CLineDlg dialog(data);
    auto* heightSlider = dialog.findChild<QSlider*>("1331");
    auto* heightEdit = dialog.findChild<QLineEdit*>("1158");
    EXPECT_TRUE(heightSlider->isEnabled());
    EXPECT_EQ(heightEdit->text(), QStringLiteral("33"));
    EXPECT_EQ(dialog.findChild<QLabel*>("1054")->text(), QStringLiteral("高さ"));
    dialog.findChild<QComboBox*>("1329")->setCurrentIndex(0);
    for (const char* id : {"1330", "1331", "1332"})
        EXPECT_FALSE(dialog.findChild<QSlider*>(id)->isEnabled()) << id;
    EXPECT_TRUE(heightEdit->text().isEmpty());
    EXPECT_TRUE(dialog.findChild<QLabel*>("1054")->text().isEmpty());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetData().m_style.m_nKind, 0);
    EXPECT_EQ(dialog.GetData().m_style.m_nCurlHeight, 33);
}

TEST(LineDialogTest, ArrowControlsFollowTheChecks)
{
    CLineDlg dialog(CLineDlgData{});
    auto* angle = dialog.findChild<QSlider*>("1335");
    auto* fill = dialog.findChild<CColorBox*>("1275");
    EXPECT_FALSE(angle->isEnabled());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("1338")->isEnabled());
    dialog.findChild<QCheckBox*>("1334")->setChecked(true);
    EXPECT_TRUE(angle->isEnabled());
    EXPECT_FALSE(fill->isEnabled());  // "線と同じ色" is checked
    dialog.findChild<QCheckBox*>("1339")->setChecked(false);
    EXPECT_TRUE(fill->isEnabled());
    angle->setValue(45);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1160")->text(), QStringLiteral("45"));
    dialog.findChild<QLineEdit*>("1090")->setText(QStringLiteral("x"));
    dialog.accept();
    const CLineStyle& s = dialog.GetData().m_style;
    EXPECT_EQ(s.m_nArrowAngle, 45);
    EXPECT_EQ(s.m_bArrowEnd, 1);
    EXPECT_EQ(s.m_bArrowLineColor, 0);
    EXPECT_EQ(s.m_nPenWidth, 5);  // a non-numeric width keeps the previous value
}

TEST(LineDialogTest, PreviewDrawsTheLineInItsColour)
{
    CLineDlgData data;
    data.m_style.m_crPen = 0x0000FF;
    CLineDlg dialog(data);
    dialog.UpdatePreview();
    const QImage& image = dialog.Preview()->Image();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(CountColour(image, 0xFF0000), 100);
    EXPECT_EQ(Px(image, 2, 2), kWhite);
    dialog.findChild<CColorBox*>("1274")->SetColor(0x00FF00);
    EXPECT_GT(CountColour(dialog.Preview()->Image(), 0x00FF00), 100);
}

TEST(LineDialogTest, PropertyDialogMovesTheMouseByTheScrollAndTakesTheSettings)
{
    ProfileScope profile;
    RecordingHost view;
    CViewContext context;
    context.m_pView = &view;
    context.m_ptMouse = {5, 6};
    context.m_ptScroll = {100, 200};
    context.m_dScale = 2.0;
    CNolLine line;
    double zoomSeen = 0;
    SetLineDialogRunner([&zoomSeen](CLineDlgData& data) {
        zoomSeen = data.m_dPreviewZoom;
        data.m_style.m_nPenWidth = 12;
        return true;
    });
    EXPECT_EQ(line.EditProperties(&context), 1);
    EXPECT_EQ(context.m_ptMouse, (Point{105, 206}));
    EXPECT_EQ(zoomSeen, 2.0);
    EXPECT_EQ(line.m_style.m_nPenWidth, 12);
    EXPECT_EQ(view.invalidated, 1);
    EXPECT_EQ(CProfileHelper::GetProfileInt("Line", "PenWidth", 0), 12);
    SetLineDialogRunner(nullptr);
}
