#include "ImageDialogUser.h"
#include "KindTestSupport.h"
#include "support/RecordingHost.h"

#include "objects/ImageDlg.h"
#include "imaging/ThumbnailFixtures.h"
#include "objects/NolImage.h"
#include "objects/ObjectFactory.h"

#include "common/ColorBox.h"
#include "imaging/BrowseImageDlg.h"
#include "imaging/EffectDlg.h"
#include "imaging/ThumbnailView.h"
#include "common/ProfileHelper.h"
#include "objects/KindDlgHelpers.h"
#include "platform/ArchiveException.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A picture of colours given left to right (one row each), as 0x00BBGGRR.
CDib Picture(std::initializer_list<std::initializer_list<COLORREF>> rows)
{
    const int h = int(rows.size()), w = int(rows.begin()->size());
    QImage image(w, h, QImage::Format_RGB32);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (COLORREF c : row)
            image.setPixel(x++, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        ++y;
    }
    return CDib::FromQImage(image);
}

CNolImage* MakeImage(CDib picture, const Rect& position)
{
    auto* image = new CNolImage;
    image->m_rcSource = {0, 0, picture.GetWidth(), picture.GetHeight()};
    image->m_dib = std::move(picture);
    image->m_rcPosition = position;
    return image;
}

QByteArray RawOf(const CDib& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    picture.WriteRaw(ar);
    ar.Close();
    return buffer.data();
}

// The tail of a newest record after the picture.
Bytes Tail(Bytes b)
{
    b.sjis(QStringLiteral("イメージ 1")).i32(1).sjis(QStringLiteral("星形"));
    b.i32(25).i32(1).i32(3).i32(4).i32(0).i32(1).f64(0.75);
    return b;
}

Bytes Head(int fromFile, int saveByPath, const QString& path, COLORREF key = 0x00FF00)
{
    Bytes b;
    b.i32(4).rect(0, 0, 2, 1).rect(10, 20, 50, 40).i32(1).i32(fromFile).u32(key).i32(1).sjis(path).i32(saveByPath);
    return b;
}

constexpr QRgb kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// What shows through a white mask byte: the layer (a little tolerance for the smoothing at the edges).
bool IsLayerGreen(QRgb c) { return qRed(c) < 3 && qGreen(c) >= 250 && qBlue(c) < 3; }

class ProfileScope {
public:
    ProfileScope() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini"))); }
    ~ProfileScope() { CProfileStore::SetCurrent(nullptr); }
    TempProgramFolder folder;
};

// Draws through a list onto a green layer, so that what shows through is
// seen; the object is deleted afterwards.
QImage RenderOnGreen(CNolObject* object, int width = 100, int height = 80)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    QPainter painter(&image);
    CViewContext context;
    context.m_pDC = &painter;
    context.m_rcSource = context.m_rcDest = context.m_rcSticker = {0, 0, 1000, 1000};
    CObjectList list(false);
    list.Add(object);
    list.Draw(&painter, &context);
    list.DetachAll();
    delete object;
    return image;
}

} // namespace

