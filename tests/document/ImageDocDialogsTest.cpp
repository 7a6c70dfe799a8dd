// The picture dialogs that draw stickers or make their backgrounds: canvas
// expansion with its preview, the new plain background and the export.

#include "common/ColorBox.h"
#include "common/HistoryCombo.h"
#include "common/ProfileHelper.h"
#include "document/CanvasExpandDlg.h"
#include "document/DocumentDialogs.h"
#include "document/ExpandPreview.h"
#include "document/ExportImageDlg.h"
#include "document/NewImageDlg.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "platform/IniProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CSheel> MakeSticker(int width, int height, COLORREF color)
{
    auto sticker = std::make_unique<CSheel>();
    sticker->SetBlankBackground(width, height, color);
    sticker->SetRect(Rect{0, 0, width, height});
    return sticker;
}

QSpinBox* Spin(QWidget& dialog, const char* id) { return dialog.findChild<QSpinBox*>(id); }

} // namespace

TEST(CanvasExpandDlg, PercentWithCentringOnBothAxes)
{
    CCanvasExpandDlg dialog;
    dialog.SetOldSize(100, 80);
    EXPECT_EQ(dialog.findChild<QLabel*>("1196")->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.findChild<QLabel*>("1198")->text(), QStringLiteral("80"));
    EXPECT_EQ(Spin(dialog, "1094")->minimum(), -100);
    EXPECT_EQ(Spin(dialog, "1095")->maximum(), 80);
    // 100 % is exactly the old size.
    dialog.findChild<QRadioButton*>("1200")->click();
    dialog.ReadControls();
    EXPECT_EQ(dialog.GetNewSize(), (Size{100, 80}));

    Spin(dialog, "1092")->setValue(200);
    Spin(dialog, "1093")->setValue(200);
    dialog.ReadControls();
    EXPECT_EQ(dialog.GetNewSize(), (Size{200, 160}));
    EXPECT_EQ(dialog.GetImageOffset(), (Point{50, 40}));

    dialog.findChild<QCheckBox*>("1205")->setChecked(false);
    dialog.ReadControls();
    EXPECT_EQ(dialog.GetImageOffset(), (Point{50, 0}));
    dialog.findChild<QRadioButton*>("1206")->click();
    Spin(dialog, "1094")->setValue(-30);
    dialog.ReadControls();
    EXPECT_EQ(dialog.GetImageOffset(), (Point{-30, 0}));
}

TEST(CanvasExpandDlg, KeptProportionRecomputesThePartner)
{
    CCanvasExpandDlg dialog;
    dialog.SetOldSize(400, 300);
    dialog.findChild<QRadioButton*>("1228")->click();
    Spin(dialog, "1090")->setValue(800);
    EXPECT_EQ(Spin(dialog, "1091")->value(), 600);
    Spin(dialog, "1091")->setValue(150);
    EXPECT_EQ(Spin(dialog, "1090")->value(), 200);

    // Free proportions change nothing else.
    dialog.findChild<QRadioButton*>("1227")->click();
    Spin(dialog, "1090")->setValue(500);
    EXPECT_EQ(Spin(dialog, "1091")->value(), 150);
    // The block's proportion without a block changes nothing either.
    dialog.findChild<QRadioButton*>("1229")->click();
    Spin(dialog, "1090")->setValue(640);
    EXPECT_EQ(Spin(dialog, "1091")->value(), 150);
}

TEST(CanvasExpandDlg, RunFillsTheDocumentsData)
{
    auto sticker = MakeSticker(100, 80, 0x00FF00);
    CCanvasExpandData data;
    data.color = 0x123456;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CCanvasExpandDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton*>("1200")->click();
        dialog->findChild<QSpinBox*>("1092")->setValue(150);
        dialog->findChild<QSpinBox*>("1093")->setValue(300);
        dialog->accept();
    });
    ASSERT_TRUE(RunCanvasExpandDialog(data, sticker.get(), nullptr));
    EXPECT_EQ(data.width, 150);
    EXPECT_EQ(data.height, 240);
    EXPECT_EQ(data.dx, 25);
    EXPECT_EQ(data.dy, 80);
    EXPECT_EQ(data.color, 0x123456u);
}

