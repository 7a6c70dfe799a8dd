#include "KindTestSupport.h"
#include "support/RecordingHost.h"

#include "objects/NolShape.h"
#include "objects/ObjectFactory.h"
#include "objects/ShapeDlg.h"

#include "common/ColorBox.h"
#include "common/ProfileHelper.h"
#include "common/Geometry.h"
#include "objects/KindDlgHelpers.h"
#include "platform/ArchiveException.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

CNolShape* MakeShape(const Rect& r, const QString& kind, const QString& way, COLORREF pen = 0, COLORREF brush = 0x0000FF,
                     int width = 5)
{
    auto* s = new CNolShape;
    s->m_rcPosition = r;
    s->m_style.m_strShape = kind;
    s->m_style.m_strDrawWay = way;
    s->m_style.m_crPen = pen;
    s->m_style.m_crBrush = brush;
    s->m_style.m_nPenWidth = width;
    return s;
}

// The whole newest record of a shape, field by field.
Bytes NewestRecord()
{
    Bytes b;
    b.i32(3).rect(10, 20, 110, 70).sjis(QStringLiteral("図形1"));
    b.u32(0x00FF00).sjis(QStringLiteral("塗りつぶし")).u32(0x123456).i32(7).sjis(QStringLiteral("星形")).i32(9);
    b.u32(0x0000FF).u32(0xFF0000).i32(2);
    b.i32(30).i32(1);
    b.f64(0.5);
    return b;
}

class ProfileScope {
public:
    ProfileScope() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(m_folder.File("Nolu.ini"))); }
    ~ProfileScope() { CProfileStore::SetCurrent(nullptr); }

private:
    TempProgramFolder m_folder;
};

} // namespace

