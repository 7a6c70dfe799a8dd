#include "document/Sheel.h"

#include "DocumentTestSupport.h"
#include "objects/ObjectList.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

TEST(Sheel, NewStickerHasTheDefaults)
{
    CSheel s;
    EXPECT_EQ(s.GetIndex(), -1);
    EXPECT_EQ(s.GetPrintFlag(), 1);
    EXPECT_EQ(s.GetLink(), -1);
    EXPECT_EQ(s.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(s.GetScaleX(), 1.0f);
    EXPECT_EQ(s.GetScaleY(), 1.0f);
    EXPECT_FALSE(s.HasImage());
    EXPECT_TRUE(s.GetRect().IsEmpty());
    EXPECT_TRUE(s.GetBackgroundRect().IsEmpty());
    EXPECT_TRUE(s.GetPreviewRect().IsEmpty());
    EXPECT_EQ(s.GetImageSize(), (Size{0, 0}));
    EXPECT_EQ(s.GetObjects()->GetSize(), 0);
}

TEST(Sheel, EmptyPlacementIsIgnored)
{
    CSheel s;
    s.SetRect({1, 2, 30, 40});
    for (Rect empty : {Rect{5, 5, 5, 50}, Rect{5, 5, 50, 5}, Rect{}}) {
        s.SetRect(empty);
        EXPECT_EQ(s.GetRect(), (Rect{1, 2, 30, 40}));
    }
}

TEST(Sheel, NewPictureFitsPlacementAndBackground)
{
    CSheel s;
    s.SetPath(QStringLiteral("a.bmp"));
    s.SetBlank(1);
    s.SetImage(MakePicture(300, 200, RGB(1, 2, 3)));
    EXPECT_EQ(s.GetRect(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(s.GetBackgroundRect(), (Rect{0, 0, 300, 200}));
    EXPECT_TRUE(s.GetPath().isEmpty());
    EXPECT_EQ(s.GetBlank(), 0);
    EXPECT_EQ(s.GetImageBitCount(), 24);
    EXPECT_EQ(s.GetImageByteSize(), 300 * 3 * 200);
}

TEST(Sheel, PlainBackgroundIsSquareAroundThePrintedArea)
{
    TempProgramFolder folder;
    struct Case {
        float widthMm, heightMm;
        Size background;
        Rect placement;
    } cases[] = {
        {40, 40, {560, 560}, {80, 80, 480, 480}},
        {80, 40, {560, 560}, {80, 180, 480, 380}},
        {20, 40, {560, 560}, {180, 80, 380, 480}},
    };
    for (const Case& c : cases) {
        auto paper = MakePaper(QStringLiteral("p"), 1, 1, c.widthMm, c.heightMm);
        CSheel s;
        s.InitBlankBackground(paper->GetBlock(0), RGB(9, 9, 9));
        EXPECT_EQ(s.GetImageSize(), c.background) << c.widthMm;
        EXPECT_EQ(s.GetRect(), c.placement) << c.widthMm;
        EXPECT_EQ(s.GetBlank(), 1);
        EXPECT_EQ(s.GetBackColor(), RGB(9, 9, 9));
    }
    CSheel untouched;
    untouched.InitBlankBackground(nullptr, 0);
    EXPECT_EQ(untouched.GetImageSize(), (Size{0, 0}));
}

TEST(Sheel, ExpandCanvasRefusesOffsetsBeyondTheCanvas)
{
    CSheel s;
    s.SetImage(MakePicture(10, 10, 0));
    s.GetObjects()->Add(new TestBoxObject({1, 1, 3, 3}, 0));
    EXPECT_EQ(s.ExpandCanvas(20, 20, 21, 0, 0), 0);
    EXPECT_EQ(s.ExpandCanvas(20, 20, 0, -21, 0), 0);
    EXPECT_EQ(s.GetImageSize(), (Size{10, 10}));
    EXPECT_EQ(s.GetObjects()->GetAt(0)->m_rcPosition, (Rect{1, 1, 3, 3}));

    EXPECT_EQ(s.ExpandCanvas(20, 30, 5, 6, RGB(255, 0, 0)), 1);
    EXPECT_EQ(s.GetImageSize(), (Size{20, 30}));
    EXPECT_EQ(s.GetObjects()->GetAt(0)->m_rcPosition, (Rect{6, 7, 8, 9}));
    // The new canvas is the colour, the old picture sits at the offsets.
    const QImage image = s.GetImage()->ToQImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 6), QColor(0, 0, 0));
}

TEST(Sheel, ExpandCanvasLeavesObjectsWhenThePictureCannotGrow)
{
    CSheel s;
    s.SetImage(MakePicture(10, 10, 0));
    s.GetObjects()->Add(new TestBoxObject({1, 1, 3, 3}, 0));
    ScriptedAnswerer answerer;
    answerer.messageAnswers.enqueue(IDOK);
    EXPECT_EQ(s.ExpandCanvas(CDib::kMaxSide + 10, 10, 2, 2, 0), 1);
    EXPECT_EQ(s.GetImageSize(), (Size{10, 10}));
    EXPECT_EQ(s.GetObjects()->GetAt(0)->m_rcPosition, (Rect{1, 1, 3, 3}));
    // The picture says why it could not grow.
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_TRUE(answerer.MessageTexts().front().contains(QStringLiteral("キャンバス拡大を中止します")));
}

TEST(Sheel, ExpandCanvasWithoutPictureGivesPlainBackground)
{
    CSheel s;
    EXPECT_EQ(s.ExpandCanvas(40, 50, 0, 0, RGB(0, 0, 255)), 1);
    EXPECT_EQ(s.GetImageSize(), (Size{40, 50}));
    EXPECT_EQ(s.GetBackColor(), RGB(0, 0, 255));
}

TEST(Sheel, RotateTurnsPictureAndPrintRange)
{
    CSheel s;
    s.SetImage(MakePicture(400, 200, 0));
    s.SetRect({0, 0, 100, 200});
    s.Rotate(3);
    EXPECT_EQ(s.GetImageSize(), (Size{400, 200}));
    s.Rotate(0);
    EXPECT_EQ(s.GetImageSize(), (Size{200, 400}));
    // The print range turns with the picture (corner rounding may cost a pixel).
    EXPECT_NEAR(s.GetRect().Width(), 200, 1);
    EXPECT_NEAR(s.GetRect().Height(), 100, 1);
    s.Rotate(1);
    EXPECT_EQ(s.GetImageSize(), (Size{200, 400}));
}

TEST(Sheel, RotateTurnsObjects)
{
    CSheel s;
    s.SetImage(MakePicture(100, 100, 0));
    auto* box = new TestBoxObject({10, 40, 30, 60}, 0);
    s.GetObjects()->Add(box);
    s.Rotate(1);
    EXPECT_EQ(box->m_dAngle, 180.0);
    EXPECT_EQ(box->m_rcPosition, (Rect{70, 40, 90, 60}));
}

TEST(Sheel, FlattenWithoutPictureOrMarksDoesNothing)
{
    CSheel none;
    EXPECT_EQ(none.FlattenMarkedObjects(), -1);

    CSheel s;
    s.SetImage(MakePicture(10, 10, 0));
    s.GetObjects()->Add(new TestBoxObject({1, 1, 3, 3}, 0));
    EXPECT_EQ(s.FlattenMarkedObjects(), 0);
    EXPECT_EQ(s.GetPath(), QStringLiteral("オブジェクト貼り付け"));
    EXPECT_EQ(s.GetObjects()->GetSize(), 1);
}

TEST(Sheel, FlattenDrawsMarkedObjectsIntoThePicture)
{
    CSheel s;
    s.SetImage(MakePicture(10, 10, RGB(255, 255, 255)));
    auto* marked = new TestBoxObject({2, 2, 5, 5}, RGB(255, 0, 0));
    marked->m_bMergeMark = 1;
    s.GetObjects()->Add(marked);
    s.GetObjects()->Add(new TestBoxObject({6, 6, 8, 8}, RGB(0, 0, 255)));
    EXPECT_EQ(s.FlattenMarkedObjects(), 1);
    ASSERT_EQ(s.GetObjects()->GetSize(), 1);
    const QImage image = s.GetImage()->ToQImage();
    EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(255, 255, 255));
}