TEST(ImageObjectTest, DefaultsOfANewImage)
{
    CNolImage image;
    EXPECT_EQ(image.GetTypeTag(), QStringLiteral("NOLIMAGE"));
    EXPECT_EQ(image.m_bNoRotateHandle, 0);
    EXPECT_EQ(image.m_bKeepAspect, 1);
    EXPECT_EQ(image.m_bAntiAlias, 0);
    EXPECT_EQ(image.m_strClipShape, QStringLiteral("円形"));
    EXPECT_EQ(image.m_nTilesX, 2);
    EXPECT_EQ(image.m_nTilesY, 2);
    EXPECT_FALSE(image.m_dib.IsValid());
    image.SetDefaultName(3);
    EXPECT_EQ(image.GetName(), QStringLiteral("イメージ 3"));
    auto made = CObjectFactory::Create(QStringLiteral("NOLIMAGE"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTypeTag(), QStringLiteral("NOLIMAGE"));
}

TEST(ImageObjectTest, EmbeddedRecordIsWrittenByteForByteAndReadBack)
{
    const CDib picture = Picture({{0x0000FF, 0xFF0000}});
    // From file but not saved by path: "from file" is written as 0 and the picture embedded.
    const QByteArray expected = Tail(Bytes(Head(0, 0, QStringLiteral("C:\\絵\\a.bmp"))).bytes(RawOf(picture)));
    CNolImage image;
    LoadRecord(image, expected);
    EXPECT_EQ(image.m_rcSource, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(image.m_rcPosition, (Rect{10, 20, 50, 40}));
    EXPECT_EQ(image.m_bAsBackground, 1);
    EXPECT_EQ(image.m_crKey, 0x00FF00u);
    EXPECT_EQ(image.m_bKeyColor, 1);
    EXPECT_EQ(image.m_strPath, QStringLiteral("C:\\絵\\a.bmp"));
    EXPECT_EQ(image.m_dib.GetWidth(), 2);
    EXPECT_EQ(image.GetName(), QStringLiteral("イメージ 1"));
    EXPECT_EQ(image.m_bClip, 1);
    EXPECT_EQ(image.m_strClipShape, QStringLiteral("星形"));
    EXPECT_EQ(image.m_nTransparency, 25);
    EXPECT_EQ(image.m_bTiled, 1);
    EXPECT_EQ(image.m_nTilesX, 3);
    EXPECT_EQ(image.m_nTilesY, 4);
    EXPECT_EQ(image.m_bKeepAspect, 0);
    EXPECT_EQ(image.m_bLock, 1);
    EXPECT_DOUBLE_EQ(image.m_dAngle, 0.75);
    image.m_bFromFile = 1;
    EXPECT_EQ(StoreRecord(image), expected);
}

TEST(ImageObjectTest, RecordSavedByPathReadsTheFileOrStandsInABlank)
{
    ProfileScope scope;
    const QString path = scope.folder.File("picture.png");
    QImage file(3, 2, QImage::Format_RGB32);
    file.fill(QColor(0, 0, 255));
    ASSERT_TRUE(file.save(path));
    for (bool present : {true, false}) {
        const QString name = present ? path : scope.folder.File("vanished.png");
        if (!present)
            QDir().mkpath(name);  // a folder of that name is no picture either
        const QByteArray bytes = Tail(Bytes(Head(1, 1, name, 0x00FFFF)).i32(7).i32(5));
        CNolImage image;
        LoadRecord(image, bytes);
        ASSERT_TRUE(image.m_dib.IsValid()) << present;
        if (present) {
            EXPECT_EQ(image.m_dib.GetWidth(), 3);
            EXPECT_EQ(image.m_dib.GetPixel(1, 1) & 0xFFFFFF, 0x0000FFu);  // stored blue, green, red: blue
        } else {
            EXPECT_EQ(image.m_dib.GetWidth(), 7);
            EXPECT_EQ(image.m_dib.GetHeight(), 5);
            const QImage shown = image.m_dib.ToQImage();
            EXPECT_EQ(shown.pixel(3, 3) & 0xFFFFFF, 0xFFFF00u);  // the key colour 0x00FFFF is yellow
        }
        // Written again by path: the picture's own size.
        const QByteArray again = StoreRecord(image);
        EXPECT_EQ(again, Tail(Bytes(Head(1, 1, name, 0x00FFFF)).i32(present ? 3 : 7).i32(present ? 2 : 5)).data());
    }
}

TEST(ImageObjectTest, SavedByPathWithoutPictureStaysReadable)
{
    CNolImage image;
    image.m_bSaveByPath = 1;
    image.m_bFromFile = 1;
    image.m_strPath = QStringLiteral("/nowhere/at/all.png");
    const QByteArray bytes = StoreRecord(image);
    CNolImage again;
    LoadRecord(again, bytes);
    EXPECT_FALSE(again.m_dib.IsValid());
    EXPECT_EQ(again.m_strPath, image.m_strPath);
}

TEST(ImageObjectTest, OlderRecordsKeepTheLaterDefaults)
{
    const CDib picture = Picture({{0x0000FF}});
    for (int version = 0; version <= 3; ++version) {
        Bytes b;
        b.i32(version).rect(0, 0, 1, 1).rect(0, 0, 10, 10).i32(0).i32(0).u32(0).i32(0).sjis(QString()).i32(0);
        b.bytes(RawOf(picture));
        if (version >= 1)
            b.sjis(QStringLiteral("名"));
        if (version >= 2)
            b.i32(1).sjis(QStringLiteral("ハート型"));
        if (version >= 3)
            b.i32(10).i32(1).i32(5).i32(6).i32(0).i32(1);
        CNolImage image;
        image.SetName(QStringLiteral("前"));
        LoadRecord(image, b);
        EXPECT_EQ(image.GetName(), version >= 1 ? QStringLiteral("名") : QStringLiteral("前")) << version;
        EXPECT_EQ(image.m_strClipShape, version >= 2 ? QStringLiteral("ハート型") : QStringLiteral("円形"));
        EXPECT_EQ(image.m_nTilesX, version >= 3 ? 5 : 2);
        EXPECT_EQ(image.m_bKeepAspect, version >= 3 ? 0 : 1);
        EXPECT_EQ(image.m_dAngle, 0.0);
    }
}

TEST(ImageObjectTest, NewerVersionAndTruncatedRecordsAreRefused)
{
    const QByteArray whole = Tail(Bytes(Head(0, 0, QStringLiteral("a"))).bytes(RawOf(Picture({{1, 2}, {3, 4}}))));
    QByteArray newer = whole;
    newer[0] = 5;
    CNolImage image;
    try {
        LoadRecord(image, newer);
        ADD_FAILURE();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::badFormat);
    }
    for (int n = 0; n < whole.size(); ++n) {
        CNolImage damaged;
        damaged.m_rcPosition = {1, 1, 2, 2};
        EXPECT_THROW(LoadRecord(damaged, whole.left(n)), CArchiveException) << n;
        EXPECT_EQ(damaged.m_rcPosition, (Rect{1, 1, 2, 2}));
        EXPECT_FALSE(damaged.m_dib.IsValid());
    }
}

TEST(ImageObjectTest, DamagedSizesAllocateNothingLarge)
{
    // A picture claiming gigabytes of rows with a few bytes behind it.
    Bytes huge = Head(0, 0, QString());
    huge.u32(40).u32(0x7FFFFFF0);
    CNolImage image;
    EXPECT_THROW(LoadRecord(image, huge), CArchiveException);
    // Stored by path with a vanished file and an absurd size: no stand-in.
    const QByteArray byPath = Tail(Bytes(Head(1, 1, QStringLiteral("/no/such/file.png"))).i32(60000).i32(60000));
    LoadRecord(image, byPath);
    EXPECT_FALSE(image.m_dib.IsValid());
    // Absurd tile counts and angles draw without harm.
    CNolImage* tiled = MakeImage(Picture({{0x0000FF}}), {0, 0, 50, 50});
    tiled->m_bTiled = 1;
    tiled->m_nTilesX = 0;
    tiled->m_nTilesY = -4;
    RenderObject(tiled, 60, 60);
}

TEST(ImageObjectTest, RenderModes)
{
    struct Case {
        double angle;
        int transparency;
        int clip;
        int key;
        int mode;
    };
    const Case cases[] = {
        {0.0, 0, 0, 0, 0}, {0.0, 30, 0, 0, 2}, {0.0, 0, 0, 1, 3}, {0.0, 30, 1, 0, 3},
        {0.5, 0, 1, 1, 3}, {0.5, 0, 0, 0, 4}, {0.5, 30, 0, 0, 5},
    };
    for (const Case& c : cases) {
        CNolImage image;
        image.m_dAngle = c.angle;
        image.m_nTransparency = c.transparency;
        image.m_bClip = c.clip;
        image.m_bKeyColor = c.key;
        EXPECT_EQ(image.GetRenderMode(), c.mode) << c.angle << " " << c.transparency << c.clip << c.key;
    }
}

TEST(ImageObjectTest, PictureIsStretchedOntoThePosition)
{
    const QImage out = RenderObject(MakeImage(Picture({{0x0000FF, 0xFF0000}, {0x00FF00, 0xFFFFFF}}), {10, 10, 50, 50}));
    EXPECT_EQ(Px(out, 15, 15), kRed);
    EXPECT_EQ(Px(out, 45, 15), kBlue);
    EXPECT_EQ(Px(out, 15, 45), kGreen);
    EXPECT_EQ(Px(out, 5, 5), kWhite);
}

TEST(ImageObjectTest, TilesRepeatThePictureInAGrid)
{
    CNolImage* image = MakeImage(Picture({{0x0000FF, 0xFF0000}}), {0, 0, 101, 40});
    image->m_bTiled = 1;
    const QImage out = RenderObject(image, 120, 50);
    // Two tiles across a 101-pixel position: tiles 50 wide, each red then blue.
    EXPECT_EQ(Px(out, 10, 5), kRed);
    EXPECT_EQ(Px(out, 35, 5), kBlue);
    EXPECT_EQ(Px(out, 60, 25), kRed);
    EXPECT_EQ(Px(out, 90, 25), kBlue);
}

TEST(ImageObjectTest, KeyColourShowsWhatLiesBeneath)
{
    CNolImage* image = MakeImage(Picture({{0xFFFFFF, 0x0000FF}}), {10, 10, 50, 30});
    image->m_bKeyColor = 1;
    image->m_crKey = 0xFFFFFF;
    const QImage out = RenderOnGreen(image);
    EXPECT_TRUE(IsLayerGreen(Px(out, 20, 20)));
    EXPECT_EQ(Px(out, 40, 20), kRed);
}

TEST(ImageObjectTest, KeyColourKeepsTheTransparencyOfTheRest)
{
    CNolImage* image = MakeImage(Picture({{0xFFFFFF, 0x0000FF}}), {10, 10, 50, 30});
    image->m_bKeyColor = 1;
    image->m_crKey = 0xFFFFFF;
    image->m_nTransparency = 50;
    const QImage out = RenderOnGreen(image);
    EXPECT_TRUE(IsLayerGreen(Px(out, 20, 20)));
    const QRgb mixed = Px(out, 40, 20);
    EXPECT_GT(qRed(mixed), 100);
    EXPECT_GT(qGreen(mixed), 100);
}

TEST(ImageObjectTest, ClipShapeShowsTheLayerOutsideIt)
{
    for (const char* shape : {"円形", "ひし形", "ハート型", "星形"}) {
        CNolImage* image = MakeImage(Picture({{0x0000FF}}), {10, 10, 70, 70});
        image->m_bClip = 1;
        image->m_strClipShape = QString::fromUtf8(shape);
        const QImage out = RenderOnGreen(image);
        EXPECT_EQ(Px(out, 40, 45), kRed) << shape;
        EXPECT_TRUE(IsLayerGreen(Px(out, 12, 68))) << shape;
    }
    CNolImage* whole = MakeImage(Picture({{0x0000FF}}), {10, 10, 70, 70});
    whole->m_bClip = 1;
    whole->m_strClipShape = QStringLiteral("四角");
    EXPECT_EQ(Px(RenderOnGreen(whole), 12, 68), kRed);
}

TEST(ImageObjectTest, TurnedPictureCoversItsTurnedRectangle)
{
    CNolImage* image = MakeImage(Picture({{0x0000FF}}), {10, 30, 50, 50});
    image->m_dAngle = M_PI / 2;
    const QImage out = RenderOnGreen(image);
    EXPECT_EQ(Px(out, 30, 25), kRed);    // in the turned rectangle only
    EXPECT_EQ(Px(out, 13, 40), kGreen);  // in the unturned rectangle only
}

TEST(ImageObjectTest, RotateTurnsThePictureAndKeepsThePosition)
{
    CNolImage image;
    image.m_dib = Picture({{0x0000FF, 0xFF0000, 0x00FF00}});
    image.m_rcSource = {4, 5, 7, 6};
    image.m_rcPosition = {0, 0, 30, 10};
    image.m_bFromFile = 1;
    image.m_bSaveByPath = 1;
    EXPECT_FALSE(image.Rotate(90));
    EXPECT_EQ(image.m_dib.GetWidth(), 1);
    EXPECT_EQ(image.m_dib.GetHeight(), 3);
    EXPECT_EQ(image.m_rcSource, (Rect{4, 5, 5, 8}));
    EXPECT_EQ(image.m_rcPosition, (Rect{0, 0, 30, 10}));
    EXPECT_EQ(image.m_bFromFile, 0);  // the turned picture is embedded, not read back from the file
    // Clockwise: the first pixel of the row is now at the top.
    EXPECT_EQ(image.m_dib.ToQImage().pixel(0, 0) & 0xFFFFFF, kRed);
}

TEST(ImageObjectTest, InfoStringsCloneAndFrames)
{
    CNolImage image;
    image.SetName(QStringLiteral("イメージ 1"));
    QStringList info;
    image.GetInfoStrings(info);
    EXPECT_EQ(info[2], QStringLiteral("Image"));
    EXPECT_EQ(info[3], QStringLiteral("ビットデータ"));
    image.m_bFromFile = 1;
    image.m_strPath = QStringLiteral("/a/b.png");
    image.GetInfoStrings(info);
    EXPECT_EQ(info[3], QStringLiteral("/a/b.png"));

    image.m_dib = Picture({{0x0000FF}});
    image.m_nTilesX = 7;
    image.m_dAngle = 0.3;
    image.m_bLock = 1;
    CNolObject* copy = nullptr;
    image.Clone(copy);
    std::unique_ptr<CNolObject> owned(copy);
    auto* c = dynamic_cast<CNolImage*>(copy);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->m_dib.IsValid());
    EXPECT_NE(c->m_dib.GetBits(), image.m_dib.GetBits());
    EXPECT_EQ(c->m_nTilesX, 7);
    EXPECT_DOUBLE_EQ(c->m_dAngle, 0.3);
    EXPECT_EQ(c->m_bLock, 0);

    CNolImage frame;
    frame.SetFrameBitmap(Picture({{0xFFFFFF}}), 0xFFFFFF);
    EXPECT_TRUE(frame.IsBackground());
    EXPECT_EQ(frame.m_bKeyColor, 1);
    EXPECT_EQ(frame.GetName(), QStringLiteral("フレーム"));
}

