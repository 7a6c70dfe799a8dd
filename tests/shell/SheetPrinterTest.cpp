#include "shell/SheetPrinter.h"

#include "PrintTestSupport.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kWaku = 0xFF0000;   // blue frames
constexpr COLORREF kCut = 0x0000FF;    // red cut lines

// A page of the printable area at 254 dpi: one pixel is a tenth of a millimetre.
QImage BlankPage(int widthLomm = 1700, int heightLomm = 1600)
{
    QImage image(widthLomm, heightLomm, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void WriteSettings(const PrintSettings& settings)
{
    settings.Save();
}

PrintSettings MarksSettings()
{
    PrintSettings s = PrintSettings::Load();
    s.crWaku = kWaku;
    s.crCut = kCut;
    s.nWidthLomm = 3;
    return s;
}

class SheetPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.paper.AddBlock(MakeBlock(2, 3), QString(), false);
        source.AddStickers(6);
    }

    QImage PrintToImage(int page = 1, PrintPageDevice device = {})
    {
        QImage image = BlankPage();
        QPainter painter(&image);
        CSheetPrinter(source).PrintPage(painter, device, page);
        return image;
    }

    const DrawnSticker* Drawn(int n) const
    {
        for (const DrawnSticker& d : source.drawn)
            if (d.n == n)
                return &d;
        return nullptr;
    }

    MemorySettings settingsStore;
    FakePrintSource source;
};

} // namespace

TEST_F(SheetPrinterTest, EveryStickerGetsItsPlaceInTenthsOfAMillimetre)
{
    PrintToImage();
    ASSERT_EQ(source.drawn.size(), 6u);
    struct Case {
        int n;
        Rect inner;
    } cases[] = {
        {0, {320, 220, 880, 580}},    // 30 mm + 2 mm margin from the left, 20 mm + 2 mm from the top
        {1, {1020, 220, 1580, 580}},  // a column further: 60 mm sticker + 10 mm gap
        {2, {320, 670, 880, 1030}},   // a row further: 40 mm + 5 mm gap
        {5, {1020, 1120, 1580, 1480}},
    };
    for (const Case& c : cases) {
        const DrawnSticker* d = Drawn(c.n);
        ASSERT_TRUE(d) << c.n;
        EXPECT_EQ(d->sticker, c.inner) << c.n;
        EXPECT_TRUE(RectInside(d->dest, c.inner)) << c.n;
        EXPECT_EQ(d->sheetOutput, 1);
        EXPECT_EQ(d->precise, 1);
        EXPECT_EQ(d->page, 1);
    }
}

TEST_F(SheetPrinterTest, PixelsOfFramesCutLinesAndStickers)
{
    PrintSettings s = MarksSettings();
    s.bWaku = 1;
    s.bCut = 1;
    WriteSettings(s);
    const QImage page = PrintToImage();
    EXPECT_EQ(PixelAt(page, 300, 400), kWaku);   // the sticker's own edge
    EXPECT_EQ(PixelAt(page, 320, 400), kCut);    // the printable area's edge
    EXPECT_EQ(PixelAt(page, 310, 400), kWhite);  // the margin between them
    EXPECT_EQ(PixelAt(page, 600, 400), kStickerFill);
    EXPECT_EQ(PixelAt(page, 950, 400), kWhite);  // the gap between the columns
    EXPECT_EQ(PixelAt(page, 1000, 400), kWaku);
}

TEST_F(SheetPrinterTest, CornerMarksAreAFifteenthOfTheShorterSide)
{
    PrintSettings s = MarksSettings();
    s.bWaku = 1;
    s.nOnlyCorner = 1;
    WriteSettings(s);
    const QImage page = PrintToImage();
    // 60 x 40 mm: marks trunc(400 / 15) = 26 units long from each corner.
    EXPECT_EQ(PixelAt(page, 300 + 20, 200), kWaku);
    EXPECT_EQ(PixelAt(page, 300, 200 + 20), kWaku);
    EXPECT_EQ(PixelAt(page, 300 + 35, 200), kWhite);
    EXPECT_EQ(PixelAt(page, 900 - 20, 600), kWaku);
    EXPECT_EQ(PixelAt(page, 600, 200), kWhite);
    EXPECT_EQ(PixelAt(page, 300, 400), kWhite);
}

