#include "DialogControls.h"
#include "objects/ArcReferenceDlg.h"
#include "objects/FontDlg.h"
#include "objects/TextDialogHooks.h"
#include "objects/NolShape.h"
#include "objects/TextDirectionDlg.h"

#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "tests/support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

CFontDlgData SampleData()
{
    CFontDlgData data;
    data.m_attr.Reset();
    data.m_attr.m_strText = QStringLiteral("一行目\r\n二行目");
    data.m_font.lfHeight = -13;
    data.m_font.lfWeight = 400;
    SetFaceName(data.m_font, QStringLiteral("ＭＳ Ｐゴシック"));
    data.m_nAngleDegrees = 90;
    data.m_attr.m_shadow = {0x00FF00, 5, 1, 45, 2, 30};
    data.m_attr.m_outline = {0x0000FF, 3, 0, 7, 0, 0};
    data.m_attr.m_nCharExtra = 4;
    data.m_attr.m_nLineExtra = 6;
    data.m_attr.m_nTextLocation = CTextAttr::locCenter;
    data.m_attr.m_bKeepAspect = 0;
    data.m_attr.m_bMirror = 1;
    data.m_attr.m_nCurveDirection = 1;
    return data;
}

class FontDlgTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CFontDlg::SetArcReferenceRunner({});
        TextDialogHooks::SetPlaceholderFiller({});
        CFontDlg::SetTextDirectionRunner({});
        CFontDlg::SetCdDatabaseHook({});
    }
    TempProgramFolder folder;
};

TEST_F(FontDlgTest, ControlsShowTheDataAndGiveItBackUnchanged)
{
    const CFontDlgData data = SampleData();
    CFontDlg dialog(data);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("挿入するテキストの設定"));
    EXPECT_EQ(Find<QPlainTextEdit>(dialog, 1043)->toPlainText(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1186)->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1138)->currentText(), QStringLiteral("10"));
    EXPECT_EQ(Find<QSpinBox>(dialog, 1231)->value(), 90);
    EXPECT_EQ(Find<QSpinBox>(dialog, 1239)->value(), 4);
    EXPECT_EQ(Find<QSpinBox>(dialog, 1244)->value(), 6);
    EXPECT_EQ(Find<QComboBox>(dialog, 1225)->currentIndex(), 2);
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1285)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1218)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1278)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1280)->isChecked());
    EXPECT_EQ(Find<QComboBox>(dialog, 1083)->currentText(), QStringLiteral("手動設定"));
    for (int id : {1002, 1004, 1041, 1040, 1226, 1227, 1348, 1307})
        Find<QPushButton>(dialog, id);
    Find<QComboBox>(dialog, 1182);

    const CFontDlgData back = dialog.GetData();
    EXPECT_EQ(back.m_attr, data.m_attr);
    EXPECT_EQ(back.m_font.lfHeight, -13);
    EXPECT_EQ(back.m_font.lfWeight, 400);
    EXPECT_EQ(back.m_nAngleDegrees, 90);
    EXPECT_FALSE(back.m_bSizeChanged);
    EXPECT_FALSE(back.m_bAngleChanged);
}