TEST(ImageObjectTest, PropertyDialogPlacesThePicture)
{
    struct Case {
        const char* what;
        bool newPicture;
        bool magnificationEdited;
        int magnification;
        int tiled;
        Rect position;
    };
    // The object is (30, 40, 70, 60) showing a 20 x 10 picture; the dialog is asked at (5, 6).
    const Case cases[] = {
        {"unchanged", false, false, 200, 0, {30, 40, 70, 60}},
        {"magnification edited", false, true, 50, 0, {30, 40, 40, 45}},
        {"new picture", true, false, 300, 0, {5, 6, 65, 36}},
        {"tiled 3 x 1", false, false, 100, 1, {5, 6, 25, 9}},
    };
    for (const Case& c : cases) {
        CNolImage image;
        image.m_dib = Picture({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}});
        image.m_dib.Resize(20, 10);
        image.m_rcPosition = {30, 40, 70, 60};
        image.m_rcSource = {0, 0, 20, 10};
        int shownMagnification = 0;
        SetImageDialogRunner([&](CImageDlgData& data) {
            shownMagnification = data.m_nMagnification;
            data.m_bNewPicture = c.newPicture;
            data.m_bMagnificationEdited = c.magnificationEdited;
            data.m_nMagnification = c.magnification;
            data.m_bTiled = c.tiled;
            data.m_nTilesX = 3;
            data.m_nTilesY = 1;
            return true;
        });
        CViewContext context;
        context.m_ptMouse = {5, 6};
        context.m_ptScroll = {100, 100};  // property editing works without the scroll
        EXPECT_EQ(image.EditProperties(&context), 1) << c.what;
        EXPECT_EQ(shownMagnification, 200) << c.what;
        EXPECT_EQ(image.m_rcPosition, c.position) << c.what;
    }
    SetImageDialogRunner(nullptr);
}