TEST(ExpandPreview, PictureOnTheRightHalfAndColourPickAsShown)
{
    auto sticker = MakeSticker(100, 50, 0x0000FF);
    CExpandPreview preview;
    preview.resize(220, 120);
    preview.SetImage(sticker.get(), 100, 0, 200, 50, 0x00FF00);
    preview.Render();
    // Area 200 x 100: scale 1, canvas 200 x 50 centred at (10, 35).
    EXPECT_FLOAT_EQ(preview.GetScale(), 1.0f);
    EXPECT_EQ(preview.GetCanvasRect(), (Rect{10, 35, 210, 85}));
    EXPECT_EQ(preview.GetPictureRect(), (Rect{110, 35, 210, 85}));
    EXPECT_EQ(preview.Rendered().pixelColor(50, 60), QColor(0, 255, 0));
    EXPECT_EQ(preview.Rendered().pixelColor(150, 60), QColor(255, 0, 0));

    int picked = 0;
    QObject::connect(&preview, &CExpandPreview::notify, [&picked](int code) { picked = code; });
    preview.SetPickMode(true);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(picked, CExpandPreview::colorPicked);
    EXPECT_EQ(preview.GetColor(), 0x0000FFu);
}

TEST(ExpandPreview, DraggingMovesTheOffsetByScreenDistanceOverScale)
{
    auto sticker = MakeSticker(100, 50, 0x0000FF);
    CExpandPreview preview;
    preview.resize(420, 220);   // area 400 x 200: scale 2 for a 200 x 100 canvas
    preview.SetImage(sticker.get(), 0, 0, 200, 100, 0xFFFFFF);
    preview.Render();
    ASSERT_FLOAT_EQ(preview.GetScale(), 2.0f);
    int moved = 0;
    QObject::connect(&preview, &CExpandPreview::notify, [&moved](int code) { moved = code; });
    const Rect picture = preview.GetPictureRect();
    const QPoint start(picture.left + 10, picture.top + 10);
    QTest::mousePress(&preview, Qt::LeftButton, {}, start);
    QTest::mouseMove(&preview, start + QPoint(30, 21));
    QTest::mouseRelease(&preview, Qt::LeftButton, {}, start + QPoint(30, 21));
    EXPECT_EQ(moved, CExpandPreview::pictureMoved);
    EXPECT_EQ(preview.GetOffset(), (Point{15, 10}));
}

TEST(NewImageDlg, OpensWithTheDefaultSizeAndKeepsPresets)
{
    TempProgramFolder folder;
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
    CNewImageDlg dialog;
    dialog.m_dStickerWidth = 100.0;
    dialog.m_dStickerHeight = 50.0;
    dialog.InitControls();
    EXPECT_EQ(Spin(dialog, "1018")->value(), 560);
    EXPECT_EQ(Spin(dialog, "1019")->value(), 560);
    EXPECT_EQ(Spin(dialog, "1090")->value(), 20);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("1230")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("1343")->isChecked());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1228")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1226")->isEnabled());
    ASSERT_NE(dialog.findChild<CColorBox*>("1021"), nullptr);

    // The sticker's proportions follow while no preset is chosen.
    Spin(dialog, "1018")->setValue(400);
    EXPECT_EQ(Spin(dialog, "1019")->value(), 200);
    Spin(dialog, "1019")->setValue(100);
    EXPECT_EQ(Spin(dialog, "1018")->value(), 200);

    dialog.findChild<CColorBox*>("1021")->SetColor(0x00FF00);
    dialog.m_askName = [] { return QStringLiteral("はがき"); };
    dialog.findChild<QPushButton*>("1227")->click();
    auto* presets = dialog.findChild<CHistoryCombo*>("1225");
    ASSERT_EQ(presets->count(), 2);
    dialog.SelectPreset(0);
    Spin(dialog, "1018")->setValue(300);
    dialog.SelectPreset(1);
    EXPECT_EQ(Spin(dialog, "1018")->value(), 200);
    EXPECT_EQ(Spin(dialog, "1019")->value(), 100);
    EXPECT_EQ(dialog.findChild<CColorBox*>("1021")->GetColor(), 0x00FF00u);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("1230")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("1228")->isEnabled());

    // A preset's size is free of the sticker's proportions; 更新 keeps it.
    Spin(dialog, "1018")->setValue(333);
    EXPECT_EQ(Spin(dialog, "1019")->value(), 100);
    dialog.findChild<QPushButton*>("1226")->click();
    EXPECT_EQ(presets->GetEntry(1)->m_nFirst, 333);

    Spin(dialog, "1090")->setValue(35);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nMarginPercent, 35);
    EXPECT_EQ(CProfileHelper::GetProfileInt("Nolu", "NewImage", 20), 35);
    // The presets were saved: a fresh list loads the entry.
    CHistoryCombo loaded;
    loaded.Load(0);
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.GetEntry(1)->m_strName, QStringLiteral("はがき"));

    dialog.SelectPreset(1);
    dialog.findChild<QPushButton*>("1228")->click();
    EXPECT_EQ(presets->count(), 1);
}