TEST(ShapeObjectTest, DefaultsOfANewShape)
{
    CNolShape shape;
    EXPECT_EQ(shape.GetTypeTag(), QStringLiteral("NOLSHAPE"));
    EXPECT_EQ(shape.m_bKeepAspect, 0);
    EXPECT_EQ(shape.m_bAllowInvert, 1);
    EXPECT_EQ(shape.m_bNoRotateHandle, 0);
    EXPECT_EQ(shape.m_bAntiAlias, 0);
    EXPECT_EQ(shape.m_style.m_strShape, QStringLiteral("四角形"));
    EXPECT_EQ(shape.m_style.m_strDrawWay, QStringLiteral("境界線"));
    EXPECT_EQ(shape.m_style.m_crBrush, 0xFFFFFFu);
    EXPECT_EQ(shape.m_style.m_nPenWidth, 5);
    EXPECT_EQ(shape.m_gradient.m_nKind, 0);
    EXPECT_FALSE(shape.Rotate(90));
    shape.SetDefaultName(3);
    EXPECT_EQ(shape.GetName(), QStringLiteral("図形3"));
    auto made = CObjectFactory::Create(QStringLiteral("NOLSHAPE"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTypeTag(), QStringLiteral("NOLSHAPE"));
}

TEST(ShapeObjectTest, NewestRecordIsWrittenByteForByteAndReadBack)
{
    CNolShape shape;
    LoadRecord(shape, NewestRecord());
    EXPECT_EQ(shape.m_rcPosition, (Rect{10, 20, 110, 70}));
    EXPECT_EQ(shape.GetName(), QStringLiteral("図形1"));
    EXPECT_EQ(shape.m_style.m_crBrush, 0x00FF00u);
    EXPECT_EQ(shape.m_style.m_strDrawWay, QStringLiteral("塗りつぶし"));
    EXPECT_EQ(shape.m_style.m_crPen, 0x123456u);
    EXPECT_EQ(shape.m_style.m_nPenWidth, 7);
    EXPECT_EQ(shape.m_style.m_strShape, QStringLiteral("星形"));
    EXPECT_EQ(shape.m_style.m_nEffect, 9);
    EXPECT_EQ(shape.m_gradient.GetStartColor(), 0x0000FFu);
    EXPECT_EQ(shape.m_gradient.GetEndColor(), 0xFF0000u);
    EXPECT_EQ(shape.m_gradient.m_nKind, 2);
    EXPECT_EQ(shape.m_nTransparency, 30);
    EXPECT_EQ(shape.m_bLock, 1);
    EXPECT_DOUBLE_EQ(shape.m_dAngle, 0.5);
    EXPECT_EQ(StoreRecord(shape), NewestRecord().data());
}

TEST(ShapeObjectTest, OlderRecordsKeepTheLaterFieldsAtTheirDefaults)
{
    struct Case {
        int version;
        int gradientKind;
        int transparency;
        int lock;
        double angle;
    };
    const Case cases[] = {{0, 0, 0, 0, 0.0}, {1, 3, 0, 0, 0.0}, {2, 3, 40, 1, 0.0}, {3, 3, 40, 1, 1.25}};
    for (const Case& c : cases) {
        Bytes b;
        b.i32(c.version).rect(1, 2, 3, 4).sjis(QStringLiteral("s")).u32(0xFF).sjis(QStringLiteral("境界線のみ"));
        b.u32(0).i32(2).sjis(QStringLiteral("円形")).i32(6);
        if (c.version >= 1)
            b.u32(0x111111).u32(0x222222).i32(3);
        if (c.version >= 2)
            b.i32(40).i32(1);
        if (c.version >= 3)
            b.f64(1.25);
        CNolShape shape;
        shape.m_gradient.m_nKind = 4;  // a loaded record decides the gradient
        LoadRecord(shape, b);
        EXPECT_EQ(shape.m_style.m_strShape, QStringLiteral("円形")) << c.version;
        EXPECT_EQ(shape.m_gradient.m_nKind, c.gradientKind) << c.version;
        EXPECT_EQ(shape.m_nTransparency, c.transparency) << c.version;
        EXPECT_EQ(shape.m_bLock, c.lock) << c.version;
        EXPECT_DOUBLE_EQ(shape.m_dAngle, c.angle) << c.version;
    }
}

TEST(ShapeObjectTest, NewerOrNegativeVersionIsRefused)
{
    for (int version : {4, -1}) {
        Bytes b;
        b.i32(version).bytes(NewestRecord().data().mid(4));
        CNolShape shape;
        try {
            LoadRecord(shape, b);
            ADD_FAILURE() << version;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::badFormat);
        }
    }
}

TEST(ShapeObjectTest, TruncatedRecordsThrowAndLeaveTheShapeAsItWas)
{
    const QByteArray whole = NewestRecord();
    for (int n = 0; n < whole.size(); ++n) {
        CNolShape shape;
        shape.m_rcPosition = {1, 1, 2, 2};
        shape.m_style.m_strShape = QStringLiteral("菱形");
        EXPECT_THROW(LoadRecord(shape, whole.left(n)), CArchiveException) << n;
        EXPECT_EQ(shape.m_rcPosition, (Rect{1, 1, 2, 2}));
        EXPECT_EQ(shape.m_style.m_strShape, QStringLiteral("菱形"));
    }
}

TEST(ShapeObjectTest, DamagedValuesAreDrawnSafely)
{
    Bytes b;
    b.i32(3).rect(-5, -5, 200000, 200000).sjis(QString()).u32(0).sjis(QString()).u32(0).i32(2000000000);
    b.sjis(QStringLiteral("四角形")).i32(-7).u32(0).u32(0xFFFFFF).i32(77).i32(500).i32(0);
    b.f64(std::nan(""));
    CNolShape* shape = new CNolShape;
    LoadRecord(*shape, b);
    EXPECT_EQ(shape->m_dAngle, 0.0);
    EXPECT_EQ(shape->m_nTransparency, 100);
    RenderObject(shape, 50, 50);  // must not crash or hang
}