TEST(Sheel, CopyWithImageSharesNothing)
{
    CSheel source;
    source.SetImage(MakePicture(20, 10, RGB(0, 255, 0)));
    source.SetRect({2, 2, 10, 8});
    source.SetPath(QStringLiteral("/p/a.png"));
    source.GetObjects()->Add(new TestBoxObject({1, 1, 2, 2}, 7));

    CSheel copy;
    copy.CopyWithImage(&source);
    EXPECT_EQ(copy.GetRect(), (Rect{2, 2, 10, 8}));
    EXPECT_EQ(copy.GetPath(), QStringLiteral("/p/a.png"));
    EXPECT_EQ(copy.GetBlank(), source.GetBlank());
    ASSERT_EQ(copy.GetObjects()->GetSize(), 1);
    EXPECT_NE(copy.GetObjects()->GetAt(0), source.GetObjects()->GetAt(0));
    ASSERT_TRUE(copy.HasImage());
    EXPECT_NE(copy.GetImage()->GetBits(), source.GetImage()->GetBits());
    copy.GetImage()->GetBits()[0] = 0x55;
    EXPECT_EQ(source.GetImage()->GetBits()[0], 0);
}

TEST(Sheel, ResetMakesAnEmptyPlainSticker)
{
    CSheel s;
    s.SetImage(MakePicture(5, 5, 0));
    s.SetIndex(3);
    s.SetLink(1);
    s.SetPrintFlag(0);
    s.SetBackColor(5);
    s.GetObjects()->Add(new TestBoxObject({1, 1, 2, 2}, 7));
    s.Reset();
    EXPECT_FALSE(s.HasImage());
    EXPECT_EQ(s.GetIndex(), -1);
    EXPECT_EQ(s.GetLink(), -1);
    EXPECT_EQ(s.GetPrintFlag(), 1);
    EXPECT_EQ(s.GetBlank(), 1);
    EXPECT_EQ(s.GetBackColor(), 5u);
    EXPECT_EQ(s.GetObjects()->GetSize(), 0);
    EXPECT_EQ(s.IsBlankOnly(), 1);
}

