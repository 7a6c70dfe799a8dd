// Zoom of both views, zoom steps, the grid record, millimetre conversions and
// the display switches, with the settings in a program folder's Nolu.ini.

#include "NoluDocCommandsTestSupport.h"

#include "common/ProfileHelper.h"

namespace {

const QString kEditWindow = QStringLiteral("EditWindow");

TEST(NoluDocZoom, FactorOfAnIndex)
{
    CommandDocument s;
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(1), 1.25);   // a fresh preview
    const std::pair<int, double> cases[] = {{0, 1.0}, {-1, 0.75}, {-3, 0.25}, {-5, 1.0}, {-15, 1.0},
                                            {2, 1.5}, {6, 2.5}, {15, 4.75}};
    for (auto [index, factor] : cases) {
        s.doc->m_nEditZoom = index;
        s.doc->m_nPreviewZoom = index;
        EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), factor) << index;
        EXPECT_DOUBLE_EQ(s.doc->GetZoom(1), factor) << index;
    }
}

TEST(NoluDocZoom, AutomaticFitsThePrintRangeIntoTheEditView)
{
    CommandDocument s;
    s.GivePicture(0, 500, 500);
    s.Current()->SetRect({0, 0, 100, 50});
    s.edit.client = {1000, 1000};
    s.doc->m_nEditZoom = -4;
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), 3.8);   // min(10, 20) capped at 4, x 95 %
    s.edit.client = {150, 1000};
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), 1.5 * 0.95);
    CProfileHelper::WriteProfileInt(QStringLiteral("Edit"), QStringLiteral("PropRate"), 50);
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), 0.75);
    // The preview's automatic index measures the edit view too.
    s.doc->m_nPreviewZoom = -4;
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(1), 0.75);
}

TEST(NoluDocZoom, AutomaticWithoutStickerRangeOrClientIsOne)
{
    CommandDocument s;
    s.doc->m_nEditZoom = -4;
    s.edit.client = {0, 0};
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), 1.0);
    s.edit.client = {800, 600};
    s.doc->SetDocNol(new CSheel, 0);   // no print range
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), 1.0);
    s.doc->m_dNol.RemoveAll();
    EXPECT_DOUBLE_EQ(s.doc->GetZoom(0), 1.0);
}

TEST(NoluDocZoom, ZoomInFromTheAutomaticZoom)
{
    struct Case {
        int clientWidth;   // on a 1600-pixel print range at PropRate 100
        int expected;
    };
    const Case cases[] = {
        {3800, 6},   // 237 %: (137 / 50) x 2 = 4, then + 2
        {1300, 2},   // 81 %: q = 0, then + 2
        {650, 0},    // 40 %: q = -2, index -1, then + 1
        {1600, 2},   // 100 %: 0, then + 2
    };
    for (const Case& c : cases) {
        CommandDocument s;
        CProfileHelper::WriteProfileInt(QStringLiteral("Edit"), QStringLiteral("PropRate"), 100);
        s.GivePicture(0, 1600, 1600);
        s.edit.client = {c.clientWidth, 100000};
        s.doc->m_nEditZoom = -4;
        s.doc->ExecuteZoomCommand(32976);
        EXPECT_EQ(s.doc->m_nEditZoom, c.expected) << c.clientWidth;
        EXPECT_EQ(s.edit.layouts, QList<bool>{true});
    }
}