TEST_F(SheetPrinterTest, FramesOnlyAroundStickersWithDataUnlessTold)
{
    source.stickers[0].blankOnly = true;
    struct Case {
        int onlyValid;
        COLORREF frame;
    } cases[] = {{1, kWhite}, {0, kWaku}};
    for (const Case& c : cases) {
        PrintSettings s = MarksSettings();
        s.bWaku = 1;
        s.bCut = 1;
        s.nOnlyValid = c.onlyValid;
        WriteSettings(s);
        const QImage page = PrintToImage();
        EXPECT_EQ(PixelAt(page, 300, 400), c.frame) << c.onlyValid;
        EXPECT_EQ(PixelAt(page, 320, 400), c.onlyValid ? kStickerFill : kCut) << c.onlyValid;
        EXPECT_EQ(PixelAt(page, 1000, 400), kWaku) << "a sticker with data keeps its frame";
    }
}

TEST_F(SheetPrinterTest, StickerNotPrintedLeavesItsPlaceBlank)
{
    source.stickers[1].printFlag = 0;
    PrintSettings s = MarksSettings();
    s.bWaku = 1;
    s.bCut = 1;
    s.bMultiline = 1;
    s.nOnlyValid = 0;
    WriteSettings(s);
    const QImage page = PrintToImage();
    EXPECT_FALSE(Drawn(1));
    EXPECT_EQ(source.drawn.size(), 5u);
    for (int x : {1000, 1020, 1300})
        EXPECT_EQ(PixelAt(page, x, 400), kWhite) << x;
    EXPECT_EQ(PixelAt(page, 300, 400), kWaku);
}

TEST_F(SheetPrinterTest, NothingWhileBusyWithoutPaperOrWithoutStickers)
{
    const auto blank = BlankPage();
    source.busy = true;
    EXPECT_EQ(PrintToImage(), blank);
    source.busy = false;
    source.hasPaper = false;
    EXPECT_EQ(PrintToImage(), blank);
    source.hasPaper = true;
    source.stickers.clear();
    EXPECT_EQ(PrintToImage(), blank);
    EXPECT_TRUE(source.drawn.empty());
}

TEST_F(SheetPrinterTest, PhysicalOffsetAndUserShiftMoveTheSheet)
{
    struct Case {
        const char* what;
        int extraX, extraY;
        double dpi;
        QPointF offsetPx;
        Rect inner;
    } cases[] = {
        {"plain", 0, 0, 254, {}, {320, 220, 880, 580}},
        {"printer offset", 0, 0, 254, {50, 30}, {270, 190, 830, 550}},
        {"offset at 127 dpi", 0, 0, 127, {25, 15}, {270, 190, 830, 550}},
        {"2 mm right", 20, 0, 254, {}, {340, 220, 900, 580}},
        {"1 mm up, offset", 0, -10, 254, {50, 30}, {270, 180, 830, 540}},
    };
    for (const Case& c : cases) {
        PrintSettings s = PrintSettings::Load();
        s.nExtraXLomm = c.extraX;
        s.nExtraYLomm = c.extraY;
        WriteSettings(s);
        source.drawn.clear();
        PrintToImage(1, PrintPageDevice{c.dpi, c.dpi, c.offsetPx});
        ASSERT_TRUE(Drawn(0)) << c.what;
        EXPECT_EQ(Drawn(0)->sticker, c.inner) << c.what;
    }
}

TEST_F(SheetPrinterTest, DeviceUnitsFollowTheResolution)
{
    PrintSettings s = MarksSettings();
    s.bWaku = 1;
    s.nWidthLomm = 6;
    WriteSettings(s);
    QImage image(1050, 1485, QImage::Format_RGB32);  // 127 dpi: a pixel is 0.2 mm
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CSheetPrinter(source).PrintPage(painter, PrintPageDevice{127, 127, {}}, 1);
    }
    EXPECT_EQ(PixelAt(image, 150, 200), kWaku);   // 30 mm from the left
    EXPECT_EQ(PixelAt(image, 300, 200), kStickerFill);
    EXPECT_EQ(PixelAt(image, 500, 200), kWaku);   // 100 mm: the second column
}

TEST_F(SheetPrinterTest, SlightlyBeyondTheMarginsOnACopyOfTheBlock)
{
    PrintSettings s = PrintSettings::Load();
    s.nLittleHami = 1;
    s.nTyottoLomm = 5;
    s.nExtraYLomm = 10;
    WriteSettings(s);
    PrintToImage();
    ASSERT_TRUE(Drawn(0));
    EXPECT_EQ(Drawn(0)->sticker, (Rect{315, 225, 885, 595}));
    EXPECT_FLOAT_EQ(Drawn(0)->cutTopMm, 1.5f);
    EXPECT_FLOAT_EQ(Drawn(0)->topMm, 21.0f);
    // The stored paper is untouched.
    const CPaperInfo* stored = source.paper.GetBlock(0);
    EXPECT_FLOAT_EQ(stored->m_fCutTop, 2.0f);
    EXPECT_FLOAT_EQ(stored->m_fCutLeft, 2.0f);
    EXPECT_FLOAT_EQ(stored->m_fTop, 20.0f);
    EXPECT_FLOAT_EQ(stored->m_fLeft, 30.0f);
}