TEST(ShapeObjectTest, ProfileDefaults)
{
    ProfileScope profile;
    CNolShape shape;
    shape.SaveLoadDefaults(FALSE_);
    EXPECT_EQ(shape.m_style.m_nEffect, 5);
    EXPECT_EQ(shape.m_gradient.GetStartColor(), 255u);
    EXPECT_EQ(shape.m_gradient.GetEndColor(), 0xFFFFu);
    EXPECT_EQ(shape.m_gradient.m_nKind, 0);
    EXPECT_EQ(shape.m_style.m_strDrawWay, QStringLiteral("境界線"));

    shape.m_style = {QStringLiteral("ハート型"), QStringLiteral("塗りつぶし"), 0x10, 0x20, 9, 11};
    shape.m_gradient.m_nKind = 4;
    shape.m_gradient.SetStartColor(0x30);
    shape.SaveLoadDefaults(TRUE_);
    EXPECT_EQ(CProfileHelper::GetProfileString("Shape", "Shape", {}), QStringLiteral("ハート型"));
    EXPECT_EQ(CProfileHelper::GetProfileInt("Shape", "EQ", 0), 11);
    CNolShape again;
    again.SaveLoadDefaults(FALSE_);
    EXPECT_EQ(again.m_style, shape.m_style);
    EXPECT_EQ(again.m_gradient.m_nKind, 4);
    EXPECT_EQ(again.m_gradient.GetStartColor(), 0x30u);
}

TEST(ShapeObjectTest, BoundingRectIsWidenedByTheZoomedPenAlsoWhenInverted)
{
    CNolShape shape;
    shape.m_style.m_nPenWidth = 5;
    shape.SetZoom(1.5);  // e = int(7.5) = 7
    shape.m_rcPosition = {10, 10, 50, 40};
    EXPECT_EQ(shape.GetBoundingRect(), (Rect{3, 3, 57, 47}));
    EXPECT_EQ(shape.GetSize(), (Size{54, 44}));
    shape.m_rcPosition = {50, 40, 10, 10};
    EXPECT_EQ(shape.GetBoundingRect(), (Rect{57, 47, 3, 3}));
    EXPECT_EQ(NormalizeRect(shape.GetBoundingRect()), (Rect{3, 3, 57, 47}));
}

TEST(ShapeObjectTest, InfoStringsAndClone)
{
    CNolShape shape;
    shape.SetName(QStringLiteral("図形2"));
    shape.m_nTransparency = 30;
    shape.m_bLock = 1;
    shape.m_style.m_strShape = QStringLiteral("円形");
    shape.m_style.m_strDrawWay = QStringLiteral("境界線のみ");
    QStringList info;
    shape.GetInfoStrings(info);
    EXPECT_EQ(info, (QStringList{QStringLiteral("図形2"), QStringLiteral("30%"), QStringLiteral("Shape"),
                                 QStringLiteral("円形 : 境界線のみ")}));
    shape.m_gradient.m_nKind = 1;
    shape.GetInfoStrings(info);
    EXPECT_EQ(info[3], QStringLiteral("円形 : グラデーション"));

    shape.m_rcPosition = {1, 2, 3, 4};
    shape.m_dAngle = 0.25;
    shape.m_gradient.SetEndColor(0x123);
    CNolObject* copy = nullptr;
    shape.Clone(copy);
    std::unique_ptr<CNolObject> owned(copy);
    auto* c = dynamic_cast<CNolShape*>(copy);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_style, shape.m_style);
    EXPECT_EQ(c->m_rcPosition, shape.m_rcPosition);
    EXPECT_EQ(c->GetName(), shape.GetName());
    EXPECT_EQ(c->m_gradient.m_nKind, 1);
    EXPECT_EQ(c->m_gradient.GetEndColor(), 0x123u);
    EXPECT_DOUBLE_EQ(c->m_dAngle, 0.25);
    EXPECT_EQ(c->m_bLock, 0);
    EXPECT_EQ(c->m_nTransparency, 0);
}

