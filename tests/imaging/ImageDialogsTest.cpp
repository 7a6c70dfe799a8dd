// The effects dialog, its zoomable view and the two rotation dialogs.

#include "imaging/Dib.h"
#include "imaging/EffectDlg.h"
#include "imaging/ImageView.h"
#include "imaging/RotateDlgs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A 4 x 3 picture whose pixel (x, y) has red 10 x, green 20 y and blue 7.
CDib MakeGradient()
{
    CDib picture;
    picture.CreateBlank(4, 3, 0);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 4; ++x)
            picture.SetPixel(DWORD((10 * x) | (20 * y) << 8 | 7 << 16), x, y);
    return picture;
}

int EffectRow(const CEffectDlg& dialog, const QString& name)
{
    auto* list = dialog.findChild<QListWidget*>("1151");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return i;
    return -1;
}

} // namespace

TEST(EffectDlg, RowsFollowTheSelectedEffect)
{
    CEffectDlg dialog;
    auto* categories = dialog.findChild<QComboBox*>("1150");
    auto* effects = dialog.findChild<QListWidget*>("1151");
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(categories->count(), 3);
    EXPECT_EQ(categories->itemText(1), QStringLiteral("特殊効果"));
    // Category 0 lists its effects in table order and selects the first.
    ASSERT_EQ(effects->count(), 7);
    EXPECT_EQ(effects->item(0)->text(), QStringLiteral("色合い"));
    EXPECT_EQ(effects->item(6)->text(), QStringLiteral("自動調節"));
    EXPECT_EQ(dialog.SelectedEffect(), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>("1053")->text(), QStringLiteral("赤"));
    EXPECT_EQ(dialog.findChild<QSlider*>("1162")->minimum(), -20);

    dialog.SelectEffect(EffectRow(dialog, QStringLiteral("セピア調")));
    for (const char* id : {"1157", "1158", "1159"})
        EXPECT_TRUE(dialog.findChild<QLineEdit*>(id)->isHidden()) << id;
    for (const char* id : {"1053", "1052", "1072"})
        EXPECT_TRUE(dialog.findChild<QLabel*>(id)->text().isEmpty()) << id;

    categories->setCurrentIndex(1);
    EXPECT_EQ(effects->count(), 4);
    dialog.SelectEffect(EffectRow(dialog, QStringLiteral("モザイク")));
    EXPECT_EQ(dialog.findChild<QLabel*>("1053")->text(), QStringLiteral("大きさ"));
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("1157")->isHidden());
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("1158")->isHidden());
    auto* slider = dialog.findChild<QSlider*>("1160");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 50);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1157")->text(), QStringLiteral("2"));

    // The slider sets the row's value and its edit.
    slider->setValue(7);
    EXPECT_EQ(dialog.Value(0), 7);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1157")->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog.findChild<QSpinBox*>("1163")->value(), 7);
}

TEST(EffectDlg, CommitTwiceUndoOnceKeepsTheFirstCommit)
{
    CDib source = MakeGradient();
    CEffectDlg dialog;
    dialog.SetSource(&source);
    dialog.SelectEffect(EffectRow(dialog, QStringLiteral("ネガティブ")));
    auto* undo = dialog.findChild<QPushButton*>("1216");
    EXPECT_FALSE(undo->isEnabled());

    dialog.findChild<QPushButton*>("1155")->click();
    EXPECT_EQ(source.GetPixel(2, 3), DWORD((255 - 20) | (255 - 60) << 8 | (255 - 7) << 16));
    EXPECT_TRUE(undo->isEnabled());
    dialog.SelectEffect(EffectRow(dialog, QStringLiteral("モノクロ調")));
    dialog.findChild<QPushButton*>("1155")->click();
    EXPECT_NE(source.GetPixel(2, 3), DWORD((255 - 20) | (255 - 60) << 8 | (255 - 7) << 16));

    undo->click();
    EXPECT_EQ(source.GetPixel(2, 3), DWORD((255 - 20) | (255 - 60) << 8 | (255 - 7) << 16));
    EXPECT_EQ(source.GetPixel(4, 1), DWORD((255 - 40) | (255 - 20) << 8 | (255 - 7) << 16));
    EXPECT_FALSE(undo->isEnabled());
}

TEST(EffectDlg, ProvisionalResultLeavesTheSourceUntilCommitted)
{
    CDib source = MakeGradient();
    const DWORD before = source.GetPixel(1, 1);
    CEffectDlg dialog;
    dialog.SetSource(&source);
    dialog.SelectEffect(EffectRow(dialog, QStringLiteral("ネガティブ")));
    auto* provisional = dialog.findChild<QCheckBox*>("1154");
    provisional->setChecked(true);
    ASSERT_NE(dialog.Provisional(), nullptr);
    EXPECT_EQ(dialog.Provisional()->GetPixel(1, 1), DWORD(0xFFFFFF - before));
    EXPECT_EQ(source.GetPixel(1, 1), before);
    // The small preview shows the effect on the small copy.
    EXPECT_FALSE(dialog.SmallPreview().isNull());

    provisional->setChecked(false);
    EXPECT_EQ(dialog.Provisional(), nullptr);
    provisional->setChecked(true);
    dialog.Commit();
    EXPECT_EQ(source.GetPixel(1, 1), DWORD(0xFFFFFF - before));
    EXPECT_FALSE(provisional->isChecked());
    EXPECT_EQ(dialog.Provisional(), nullptr);
}