TEST(NoluDocZoom, ToolbarStepsAndTheirStates)
{
    CommandDocument s;
    struct Step {
        int command;
        int from;
        int to;
    };
    const Step steps[] = {
        {32976, -3, -2}, {32976, -1, 0}, {32976, 0, 2}, {32976, 3, 5}, {32976, 14, 15},
        {32977, 2, 0}, {32977, 0, -1}, {32977, -2, -3}, {32977, 5, 3},
    };
    for (const Step& step : steps) {
        s.doc->m_nEditZoom = step.from;
        s.doc->ExecuteZoomCommand(step.command);
        EXPECT_EQ(s.doc->m_nEditZoom, step.to) << step.command << " from " << step.from;
    }
    const auto enabled = [&](int command, int index) {
        s.doc->m_nEditZoom = index;
        bool on = false, checked = false;
        EXPECT_TRUE(s.doc->UpdateZoomCommandState(command, on, checked));
        return on;
    };
    EXPECT_TRUE(enabled(32977, -2));
    EXPECT_FALSE(enabled(32977, -3));   // 25 %
    EXPECT_FALSE(enabled(32977, -4));   // automatic
    EXPECT_TRUE(enabled(32976, 14));
    EXPECT_FALSE(enabled(32976, 15));   // the largest zoom
}

TEST(NoluDocZoom, StepZoomStaysWithinTheZoomsThatShowSomething)
{
    struct Step {
        int view;
        int from;
        int direction;
        int to;
    };
    const Step steps[] = {
        {0, 14, 0, 15}, {0, 15, 0, 15},    // 475 % is the largest
        {0, -2, 1, -3}, {0, -3, 1, -3},    // 25 % the smallest: -5 and below would show 100 %
        {0, 0, 1, -1}, {0, 5, 0, 6},
        {1, 2, 1, 1}, {1, 1, 1, 1},        // the preview's multiplier never reaches 0
        {1, 14, 0, 15}, {1, 15, 0, 15},
    };
    CommandDocument s;
    for (const Step& step : steps) {
        int& index = step.view == 0 ? s.doc->m_nEditZoom : s.doc->m_nPreviewZoom;
        index = step.from;
        const int redraws = s.edit.redraws + s.preview.redraws;
        s.doc->StepZoom(step.direction, step.view);
        EXPECT_EQ(index, step.to) << step.view << " from " << step.from;
        // Only a step that changed something redraws.
        EXPECT_EQ(s.edit.redraws + s.preview.redraws > redraws, step.to != step.from) << step.from;
    }
    // From the automatic fit a step starts at the fixed zoom nearest it.
    s.edit.client = {1000, 1000};
    s.doc->m_nEditZoom = -4;
    const double automatic = s.doc->GetZoom(0);
    s.doc->StepZoom(1, 0);
    EXPECT_GE(s.doc->m_nEditZoom, -3);
    EXPECT_LT(s.doc->GetZoom(0), automatic + 0.5);
}

TEST(NoluDocZoom, FixedZoomsAndGridStepsAreCheckedWhileCurrent)
{
    const std::pair<int, int> zooms[] = {{32952, 6}, {32951, 4}, {32950, 2}, {32933, 0},
                                         {32934, -1}, {32935, -2}, {32936, -3}, {32943, -4}};
    const std::pair<int, int> grids[] = {{32927, 1}, {32928, 3}, {32929, 5}, {32930, 10}, {32925, 0}};
    CommandDocument s;
    for (auto [command, index] : zooms) {
        s.edit.layouts.clear();
        ASSERT_TRUE(CNoluDoc::HandlesZoomCommand(command));
        s.doc->ExecuteZoomCommand(command);
        EXPECT_EQ(s.doc->m_nEditZoom, index);
        EXPECT_EQ(s.edit.layouts, QList<bool>{false});
        for (auto [other, otherIndex] : zooms) {
            bool enabled = false, checked = false;
            s.doc->UpdateZoomCommandState(other, enabled, checked);
            EXPECT_EQ(checked, otherIndex == index) << other;
        }
    }
    for (auto [command, step] : grids) {
        s.doc->ExecuteZoomCommand(command);
        EXPECT_EQ(s.doc->m_nGridStep, step);
        for (auto [other, otherStep] : grids) {
            bool enabled = false, checked = false;
            s.doc->UpdateZoomCommandState(other, enabled, checked);
            EXPECT_EQ(checked, otherStep == step) << other;
        }
    }
    s.doc->m_nEditZoom = 5;   // odd, from StepZoom: no fixed entry
    for (auto [command, index] : zooms) {
        bool enabled = false, checked = true;
        s.doc->UpdateZoomCommandState(command, enabled, checked);
        EXPECT_FALSE(checked) << command;
    }
}