TEST(ShapeObjectTest, BackgroundModeKeepsAndRestoresTheSettings)
{
    CNolShape shape;
    shape.m_rcPosition = {30, 40, 80, 60};
    shape.m_style.m_crBrush = 0x0000FF;
    const CShapeStyle before = shape.m_style;
    shape.SetBackground();
    shape.SetBackground();  // a second switch keeps the first one's copy
    EXPECT_EQ(shape.m_rcPosition, (Rect{0, 0, 50, 20}));
    EXPECT_EQ(shape.m_style.m_strDrawWay, QStringLiteral("塗りつぶし"));
    EXPECT_EQ(shape.m_style.m_crPen, 0xFFFFFFu);
    EXPECT_EQ(shape.m_style.m_crBrush, 0xFFFFFFu);
    shape.ClearBackground();
    EXPECT_EQ(shape.m_style, before);
    EXPECT_EQ(shape.m_rcPosition, (Rect{30, 40, 80, 60}));
    shape.ClearBackground();
    EXPECT_EQ(shape.m_style, before);
}

TEST(ShapeObjectTest, DrawWaysByPixels)
{
    // Rectangle (10, 10, 90, 60), black pen of width 5 centred on the edge, red brush.
    struct Case {
        const char* way;
        QRgb edge;    // on the left edge
        QRgb inside;  // the middle
    };
    const Case cases[] = {
        {"境界線", 0x000000, 0xFF0000},           // never confirmed: outline and fill
        {"境界線+塗りつぶし", 0x000000, 0xFF0000},
        {"境界線のみ", 0x000000, kWhite},
        {"塗りつぶし", 0xFF0000, 0xFF0000},
        {"描画しない", kWhite, kWhite},
    };
    for (const Case& c : cases) {
        const QImage image = RenderObject(MakeShape({10, 10, 90, 60}, QStringLiteral("四角形"), QString::fromUtf8(c.way)));
        EXPECT_EQ(Px(image, 10, 35), c.edge) << c.way;
        EXPECT_EQ(Px(image, 50, 35), c.inside) << c.way;
        EXPECT_EQ(Px(image, 5, 35), kWhite) << c.way;
    }
}

TEST(ShapeObjectTest, InvertedPositionDrawsLikeTheNormalisedOne)
{
    for (const char* kind : {"四角形", "ハート型", "星形", "菱形", "円形", "角丸四角形"}) {
        const QString k = QString::fromUtf8(kind);
        std::unique_ptr<CNolShape> a(MakeShape({10, 10, 90, 70}, k, QStringLiteral("境界線")));
        std::unique_ptr<CNolShape> b(MakeShape({90, 70, 10, 10}, k, QStringLiteral("境界線")));
        const QImage normal = DrawDirectly(a.get());
        const QImage inverted = DrawDirectly(b.get());
        EXPECT_EQ(normal, inverted) << kind;
        EXPECT_EQ(Px(normal, 50, 45), 0xFF0000u) << kind;  // every figure is filled in its middle
    }
}

TEST(ShapeObjectTest, FiguresLeaveTheirCornersOpen)
{
    for (const char* kind : {"ハート型", "星形", "菱形", "円形"}) {
        const QImage image = RenderObject(MakeShape({10, 10, 90, 90}, QString::fromUtf8(kind), QStringLiteral("塗りつぶし")));
        EXPECT_EQ(Px(image, 50, 55), 0xFF0000u) << kind;
        EXPECT_EQ(Px(image, 12, 88), kWhite) << kind;
    }
}

TEST(ShapeObjectTest, RoundedCornersFollowTheEffectOnlyWhenUnrotated)
{
    auto corner = [](int effect, double angle) {
        CNolShape* s = MakeShape({10, 10, 90, 90}, QStringLiteral("角丸四角形"), QStringLiteral("塗りつぶし"));
        s->m_style.m_nEffect = effect;
        s->m_dAngle = angle;
        const QImage image = RenderObject(s);
        return Px(image, 14, 14);
    };
    EXPECT_EQ(corner(0, 0.0), 0xFF0000u);   // square corners
    EXPECT_EQ(corner(40, 0.0), kWhite);     // radius 20
    // Turned a whole turn: the outline's own corners, a quarter of the side (20), whatever the effect.
    EXPECT_EQ(corner(0, 2 * M_PI), kWhite);
    EXPECT_EQ(corner(100, 2 * M_PI), kWhite);
}