TEST(EffectDlg, EffectTableOperations)
{
    struct Case {
        const char* name;
        int a;
        DWORD expected;   // pixel (1, 1) of the gradient afterwards
    };
    const Case cases[] = {
        {"ネガティブ", 0, DWORD((255 - 10) | (255 - 20) << 8 | (255 - 7) << 16)},
        {"左右反転", 0, DWORD(40 | 20 << 8 | 7 << 16)},
        {"上下反転", 0, DWORD(10 | 60 << 8 | 7 << 16)},
    };
    const std::vector<CEffectInfo> table = Effects::BuildTable();
    ASSERT_EQ(table.size(), 13u);
    for (const Case& c : cases) {
        int index = -1;
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].name == QString::fromUtf8(c.name))
                index = int(i);
        ASSERT_GE(index, 0) << c.name;
        CDib picture = MakeGradient();
        Effects::Apply(picture, index, c.a, 0, 0);
        EXPECT_EQ(picture.GetPixel(1, 1), c.expected) << c.name;
    }
}

TEST(ImageView, ZoomLimitsAndVisiblePart)
{
    CDib picture;
    picture.CreateBlank(160, 80, 0xFFFFFF);
    CImageView view;
    view.resize(160, 80);
    EXPECT_TRUE(view.GetViewRect().IsEmpty());
    view.SetImage(&picture);
    view.SetScrollPos(80, 40);
    EXPECT_EQ(view.GetViewRect(), (Rect{0, 0, 160, 80}));
    EXPECT_FALSE(view.CanZoomOut());
    view.ZoomOut();
    EXPECT_EQ(view.GetZoom(), 1.0);
    view.grab();
    // At zoom 1 panning is refused.
    view.Pan(10, 5);
    EXPECT_EQ(view.GetScrollPos(), (Point{80, 40}));

    view.ZoomIn();
    EXPECT_EQ(view.GetViewRect(), (Rect{40, 20, 120, 60}));
    view.grab();
    view.Pan(20, 10);   // 20 client pixels are 10 picture pixels at zoom 2
    EXPECT_EQ(view.GetScrollPos(), (Point{90, 45}));
    view.Pan(200, 0);   // would show beyond the right edge
    EXPECT_EQ(view.GetScrollPos(), (Point{90, 45}));
    for (int i = 0; i < 20; ++i)
        view.ZoomIn();
    EXPECT_EQ(view.GetZoom(), 16.0);
    EXPECT_FALSE(view.CanZoomIn());
}

TEST(ImageView, DrawsTheVisiblePartFittedIntoTheClient)
{
    CDib picture;
    picture.CreateBlank(100, 100, 0x0000FF);
    for (int y = 1; y <= 100; ++y)
        for (int x = 51; x <= 100; ++x)
            picture.SetPixel(0x0000FF, x, y);  // stored order: blue
    CImageView view;
    view.resize(200, 100);
    view.SetImage(&picture);
    view.SetScrollPos(50, 50);
    const QImage shown = view.grab().toImage();
    const Rect shownRect = view.GetShownRect();
    EXPECT_EQ(shownRect.left, 50);
    EXPECT_EQ(shownRect.top, 0);
    EXPECT_EQ(shownRect.right, 150);
    EXPECT_EQ(shownRect.bottom, 100);
    EXPECT_EQ(shown.pixelColor(10, 50), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(70, 50), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(130, 50), QColor(0, 0, 255));
}

TEST(RotateDlgs, ControlsAndResults)
{
    CRotateImageDlg image;
    image.show();
    EXPECT_TRUE(image.findChild<QRadioButton*>("1170")->isChecked());
    EXPECT_TRUE(image.findChild<QRadioButton*>("1173")->isChecked());
    image.findChild<QRadioButton*>("1172")->click();
    image.findChild<QRadioButton*>("1175")->click();
    image.accept();
    EXPECT_EQ(image.m_nDirection, 2);
    EXPECT_EQ(image.m_nTarget, 2);

    CRotatePaperDlg paper;
    paper.show();
    for (const char* id : {"1169", "1170", "1171"})
        EXPECT_FALSE(paper.findChild<QRadioButton*>(id)->isChecked()) << id;
    EXPECT_EQ(paper.findChild<QCheckBox*>("1211")->text(), QStringLiteral("背景画像･オブジェクトも回転させる"));
    paper.accept();
    EXPECT_EQ(paper.m_nDirection, -1);
    paper.findChild<QRadioButton*>("1171")->click();
    paper.findChild<QCheckBox*>("1211")->setChecked(true);
    paper.accept();
    EXPECT_EQ(paper.m_nDirection, 2);
    EXPECT_EQ(paper.m_bRotateContents, 1);
}

TEST(EffectDlg, RunKeepsThePictureUnlessAccepted)
{
    struct Case {
        bool accept;
        DWORD expected;
    };
    const CDib original = MakeGradient();
    const DWORD negative = 0xFFFFFF - original.GetPixel(1, 1);
    for (const Case& c : {Case{false, original.GetPixel(1, 1)}, Case{true, negative}}) {
        CDib picture = MakeGradient();
        const bool accept = c.accept;
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<CEffectDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->SelectEffect(EffectRow(*dialog, QStringLiteral("ネガティブ")));
            dialog->Commit();
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(RunEffectDialog(picture, nullptr), c.accept);
        EXPECT_EQ(picture.GetPixel(1, 1), c.expected) << c.accept;
    }
}