TEST(Sheel, BlurKeepsAPictureOfOneColour)
{
    CSheel s;
    s.SetImage(MakePicture(6, 5, RGB(10, 200, 30)));
    s.SetRect({1, 1, 3, 3});
    s.Blur(3);
    const QImage image = s.GetImage()->ToQImage();
    for (QPoint p : {QPoint(0, 0), QPoint(5, 4), QPoint(2, 2)})
        EXPECT_EQ(image.pixelColor(p), QColor(10, 200, 30));
    EXPECT_EQ(s.GetRect(), (Rect{0, 0, 6, 5}));
}

TEST(Sheel, BlurWithAnEvenWindowReachesRightAndUp)
{
    // One white pixel on black: a 2 x 2 window takes the pixel, its right
    // neighbour and the two above them, so the white spreads left and down.
    auto picture = MakePicture(4, 4, 0);
    BYTE* white = picture->GetPixelAddress(1, 1);
    ASSERT_NE(white, nullptr);
    white[0] = white[1] = white[2] = 255;
    CSheel s;
    s.SetImage(std::move(picture));
    ASSERT_EQ(s.GetImage()->ToQImage().pixelColor(1, 1), QColor(255, 255, 255));
    s.Blur(2);
    const QImage image = s.GetImage()->ToQImage();
    for (QPoint p : {QPoint(0, 1), QPoint(1, 1), QPoint(0, 2), QPoint(1, 2)})
        EXPECT_EQ(image.pixelColor(p), QColor(63, 63, 63)) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(1, 0), QPoint(2, 1), QPoint(2, 2), QPoint(1, 3)})
        EXPECT_EQ(image.pixelColor(p), QColor(0, 0, 0)) << p.x() << "," << p.y();
}

TEST(Sheel, LoadImageFileReadsPlainFilesOnly)
{
    TempProgramFolder folder;
    const QString picturePath = folder.TempPath() + QStringLiteral("red.png");
    QImage red(6, 4, QImage::Format_RGB888);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(picturePath));
    const QString fifoPath = folder.TempPath() + QStringLiteral("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifoPath).constData(), 0600), 0);
    const QString folderPath = folder.TempPath() + QStringLiteral("folder.png");
    ASSERT_TRUE(QDir().mkpath(folderPath));

    CSheel s;
    s.LoadImageFile(picturePath);
    EXPECT_EQ(s.GetImageSize(), (Size{6, 4}));
    EXPECT_TRUE(s.GetImage()->Is24Bit());
    EXPECT_EQ(s.GetImage()->ToQImage().pixelColor(2, 2), QColor(255, 0, 0));
    // A pipe would block the reader for good; a folder holds no picture.
    for (const QString& path : {fifoPath, folderPath, folder.TempPath() + QStringLiteral("missing.png")}) {
        s.LoadImageFile(path);
        EXPECT_FALSE(s.GetImage()->IsValid()) << path.toStdString();
        EXPECT_EQ(s.GetPath(), path);
        CDib kept;
        kept.CreateBlank(3, 3, 0);
        EXPECT_FALSE(CSheel::ReadPictureFile(kept, path)) << path.toStdString();
        EXPECT_EQ(kept.GetWidth(), 3);   // a failed read leaves the picture as it was
    }
}

TEST(Sheel, OptimalPrintRectIsCentredOnThePicture)
{
    TempProgramFolder folder;
    auto paper = MakePaper(QStringLiteral("p"), 1, 1, 40, 40);
    CSheel s;
    s.SetImage(MakePicture(1000, 800, 0));
    s.SetOptimalPrintRect(paper->GetBlock(0));
    EXPECT_EQ(s.GetRect(), (Rect{300, 200, 700, 600}));
    EXPECT_EQ(s.GetBackgroundPixelSize(paper->GetBlock(0)), (Size{400, 400}));
    EXPECT_EQ(s.GetBackgroundPixelSize(nullptr), (Size{0, 0}));
}

TEST(Sheel, TogglePrintFlag)
{
    CSheel s;
    for (auto [before, after] : {std::pair{0, 1}, {1, 0}, {5, 0}}) {
        s.SetPrintFlag(before);
        s.TogglePrintFlag();
        EXPECT_EQ(s.GetPrintFlag(), after);
    }
}

} // namespace

// The test object kind is known to every document test.
static const bool s_testBoxRegistered = [] {
    TestBoxObject::Register();
    return true;
}();