TEST_F(FontDlgTest, EditedControlsReachTheData)
{
    CFontDlg dialog(SampleData());
    Find<QPlainTextEdit>(dialog, 1043)->setPlainText(QStringLiteral("新\n文"));
    Find<QComboBox>(dialog, 1138)->setCurrentText(QStringLiteral("12"));
    Find<QSpinBox>(dialog, 1231)->setValue(0);
    Find<QComboBox>(dialog, 1186)->setCurrentText(QStringLiteral("@ＭＳ 明朝"));
    Find<QPushButton>(dialog, 1002)->setChecked(true);
    Find<QCheckBox>(dialog, 1278)->setChecked(true);
    Find<QRadioButton>(dialog, 1279)->setChecked(true);
    Find<QComboBox>(dialog, 1225)->setCurrentIndex(3);

    // The shadow tab shows the shadow; its width edit is written back.
    auto* tabs = Find<QTabBar>(dialog, 1351);
    tabs->setCurrentIndex(CFontDlg::decoShadow);
    EXPECT_EQ(Find<QSpinBox>(dialog, 1246)->value(), 5);
    EXPECT_EQ(Find<QSpinBox>(dialog, 1343)->value(), 45);
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1350)->isChecked());
    Find<QSpinBox>(dialog, 1246)->setValue(7);
    tabs->setCurrentIndex(CFontDlg::decoOutline);
    EXPECT_FALSE(Find<QCheckBox>(dialog, 1350)->isChecked());
    EXPECT_FALSE(Find<QSpinBox>(dialog, 1246)->isEnabled());

    const CFontDlgData edited = dialog.GetData();
    EXPECT_EQ(edited.m_attr.m_strText, QStringLiteral("新\r\n文"));
    EXPECT_EQ(edited.m_font.lfHeight, -16);
    EXPECT_TRUE(edited.m_bSizeChanged);
    EXPECT_TRUE(edited.m_bAngleChanged);
    EXPECT_EQ(edited.m_nAngleDegrees, 0);
    EXPECT_EQ(GetFaceName(edited.m_font), QStringLiteral("@ＭＳ 明朝"));
    EXPECT_EQ(edited.m_font.lfWeight, 700);
    EXPECT_EQ(edited.m_font.lfCharSet, 128);
    EXPECT_EQ(edited.m_attr.m_bCircleText, 1);
    EXPECT_EQ(edited.m_attr.m_nCurveDirection, 0);
    EXPECT_EQ(edited.m_attr.m_nTextLocation, 3);
    EXPECT_EQ(edited.m_attr.m_shadow.m_nWidth, 7);
    EXPECT_EQ(edited.m_attr.m_shadow.m_nAngle, 45);
    EXPECT_EQ(edited.m_attr.m_outline, SampleData().m_attr.m_outline);
}