TEST(NoluDocZoom, ZoomGridAndFramesLiveOnInTheSettings)
{
    SettingsFolder folder;
    ScriptedAnswerer answers;   // the missing JPEG library is reported
    {
        CNoluDoc doc;
        EXPECT_EQ(doc.m_nEditZoom, -4);
        EXPECT_EQ(doc.m_nGridStep, 5);
        EXPECT_EQ(doc.m_bDrawAllFrames, 1);
        doc.ExecuteZoomCommand(32951);
        doc.ExecuteZoomCommand(32930);
        doc.ExecuteZoomCommand(32926);
        doc.StepZoom(0, 1);   // the preview's zoom is not kept
    }
    EXPECT_EQ(CProfileHelper::GetProfileInt(kEditWindow, QStringLiteral("Rate"), 99), 4);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Draw"), QStringLiteral("GridDraw"), 99), 10);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Object"), QStringLiteral("DrawTrackAll"), 99), 0);
    CNoluDoc again;
    EXPECT_EQ(again.m_nEditZoom, 4);
    EXPECT_EQ(again.m_nGridStep, 10);
    EXPECT_EQ(again.m_bDrawAllFrames, 0);
    EXPECT_EQ(again.m_nPreviewZoom, 1);
}

TEST(NoluDocZoom, DisplaySwitchesLiveOnlyInTheSettings)
{
    SettingsFolder folder;
    ScriptedAnswerer answers;
    CNoluDoc doc;
    const std::pair<int, const char*> switches[] = {{32923, "Lendering"}, {32924, "DrawSelectRect"}};
    for (auto [command, key] : switches) {
        const QString name = QString::fromLatin1(key);
        bool enabled = false, checked = false;
        ASSERT_TRUE(doc.UpdateZoomCommandState(command, enabled, checked));
        EXPECT_TRUE(checked);   // default 1
        doc.ExecuteZoomCommand(command);
        EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Disp"), name, 9), 0);
        doc.UpdateZoomCommandState(command, enabled, checked);
        EXPECT_FALSE(checked);
        CProfileHelper::WriteProfileInt(QStringLiteral("Disp"), name, 7);
        doc.ExecuteZoomCommand(command);
        EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Disp"), name, 9), 0) << "anything but 0 becomes 0";
    }
    bool enabled = false, checked = true;
    doc.ExecuteZoomCommand(32921);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Text"), QStringLiteral("IEBug"), 0), 1);
    ASSERT_TRUE(doc.UpdateZoomCommandState(32921, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
}

// ---- millimetres and the grid -------------------------------------------------------------------

// One sticker 90 mm wide with 5 mm margins left and right: 80 mm printable.
struct MillimetreDocument : CommandDocument {
    MillimetreDocument() : CommandDocument(1, 1, 90, 60)
    {
        CPaperInfo* block = doc->GetOrientedBlock();
        block->m_fCutLeft = 5;
        block->m_fCutRight = 5;
        block->m_fCutTop = 5;
        block->m_fCutBottom = 5;
        GivePicture(0, 600, 600);
        Current()->SetFittedPrintRect({20, 10, 420, 260});   // 400 pixels
        doc->m_nEditZoom = 0;
    }
};

TEST(NoluDocZoom, PixelsPerMillimetre)
{
    MillimetreDocument s;
    EXPECT_DOUBLE_EQ(s.doc->GetPixelsPerMillimeter(1), 5.0);
    EXPECT_DOUBLE_EQ(s.doc->GetPixelsPerMillimeter(0), 0.2);
    s.Current()->SetFittedPrintRect({});
    EXPECT_DOUBLE_EQ(s.doc->GetPixelsPerMillimeter(1), 0.0);
    EXPECT_DOUBLE_EQ(s.doc->GetPixelsPerMillimeter(0), 0.0);
    s.doc->m_dNol.RemoveAll();
    EXPECT_DOUBLE_EQ(s.doc->GetPixelsPerMillimeter(1), 0.0);
}

TEST(NoluDocZoom, ViewPointsInMillimetres)
{
    MillimetreDocument s;
    double x = -1, y = -1;
    s.doc->ViewToMillimeters(70, 60, x, y);
    EXPECT_DOUBLE_EQ(x, 10.0);
    EXPECT_DOUBLE_EQ(y, 10.0);
    s.doc->m_nEditZoom = 4;   // 200 %: origin (40, 20), 0.1 mm per view pixel
    s.doc->ViewToMillimeters(140, 20, x, y);
    EXPECT_DOUBLE_EQ(x, 10.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    s.doc->m_dNol.RemoveAll();
    s.doc->ViewToMillimeters(140, 20, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(NoluDocZoom, GridOfAPlainBlock)
{
    MillimetreDocument s;
    s.edit.scroll = {5, 3};
    CGridInfo grid;
    EXPECT_EQ(s.doc->GetGridMetrics(grid), 0);
    EXPECT_EQ(grid.xOrigin, 15);
    EXPECT_EQ(grid.yOrigin, 7);
    EXPECT_DOUBLE_EQ(grid.xStep, 25.0);   // 5 mm at 5 pixels per millimetre
    EXPECT_DOUBLE_EQ(grid.yStep, 25.0);
    EXPECT_EQ(grid.linesAcross, 16);      // 80 / 5
    EXPECT_EQ(grid.linesDown, 10);        // 50 / 5
    EXPECT_DOUBLE_EQ(grid.scale, 1.0);

    s.doc->ExecuteZoomCommand(32925);     // no grid
    CGridInfo none;
    s.doc->GetGridMetrics(none);
    EXPECT_EQ(none.xStep, 0.0);
    EXPECT_EQ(none.yStep, 0.0);
    EXPECT_EQ(none.linesAcross, 0);
    EXPECT_EQ(none.linesDown, 0);
}

TEST(NoluDocZoom, GridFollowsRuledLines)
{
    struct Case {
        int rotation;
        bool acrossExpected;   // the lines stand upright: the count goes across
        double stepExpected;
    };
    const Case cases[] = {{0, false, 40.0}, {1, true, -40.0}, {3, true, 40.0}};
    for (const Case& c : cases) {
        MillimetreDocument s;
        CPaperInfo* block = s.doc->GetOrientedBlock();
        block->m_fLineCount = 5;
        block->m_fLineSpacing = 8;
        block->m_fLineLength = 60;
        block->m_nRotation = c.rotation;
        CGridInfo grid;
        s.doc->GetGridMetrics(grid);
        EXPECT_EQ(c.acrossExpected ? grid.linesAcross : grid.linesDown, 5) << c.rotation;
        EXPECT_EQ(c.acrossExpected ? grid.linesDown : grid.linesAcross, 0) << c.rotation;
        EXPECT_DOUBLE_EQ(c.acrossExpected ? grid.xStep : grid.yStep, c.stepExpected) << c.rotation;
        EXPECT_EQ(c.acrossExpected ? grid.yStep : grid.xStep, 0.0) << c.rotation;
    }
}

TEST(NoluDocZoom, DrawAllFramesIsToggled)
{
    CommandDocument s;
    bool enabled = false, checked = false;
    s.doc->UpdateZoomCommandState(32926, enabled, checked);
    EXPECT_TRUE(checked);
    s.doc->ExecuteZoomCommand(32926);
    EXPECT_EQ(s.doc->m_bDrawAllFrames, 0);
    s.doc->UpdateZoomCommandState(32926, enabled, checked);
    EXPECT_FALSE(checked);
}

} // namespace
