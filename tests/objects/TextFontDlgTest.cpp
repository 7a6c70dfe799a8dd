#include "objects/FontDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(TextFontDlgTest, EditsTheTextFaceSizeAndAngle)
{
    CFontDlgData data;
    data.m_attr.Reset();
    data.m_attr.m_strText = QStringLiteral("一行目\r\n二行目");
    data.m_font.lfHeight = -14;
    SetFaceName(data.m_font, QStringLiteral("ＭＳ Ｐゴシック"));
    data.m_nAngleDegrees = 90;
    CFontDlg dialog(data);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("挿入するテキストの設定"));
    auto* text = dialog.findChild<QPlainTextEdit*>("1000");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("一行目\n二行目"));
    auto* size = dialog.findChild<QSpinBox*>("1187");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->value(), 11);

    CFontDlgData same = dialog.GetData();
    EXPECT_FALSE(same.m_bSizeChanged);
    EXPECT_FALSE(same.m_bAngleChanged);
    EXPECT_EQ(same.m_font.lfHeight, -14);
    EXPECT_EQ(same.m_attr.m_strText, data.m_attr.m_strText);

    text->setPlainText(QStringLiteral("新\n文"));
    size->setValue(24);
    dialog.findChild<QSpinBox*>("1180")->setValue(0);
    dialog.findChild<QComboBox*>("1186")->setCurrentText(QStringLiteral("@ＭＳ 明朝"));
    const CFontDlgData edited = dialog.GetData();
    EXPECT_EQ(edited.m_attr.m_strText, QStringLiteral("新\r\n文"));
    EXPECT_TRUE(edited.m_bSizeChanged);
    EXPECT_EQ(edited.m_font.lfHeight, -32);
    EXPECT_TRUE(edited.m_bAngleChanged);
    EXPECT_EQ(edited.m_nAngleDegrees, 0);
    EXPECT_EQ(GetFaceName(edited.m_font), QStringLiteral("@ＭＳ 明朝"));
}

TEST(TextFontDlgTest, ScriptedRunnerAnswersInsteadOfTheDialog)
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

}  // namespace