TEST(NewImageDlg, RunGivesTheDocumentItsChoices)
{
    TempProgramFolder folder;
    CNewBackgroundData data;
    data.printableWidthMm = 50.0;
    data.printableHeightMm = 50.0;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<CNewImageDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QSpinBox*>("1018")->setValue(300);
        dialog->findChild<QCheckBox*>("1267")->setChecked(true);
        dialog->findChild<QCheckBox*>("1268")->setChecked(true);
        dialog->findChild<QCheckBox*>("1343")->setChecked(false);
        dialog->accept();
    });
    ASSERT_TRUE(RunNewImageDialog(data, nullptr));
    EXPECT_EQ(data.width, 300);
    EXPECT_EQ(data.height, 300);
    EXPECT_TRUE(data.monochrome);
    EXPECT_TRUE(data.keepObjects);
    EXPECT_FALSE(data.keepStickerAspect);
}

TEST(ExportImageDlg, SavesUnderTheTypedNameAndAsksForAPath)
{
    TempProgramFolder folder;
    ScriptedAnswerer answers;
    auto sticker = MakeSticker(40, 20, 0x0000FF);
    CExportImageDlg dialog;
    dialog.m_pSheel = sticker.get();
    ASSERT_TRUE(dialog.InitControls());
    auto* width = dialog.findChild<QLineEdit*>("1090");
    auto* height = dialog.findChild<QLineEdit*>("1091");
    EXPECT_EQ(width->text(), QStringLiteral("600"));
    EXPECT_EQ(height->text(), QStringLiteral("300"));
    QTest::keyClicks(height, "0");   // 3000 high: 6000 wide
    EXPECT_EQ(width->text(), QStringLiteral("6000"));
    width->clear();
    QTest::keyClicks(width, "80");
    EXPECT_EQ(height->text(), QStringLiteral("40"));

    auto* clipboard = dialog.findChild<QCheckBox*>("1347");
    clipboard->setChecked(true);
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("1344")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1345")->isEnabled());
    clipboard->setChecked(false);

    dialog.findChild<QPushButton*>("1346")->click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.MessageTexts().front(), QStringLiteral("保存先を指定して下さい。"));

    const QString path = folder.TempPath() + "design";
    dialog.findChild<QLineEdit*>("1344")->setText(path);
    dialog.findChild<QPushButton*>("1346")->click();
    EXPECT_EQ(answers.messages.size(), 1);
    ASSERT_TRUE(QFile::exists(path));
    CDib saved;
    ASSERT_TRUE(saved.LoadFile(path));
    EXPECT_EQ(saved.GetWidth(), 80);
    EXPECT_EQ(saved.GetHeight(), 40);
    EXPECT_EQ(saved.GetPixel(40, 20), 0xFF0000u);  // stored blue, green, red
}

TEST(ExportImageDlg, NoStickerEndsAtOnce)
{
    CExportImageDlg dialog;
    EXPECT_FALSE(dialog.InitControls());
    RunExportImageDialog(nullptr, nullptr);
}