TEST_F(FontDlgTest, TypedSizesAreClampedWithTheMessage)
{
    struct Case {
        const char* typed;
        LONG height;
        bool message;
        const char* shown;
    } cases[] = {
        {"10", -13, false, "10"}, {"12", -16, false, "12"},  {"0", -1, true, "1"},
        {"600", -667, true, "500"}, {"33", -44, false, "33"},
    };
    for (const Case& c : cases) {
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        CFontDlg dialog(SampleData());
        auto* size = Find<QComboBox>(dialog, 1138);
        size->setCurrentIndex(-1);
        size->setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.GetLogFont().lfHeight, c.height) << c.typed;
        EXPECT_EQ(answers.MessageTexts().contains(CFontDlg::SizeMessage()), c.message) << c.typed;
        EXPECT_EQ(size->currentText(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(FontDlgTest, RotationPresetsAndVerticalWriting)
{
    CFontDlg dialog(SampleData());
    auto* angle = Find<QSpinBox>(dialog, 1231);
    auto* face = Find<QComboBox>(dialog, 1186);
    const struct {
        int item;
        int angle;
    } presets[] = {{1, 270}, {2, 90}, {3, 180}, {4, 0}};
    for (const auto& p : presets) {
        dialog.OnRotationPreset(p.item);
        EXPECT_EQ(angle->value(), p.angle) << p.item;
    }
    EXPECT_EQ(face->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
    angle->setValue(33);
    dialog.OnRotationPreset(0);
    EXPECT_EQ(angle->value(), 33);

    dialog.OnVertical();
    EXPECT_EQ(face->currentText(), QStringLiteral("@ＭＳ Ｐゴシック"));
    EXPECT_EQ(angle->value(), 270);
    dialog.OnVertical();
    EXPECT_EQ(face->currentText(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(angle->value(), 0);
}

TEST_F(FontDlgTest, PlaceholdersAreAppendedAtTheEnd)
{
    TextDialogHooks::SetPlaceholderFiller([](QComboBox* combo, QStringList& keys) {
        combo->clear();
        combo->addItems({QStringLiteral("定型句の挿入"), QStringLiteral("日付")});
        keys = QStringList{QString(), QStringLiteral("date1")};
    });
    CFontDlg dialog(SampleData());
    auto* text = Find<QPlainTextEdit>(dialog, 1043);
    text->setPlainText(QStringLiteral("ab"));
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(1);
    text->setTextCursor(cursor);
    dialog.OnPlaceholder(1);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ab<#date1#>"));
    dialog.OnPlaceholder(0);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ab<#date1#>"));
}

TEST_F(FontDlgTest, CircleTextAsksForItsCentre)
{
    bool answer = false;
    CFontDlg::SetArcReferenceRunner([&answer](Point& centre) {
        centre = {50, 60};
        return answer;
    });
    CFontDlg dialog(SampleData());
    auto* circle = Find<QCheckBox>(dialog, 1278);
    circle->setChecked(true);
    dialog.OnCircleText();
    EXPECT_FALSE(circle->isChecked());
    EXPECT_EQ(dialog.GetData().m_attr.m_bCircleText, 0);

    answer = true;
    circle->setChecked(true);
    dialog.OnCircleText();
    const CFontDlgData data = dialog.GetData();
    EXPECT_EQ(data.m_attr.m_bCircleText, 1);
    EXPECT_EQ(data.m_attr.m_ptCircleCenter, (Point{50, 60}));
}

TEST_F(FontDlgTest, DirectionDialogAndCdDatabaseReplaceFaceAngleAndText)
{
    CFontDlg::SetTextDirectionRunner([](LOGFONT& font) {
        EXPECT_EQ(font.lfEscapement, 900);
        SetFaceName(font, QStringLiteral("@IPAGothic"));
        font.lfEscapement = 2700;
        return true;
    });
    CFontDlg::SetCdDatabaseHook([](QString& text) {
        text = QStringLiteral("曲1\r\n曲2\r\n");
        return true;
    });
    CFontDlg dialog(SampleData());
    dialog.OnTextDirection();
    dialog.OnCdDatabase();
    const CFontDlgData data = dialog.GetData();
    EXPECT_EQ(GetFaceName(data.m_font), QStringLiteral("@IPAGothic"));
    EXPECT_EQ(data.m_nAngleDegrees, 270);
    EXPECT_EQ(data.m_attr.m_strText, QStringLiteral("曲1\r\n曲2\r\n"));
}

TEST_F(FontDlgTest, DecorationControlsFollowTheTab)
{
    CFontDlgData data = SampleData();
    for (CTextDecoration* d : {&data.m_attr.m_fill, &data.m_attr.m_shadow, &data.m_attr.m_outline,
                               &data.m_attr.m_frame, &data.m_attr.m_background})
        d->m_bEnabled = 1;
    CFontDlg dialog(data);
    // width, angle, transparency, blur
    const bool expected[5][4] = {{false, false, false, true},
                                 {true, true, true, true},
                                 {true, false, false, false},
                                 {true, false, false, false},
                                 {false, false, false, false}};
    for (int tab = 0; tab < 5; ++tab) {
        Find<QTabBar>(dialog, 1351)->setCurrentIndex(tab);
        EXPECT_EQ(dialog.GetCurrentDecoration(), tab);
        const int ids[4] = {1246, 1343, 1345, 1347};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Find<QSpinBox>(dialog, ids[i])->isEnabled(), expected[tab][i]) << tab << " " << ids[i];
    }
    Find<QCheckBox>(dialog, 1350)->setChecked(false);
    EXPECT_FALSE(Find<QSpinBox>(dialog, 1246)->isEnabled());
}

TEST_F(FontDlgTest, FaceListPutsVerticalJapaneseFirst)
{
    const QStringList faces =
        CFontDlg::BuildFaceList({QStringLiteral("IPAMincho"), QStringLiteral("@IPAGothic"), QStringLiteral("IPAGothic")},
                                {QStringLiteral("Zeta"), QStringLiteral("Alpha")});
    EXPECT_EQ(faces, (QStringList{QStringLiteral("@IPAGothic"), QStringLiteral("@IPAMincho"), QStringLiteral("IPAGothic"),
                                  QStringLiteral("IPAMincho"), QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
    CFontDlg dialog(SampleData());
    EXPECT_GE(Find<QComboBox>(dialog, 1186)->findText(QStringLiteral("@ＭＳ 明朝")), 0);
}

TEST_F(FontDlgTest, ScriptedRunnerAnswersInsteadOfTheDialog)
{
    SetFontDialogRunner([](CFontDlgData& d) {
        d.m_attr.m_strText = QStringLiteral("答え");
        return true;
    });
    CFontDlgData data;
    EXPECT_TRUE(RunFontDialog(data));
    EXPECT_EQ(data.m_attr.m_strText, QStringLiteral("答え"));
    SetFontDialogRunner({});
}

TEST(TextDirDlgTest, WritingAndQuarterTurns)
{
    LOGFONT font;
    SetFaceName(font, QStringLiteral("ＭＳ 明朝"));
    CTextDirDlg dialog(font);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("テキストの方向"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, 1025)->isChecked());
    Find<QRadioButton>(dialog, 1024)->click();
    EXPECT_EQ(GetFaceName(dialog.GetLogFont()), QStringLiteral("@ＭＳ 明朝"));
    const struct {
        int id;
        LONG tenths;
    } turns[] = {{1226, 900}, {1227, 1800}, {1228, 2700}, {1229, 0}};
    for (const auto& t : turns) {
        Find<QPushButton>(dialog, t.id)->click();
        EXPECT_EQ(dialog.GetLogFont().lfEscapement, t.tenths) << t.id;
    }
    Find<QRadioButton>(dialog, 1025)->click();
    EXPECT_EQ(GetFaceName(dialog.GetLogFont()), QStringLiteral("ＭＳ 明朝"));

    SetFaceName(font, QStringLiteral("@IPAGothic"));
    CTextDirDlg vertical(font);
    EXPECT_TRUE(Find<QRadioButton>(vertical, 1024)->isChecked());
}

TEST(ArcTextDlgTest, ListsTheRoundShapesAndGivesTheCentre)
{
    CNolShape circle;
    circle.m_style.m_strShape = COutlineStyle::Circle();
    circle.m_rcPosition = {10, 20, 31, 61};
    CNolShape square;
    square.m_rcPosition = {0, 0, 5, 5};
    CArcReferenceSource source;
    source.m_rcSticker = {0, 0, 200, 100};
    source.m_objects = {&square, &circle};
    CArcTextDlg dialog(source);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("円弧に沿わせたテキスト"));
    auto* list = Find<QTreeWidget>(dialog, 1277);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("シールの中心"));
    EXPECT_EQ(dialog.GetCenter(), (Point{100, 50}));

    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetReference(), &circle);
    EXPECT_EQ(dialog.GetCenter(), (Point{20, 40}));

    CArcTextDlg none(source);
    none.findChild<QTreeWidget*>(QStringLiteral("1277"))->clearSelection();
    none.accept();
    EXPECT_EQ(none.result(), QDialog::Rejected);

    CArcTextDlg::SetSourceProvider({});
    CArcTextDlg withoutSticker;
    EXPECT_FALSE(withoutSticker.IsUsable());
    EXPECT_EQ(withoutSticker.exec(), QDialog::Rejected);
}

}  // namespace

namespace {

TEST_F(FontDlgTest, PreviewDrawsTheText)
{
    CFontDlgData data = SampleData();
    data.m_attr.m_strText = QStringLiteral("ノルク");
    data.m_font.lfHeight = -40;
    data.m_nAngleDegrees = 0;
    data.m_attr.m_fill.m_color = 0x0000FF;
    data.m_attr.m_shadow.m_bEnabled = 0;
    CFontDlg dialog(data);
    auto* preview = dialog.findChild<QWidget*>(QStringLiteral("1006"));
    ASSERT_NE(preview, nullptr);
    preview->resize(300, 100);
    const QImage image = preview->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 50);
}

TEST_F(FontDlgTest, OkKeepsTheNoPreviewSettingAndHintsAtCircleText)
{
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDNO);
    CFontDlgData data = SampleData();
    data.m_attr.m_bCircleText = 1;
    CFontDlg dialog(data);
    dialog.findChild<QCheckBox*>(QStringLiteral("1284"))->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Text"), QStringLiteral("NoPreview"), 0), 1);
    EXPECT_EQ(answers.messages.size(), 1);
    CProfileStore::SetCurrent(nullptr);
}

}  // namespace