TEST(ShapeObjectTest, RotatedShapeCoversItsTurnedRectangle)
{
    CNolShape* s = MakeShape({20, 45, 100, 55}, QStringLiteral("四角形"), QStringLiteral("塗りつぶし"));
    s->m_dAngle = M_PI / 2;  // a bar 80 x 10 stood upright about (60, 50)
    const QImage image = RenderObject(s);
    EXPECT_EQ(Px(image, 60, 20), 0xFF0000u);
    EXPECT_EQ(Px(image, 30, 50), kWhite);
}

TEST(ShapeObjectTest, GradientFillRunsFromStartToEnd)
{
    CNolShape* s = MakeShape({0, 0, 100, 50}, QStringLiteral("四角形"), QStringLiteral("塗りつぶし"));
    s->m_gradient.m_nKind = CGradient::kindVertical;
    s->m_gradient.SetStartColor(0x0000FF);  // red
    s->m_gradient.SetEndColor(0xFF0000);    // blue
    const QImage image = RenderObject(s);
    const QRgb left = Px(image, 2, 25), right = Px(image, 97, 25);
    EXPECT_GT(qRed(left), 230);
    EXPECT_LT(qBlue(left), 25);
    EXPECT_GT(qBlue(right), 230);
    EXPECT_LT(qRed(right), 25);
}

TEST(ShapeObjectTest, PenWidthFollowsTheZoom)
{
    auto edgeWidth = [](double scale) {
        CNolShape* s = MakeShape({10, 10, 50, 40}, QStringLiteral("四角形"), QStringLiteral("境界線のみ"), 0, 0, 4);
        const QImage image = RenderObject(s, 120, 100, scale);
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += Px(image, x, int(25 * scale)) == 0 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(edgeWidth(2.0), 2 * edgeWidth(1.0));
}

TEST(ShapeObjectTest, ObjectSectionRoundTrip)
{
    std::vector<CNolObject*> objects{MakeShape({1, 2, 3, 4}, QStringLiteral("円形"), QStringLiteral("境界線"))};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        CObjectList::WriteSection(ar, objects, 0, 0);
        ar.Close();
    }
    delete objects[0];
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    auto loaded = CObjectList::ReadSection(ar, 0);
    ASSERT_EQ(loaded.size(), 1u);
    auto* shape = dynamic_cast<CNolShape*>(loaded[0].get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->m_style.m_strShape, QStringLiteral("円形"));
}

// ---- the dialog ------------------------------------------------------------------

TEST(ShapeDialogTest, OpeningSelectsByTheBeginningOfTheStoredTexts)
{
    struct Case {
        const char* kind;
        const char* way;
        int kindIndex;
        int wayIndex;
    };
    const Case cases[] = {
        {"四角形", "境界線", 0, 2},    // the default way shows "境界線+塗りつぶし"
        {"角", "塗", 1, 1},
        {"星形", "境界線のみ", 5, 0},
        {"なにか", "描画しない", -1, 3},
    };
    for (const Case& c : cases) {
        CShapeDlgData data;
        data.m_style.m_strShape = QString::fromUtf8(c.kind);
        data.m_style.m_strDrawWay = QString::fromUtf8(c.way);
        CShapeDlg dialog(data);
        EXPECT_EQ(dialog.findChild<QComboBox*>("1225")->currentIndex(), c.kindIndex) << c.kind;
        EXPECT_EQ(dialog.findChild<QComboBox*>("1182")->currentIndex(), c.wayIndex) << c.way;
    }
}