TEST_F(SheetPrinterTest, StickerNumbersRunOnAcrossBlocks)
{
    source.paper.RemoveAllBlocks();
    source.paper.AddBlock(MakeBlock(2, 1), QString(), false);
    source.paper.AddBlock(MakeBlock(1, 2, 30, 100), QString(), true);
    source.stickers.resize(3);
    PrintToImage();
    ASSERT_EQ(source.drawn.size(), 3u);
    EXPECT_EQ(source.drawn[2].n, 2);
    EXPECT_EQ(source.drawn[2].sticker, (Rect{320, 1020, 880, 1380}));
}

TEST_F(SheetPrinterTest, PlacementFollowsTheStickersPrintSettings)
{
    // A picture twice as wide as the sticker's inner area, printed centred
    // and then 5 mm further right at the fixed position.
    PrintedSticker& s = source.stickers[0];
    s.placementPx = Rect{0, 0, 1120, 360};
    s.placement.pictureSize = Size{1120, 360};
    PrintToImage();
    const Rect centred = Drawn(0)->dest;
    EXPECT_TRUE(RectInside(centred, Rect{320, 220, 880, 580}));
    source.drawn.clear();
    s.placement.usePosition = 1;
    s.placement.printLeftMm = 5;
    PrintToImage();
    EXPECT_EQ(Drawn(0)->dest.left, centred.left + 50);
    EXPECT_EQ(Drawn(0)->dest.top, centred.top);
}

// ---- whole jobs on a PDF printer ----------------------------------------------

namespace {

int PdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int count = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++count;
    return count;
}

void SetUpPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12, 8, 5, 5), QPageLayout::Millimeter);
    printer.setResolution(600);
}

} // namespace

TEST_F(SheetPrinterTest, JobAdvancesPageNumbersWithThePageStep)
{
    source.paper.RemoveAllBlocks();
    source.paper.AddBlock(MakeBlock(3, 4, 10, 10), QString(), false);
    source.stickers.clear();
    source.AddStickers(12);
    struct Case {
        int indexIncre;
        int incre;
        int step;
    } cases[] = {{0, 5, 12}, {1, 7, 7}};
    for (const Case& c : cases) {
        PrintSettings s = PrintSettings::Load();
        s.nPage = 3;
        s.nIndexIncre = c.indexIncre;
        s.nIncre = c.incre;
        WriteSettings(s);
        source.drawn.clear();
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, dir.filePath(QStringLiteral("job.pdf")));
        ASSERT_TRUE(CSheetPrinter(source).PrintPages(printer, 1, PrintSettings::StoredPageCount()));
        ASSERT_EQ(source.drawn.size(), 36u);
        for (size_t i = 0; i < source.drawn.size(); ++i) {
            EXPECT_EQ(source.drawn[i].page, int(i / 12) + 1);
            EXPECT_EQ(source.drawn[i].n, int(i % 12));
            EXPECT_EQ(source.drawn[i].pageStep, c.step);
        }
        QFile file(dir.filePath(QStringLiteral("job.pdf")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_EQ(PdfPageCount(pdf), 3);
        // A4 in points.
        // A4 in points, on every page.
        EXPECT_EQ(pdf.count("/MediaBox [0 0 595.000000 842.000000]"), 3);
    }
}

TEST_F(SheetPrinterTest, PdfPlacesStickersFromThePapersCornerWhateverTheMargins)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        GTEST_SKIP() << "ghostscript (gs) is not installed";
    PrintSettings s = MarksSettings();
    s.bWaku = 1;
    WriteSettings(s);
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, pdfPath);
        ASSERT_TRUE(CSheetPrinter(source).PrintPages(printer, 1, 1));
    }
    const QString pngPath = dir.filePath(QStringLiteral("page.png"));
    QProcess process;
    process.start(gs, {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r254"),
                       QStringLiteral("-sOutputFile=") + pngPath, pdfPath});
    ASSERT_TRUE(process.waitForFinished(20000));
    const QImage page(pngPath);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 2100, 2);
    EXPECT_NEAR(page.height(), 2970, 2);
    // The frame of the first sticker at 30 mm / 20 mm from the paper's corner,
    // although the printable area starts 12 mm / 8 mm in.
    const auto isFrame = [&page](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            if (PixelAt(page, x + dx, y) == kWaku)
                return true;
        return false;
    };
    EXPECT_TRUE(isFrame(300, 400));
    EXPECT_TRUE(isFrame(1000, 400));
    EXPECT_FALSE(isFrame(180, 400));
    EXPECT_EQ(PixelAt(page, 600, 400), kStickerFill);
}