TEST(ImageObjectTest, AHandedPictureSkipsTheDialogOnce)
{
    int shown = 0;
    SetImageDialogRunner([&shown](CImageDlgData&) {
        ++shown;
        return false;
    });
    CNolImage image;
    image.SetBitmap(Picture({{0x0000FF, 0x0000FF}}));
    CViewContext context;
    context.m_ptMouse = {8, 9};
    EXPECT_EQ(image.EditProperties(&context), 1);
    EXPECT_EQ(shown, 0);
    // Not a new picture from the dialog: the (empty) position keeps its top-left.
    EXPECT_EQ(image.m_rcPosition, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(image.m_rcSource, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(image.EditProperties(&context), 0);
    EXPECT_EQ(shown, 1);
    SetImageDialogRunner(nullptr);
}

// ---- the dialog ------------------------------------------------------------------

TEST(ImageDialogTest, PastedPictureCannotBeSavedByPath)
{
    QImage clip(4, 3, QImage::Format_RGB32);
    clip.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(clip);
    CImageDlgData data;
    data.m_bFromFile = 1;
    data.m_bSaveByPath = 1;
    data.m_picture = Picture({{0xFF0000}});
    CImageDlg dialog(data);
    auto* byPath = dialog.findChild<QCheckBox*>("1216");
    EXPECT_TRUE(byPath->isEnabled());
    dialog.GetAction(CImageDlg::cmdPaste)->trigger();
    EXPECT_FALSE(byPath->isEnabled());
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const CImageDlgData& out = dialog.GetData();
    EXPECT_TRUE(out.m_bNewPicture);
    EXPECT_EQ(out.m_bFromFile, 0);
    EXPECT_EQ(out.m_picture.GetWidth(), 4);
    // The record of such an image embeds the picture.
    CNolImage image;
    CImageDlgData copy = out;
    image.ExchangeDialogData(copy, TRUE_);
    CNolImage again;
    LoadRecord(again, StoreRecord(image));
    EXPECT_EQ(again.m_dib.GetWidth(), 4);
}

TEST(ImageDialogTest, OpeningAFileRemembersItsFolder)
{
    ProfileScope scope;
    const QString path = scope.folder.File("open.png");
    QImage file(5, 5, QImage::Format_RGB32);
    file.fill(Qt::blue);
    ASSERT_TRUE(file.save(path));
    ScriptedAnswerer answers;
    answers.fileAnswers.enqueue({path});
    CImageDlg dialog(CImageDlgData{});
    dialog.GetAction(CImageDlg::cmdOpen)->trigger();
    EXPECT_EQ(dialog.GetData().m_picture.GetWidth(), 5);
    EXPECT_EQ(dialog.GetData().m_strPath, path);
    EXPECT_EQ(dialog.GetData().m_bFromFile, 1);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("1216")->isEnabled());
    EXPECT_EQ(CProfileHelper::GetProfileString("Nolu", "path_ImageOb", {}) + "/", scope.folder.Path());
    // A file that does not decode is reported and leaves the picture.
    scope.folder.WriteFile("broken.png", "not a picture");
    EXPECT_FALSE(dialog.OpenFile(scope.folder.File("broken.png")));
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(dialog.GetData().m_picture.GetWidth(), 5);
}

TEST(ImageDialogTest, ControlsAndValidation)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    CImageDlgData data;
    data.m_picture = Picture({{0x0000FF, 0x00FF00}});
    data.m_strClipShape = QStringLiteral("ハ");
    data.m_nMagnification = 150;
    CImageDlg dialog(data);
    auto* shape = dialog.findChild<QComboBox*>("1225");
    EXPECT_EQ(shape->currentText(), QStringLiteral("ハート型"));
    auto* magnification = dialog.findChild<QLineEdit*>("1090");
    EXPECT_EQ(magnification->text(), QStringLiteral("150"));
    magnification->setText(QStringLiteral("0"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);  // 1 to 1000 only
    EXPECT_EQ(answers.messages.size(), 1);
    magnification->setText(QStringLiteral("1000"));
    shape->setCurrentIndex(1);
    dialog.findChild<QCheckBox*>("1215")->setChecked(true);
    dialog.findChild<QLineEdit*>("1302")->setText(QStringLiteral("4"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetData().m_nMagnification, 1000);
    EXPECT_EQ(dialog.GetData().m_strClipShape, QStringLiteral("ひし形"));
    EXPECT_EQ(dialog.GetData().m_bTiled, 1);
    EXPECT_EQ(dialog.GetData().m_nTilesX, 4);
}

TEST(ImageDialogTest, WithoutAPictureOkCancels)
{
    CImageDlg dialog(CImageDlgData{});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ImageDialogTest, PreviewClickTakesTheKeyColourAndTurningMakesANewPicture)
{
    CImageDlgData data;
    data.m_picture = Picture({{0x0000FF, 0x0000FF}});
    CImageDlg dialog(data);
    const QImage& preview = dialog.Preview()->Image();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(Px(preview, preview.width() / 2, preview.height() / 2), kRed);
    dialog.PickKeyColor(QPoint(preview.width() / 2, preview.height() / 2));
    EXPECT_EQ(dialog.findChild<CColorBox*>("1194")->GetColor(), 0x0000FFu);
    dialog.GetAction(CImageDlg::cmdRotate90)->trigger();
    EXPECT_EQ(dialog.GetData().m_picture.GetWidth(), 1);
    EXPECT_TRUE(dialog.GetData().m_bNewPicture);
}

TEST(ImageDialogTest, PictureOnlyFormDisablesTheSettings)
{
    CImageDlgData data;
    data.m_bPictureOnly = true;
    CImageDlg dialog(data);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("1213")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("1090")->isEnabled());
    EXPECT_TRUE(dialog.GetAction(CImageDlg::cmdOpen)->isEnabled());
}

TEST(ImageDialogTest, KeyVPastesWhereverTheFocusIs)
{
    QImage clip(6, 2, QImage::Format_RGB32);
    clip.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(clip);
    CImageDlg dialog(CImageDlgData{});
    dialog.show();
    auto* edit = dialog.findChild<QLineEdit*>("1302");
    edit->setFocus();
    QApplication::setActiveWindow(&dialog);
    QTest::keyClick(edit, Qt::Key_V);
    EXPECT_EQ(dialog.GetData().m_picture.GetWidth(), 6);
}

// ---- pictures by thumbnail and the effects ---------------------------------------

namespace {

// Puts a runner in the browse dialog's place for one test.
class BrowseRunnerScope {
public:
    explicit BrowseRunnerScope(std::function<bool(CBrowseImageChoice&)> runner)
    {
        SetBrowseImageDialogRunner(std::move(runner));
    }
    ~BrowseRunnerScope() { SetBrowseImageDialogRunner(nullptr); }
};

class EffectRunnerScope {
public:
    explicit EffectRunnerScope(std::function<bool(CDib&)> runner) { SetEffectDialogRunner(std::move(runner)); }
    ~EffectRunnerScope() { SetEffectDialogRunner(nullptr); }
};

} // namespace

TEST(ImageDialogTest, ThumbnailCommandTakesTheChosenPictureAndAGifsBackground)
{
    ThumbnailFixtures::ThumbnailProgram program;
    const QString folder = program.MakeFolder(QStringLiteral("gifs"));
    PictureFixtures::GifPicture gif;
    gif.screenWidth = gif.width = 4;
    gif.screenHeight = gif.height = 3;
    gif.palette = {0xFF0000, 0x20C0E0};
    gif.background = 1;
    gif.indexes = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    const QString path = folder + QStringLiteral("/logo.gif");
    ASSERT_TRUE(PictureFixtures::WriteBytes(path, PictureFixtures::MakeGif(gif)));

    QString offered;
    BrowseRunnerScope runner([&](CBrowseImageChoice& choice) {
        choice.file = path;
        choice.folder = folder;
        return true;
    });
    CImageDlgData data;
    data.m_picture = Picture({{0x0000FF}});
    CImageDlg dialog(data);
    EXPECT_TRUE(dialog.GetAction(CImageDlg::cmdOpenThumbnails)->isEnabled());
    dialog.GetAction(CImageDlg::cmdOpenThumbnails)->trigger();
    EXPECT_EQ(dialog.GetData().m_picture.GetSize(), Size(4, 3));
    EXPECT_EQ(dialog.GetData().m_strPath, path);
    EXPECT_EQ(dialog.GetData().m_bFromFile, 1);
    EXPECT_TRUE(dialog.GetData().m_bNewPicture);
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Path"), QStringLiteral("Image")), folder);
    // The GIF's background colour is the key colour now, switched on.
    EXPECT_EQ(dialog.findChild<CColorBox*>("1194")->GetColor(), 0xE0C020u);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("1213")->isChecked());
    dialog.accept();
    EXPECT_EQ(dialog.GetData().m_bKeyColor, 1);
    EXPECT_EQ(dialog.GetData().m_crKey, 0xE0C020u);
}