TEST(ShapeDialogTest, OkTakesTheListNamesAndSkipsEmptyEdits)
{
    CShapeDlgData data;
    data.m_style.m_strShape = QStringLiteral("なにか");
    data.m_style.m_nPenWidth = 5;
    data.m_style.m_nEffect = 8;
    CShapeDlg dialog(data);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1090")->text(), QStringLiteral("5"));
    dialog.findChild<QLineEdit*>("1090")->setText(QString());
    dialog.findChild<QLineEdit*>("1091")->setText(QStringLiteral("12"));
    dialog.findChild<QRadioButton*>("1296")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CShapeDlgData& out = dialog.GetData();
    EXPECT_EQ(out.m_style.m_strShape, QStringLiteral("なにか"));  // no selection keeps the stored text
    EXPECT_EQ(out.m_style.m_strDrawWay, QStringLiteral("境界線+塗りつぶし"));
    EXPECT_EQ(out.m_style.m_nPenWidth, 5);
    EXPECT_EQ(out.m_style.m_nEffect, 12);
    EXPECT_EQ(out.m_nGradientKind, 3);
}

TEST(ShapeDialogTest, SpinArrowsStepTheEdit)
{
    CShapeDlgData data;
    data.m_style.m_nPenWidth = 99;
    CShapeDlg dialog(data);
    auto* spin = dialog.findChild<CUpDown*>("1273");
    ASSERT_TRUE(spin);
    spin->stepUp();
    spin->stepUp();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1090")->text(), QStringLiteral("100"));
}

TEST(ShapeDialogTest, PreviewShowsTheShapeAndTheSwapChangesIt)
{
    CShapeDlgData data;
    data.m_style.m_strDrawWay = QStringLiteral("塗りつぶし");
    data.m_nGradientKind = CGradient::kindVertical;
    data.m_crGradientStart = 0x0000FF;
    data.m_crGradientEnd = 0xFF0000;
    CShapeDlg dialog(data);
    dialog.UpdatePreview();
    const QImage first = dialog.Preview()->Image();
    ASSERT_FALSE(first.isNull());
    const int y = first.height() / 2;
    EXPECT_GT(qRed(first.pixel(3, y)), 200);
    EXPECT_GT(qBlue(first.pixel(first.width() - 4, y)), 200);
    dialog.findChild<QPushButton*>("1299")->click();
    EXPECT_EQ(dialog.findChild<CColorBox*>("1277")->GetColor(), 0xFF0000u);
    EXPECT_EQ(dialog.findChild<CColorBox*>("1278")->GetColor(), 0x0000FFu);
    const QImage swapped = dialog.Preview()->Image();
    EXPECT_GT(qBlue(swapped.pixel(3, y)), 200);
    EXPECT_GT(qRed(swapped.pixel(swapped.width() - 4, y)), 200);
}

TEST(ShapeDialogTest, PropertyEditingTakesTheDialogAndSavesTheDefaults)
{
    ProfileScope profile;
    RecordingHost view;
    CViewContext context;
    context.m_pView = &view;
    CNolShape shape;
    shape.m_rcPosition = {5, 5, 50, 50};
    SetShapeDialogRunner([](CShapeDlgData& data) {
        data.m_style.m_strShape = QStringLiteral("菱形");
        data.m_nGradientKind = 4;
        return true;
    });
    EXPECT_EQ(shape.EditProperties(&context), 1);
    EXPECT_EQ(shape.m_style.m_strShape, QStringLiteral("菱形"));
    EXPECT_EQ(shape.m_gradient.m_nKind, 4);
    EXPECT_EQ(view.invalidated, 1);
    EXPECT_EQ(CProfileHelper::GetProfileString("Shape", "Shape", {}), QStringLiteral("菱形"));
    SetShapeDialogRunner([](CShapeDlgData&) { return false; });
    EXPECT_EQ(shape.EditProperties(&context), 0);
    EXPECT_EQ(view.invalidated, 1);
    SetShapeDialogRunner(nullptr);
}