TEST(ImageDialogTest, ACancelledBrowseOrEffectLeavesThePicture)
{
    BrowseRunnerScope browse([](CBrowseImageChoice&) { return false; });
    EffectRunnerScope effects([](CDib& picture) {
        picture.Negative();
        return false;
    });
    CImageDlgData data;
    data.m_picture = Picture({{0x0000FF, 0x00FF00}});
    CImageDlg dialog(data);
    dialog.GetAction(CImageDlg::cmdOpenThumbnails)->trigger();
    dialog.GetAction(CImageDlg::cmdEffects)->trigger();
    EXPECT_FALSE(dialog.GetData().m_bNewPicture);
    EXPECT_EQ(dialog.GetData().m_picture.GetPixel(1, 1), 0xFF0000u);  // red, stored blue-green-red
    // Without a picture there is nothing to filter.
    CImageDlg empty(CImageDlgData{});
    EXPECT_FALSE(empty.GetAction(CImageDlg::cmdEffects)->isEnabled());
}

TEST(ImageDialogTest, EffectsFilterACopyThatReplacesThePicture)
{
    EffectRunnerScope effects([](CDib& picture) {
        picture.Sepia();
        return true;
    });
    CImageDlgData data;
    data.m_picture = Picture({{0x0000FF, 0xFFFFFF}});
    data.m_bFromFile = 1;
    data.m_bSaveByPath = 1;
    CDib expected(data.m_picture);
    expected.Sepia();
    CImageDlg dialog(data);
    dialog.GetAction(CImageDlg::cmdEffects)->trigger();
    EXPECT_EQ(dialog.GetData().m_picture.GetPixel(1, 1), expected.GetPixel(1, 1));
    EXPECT_NE(dialog.GetData().m_picture.GetPixel(1, 1), 0xFF0000u);
    EXPECT_TRUE(dialog.GetData().m_bNewPicture);
    EXPECT_EQ(dialog.GetData().m_bFromFile, 0);  // no longer the file's picture
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("1216")->isEnabled());
}

// The whole way a user goes: the image dialog's "サムネイルから開く", the real
// browse dialog walked to a folder and a picture clicked, OK; then "画像処理"
// sepia in the real effects dialog; the image object then shows the result.
TEST(ImageDialogTest, APicturePickedByThumbnailAndFilteredShowsOnTheObject)
{
    ThumbnailFixtures::ThumbnailProgram program;
    const QString folder = program.MakeFolder(QStringLiteral("photos"));
    ThumbnailFixtures::WritePicture(folder, QStringLiteral("1.jpg"), 120, 80, Qt::red);
    ThumbnailFixtures::WritePicture(folder, QStringLiteral("2.png"), 120, 80, QColor(40, 90, 220));
    CProfileHelper::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Image"), folder);
    BrowseRunnerScope browse([](CBrowseImageChoice& choice) { return ThumbnailFixtures::PickInBrowseDialog(choice, 1); });
    EffectRunnerScope effects(
        [](CDib& picture) { return ThumbnailFixtures::ApplyInEffectDialog(picture, QStringLiteral("セピア調")); });
    SetImageDialogRunner(PickByThumbnailThenFilterInImageDialog);
    auto* image = new CNolImage;
    CViewContext context;
    context.m_ptMouse = {10, 10};
    EXPECT_EQ(image->EditProperties(&context), 1);
    SetImageDialogRunner(nullptr);
    EXPECT_EQ(image->m_strPath, folder + QStringLiteral("/2.png"));
    EXPECT_EQ(image->m_rcPosition, (Rect{10, 10, 130, 90}));
    CDib sepia;
    ASSERT_TRUE(sepia.LoadFile(folder + QStringLiteral("/2.png")));
    sepia.Sepia();
    const DWORD expected = sepia.GetPixel(60, 40);
    const QImage shown = RenderOnGreen(image, 160, 120);
    const QRgb pixel = Px(shown, 70, 50);
    EXPECT_NEAR(qRed(pixel), int((expected >> 16) & 0xFF), 3);
    EXPECT_NEAR(qGreen(pixel), int((expected >> 8) & 0xFF), 3);
    EXPECT_NEAR(qBlue(pixel), int(expected & 0xFF), 3);
    EXPECT_GT(qRed(pixel), qBlue(pixel));  // the blue picture turned brown
}
