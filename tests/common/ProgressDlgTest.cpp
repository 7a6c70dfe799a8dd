#include "common/NameInputDlg.h"
#include "common/ProgressDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString percentShown(const CProgressDlg& dlg)
{
    return dlg.findChild<QLabel*>(QStringLiteral("1004"))->text();
}

}   // namespace

TEST(ProgressDlg, PercentTextFollowsThePosition)
{
    QWidget owner;
    owner.show();
    CProgressDlg dlg;
    dlg.SetText(QStringLiteral("読み込み中"), 0);
    ASSERT_TRUE(dlg.Create(&owner));

    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("画像ファイルを展開中"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1034"))->text(), QStringLiteral("読み込み中"));
    EXPECT_EQ(percentShown(dlg), QStringLiteral(" 0 %"));
    const QProgressBar* bar = dlg.findChild<QProgressBar*>(QStringLiteral("1003"));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 24);

    struct Step {
        int position;
        const char* text;
    };
    const Step steps[] = {{1, "4%"}, {12, "50%"}, {23, "95%"}, {24, "100%"}};
    for (const Step& step : steps) {
        dlg.SetPos(step.position);
        EXPECT_EQ(percentShown(dlg), QString::fromLatin1(step.text)) << step.position;
        EXPECT_EQ(bar->value(), step.position);
    }
}

TEST(ProgressDlg, PercentTextOfOtherRanges)
{
    EXPECT_EQ(CProgressDlg::PercentText(150, 100, 200), QStringLiteral("50%"));
    EXPECT_EQ(CProgressDlg::PercentText(5, 5, 5), QStringLiteral("0%"));   // empty range: no division by zero
    EXPECT_EQ(CProgressDlg::PercentText(30, 0, 24), QStringLiteral("25%"));  // past the end wraps as 125 % 100
}

TEST(ProgressDlg, CancelKeepsTheDialogOpenAndTheOwnerDisabledUntilDestroyed)
{
    QWidget owner;
    owner.show();
    auto dlg = std::make_unique<CProgressDlg>(61452);
    ASSERT_TRUE(dlg->Create(&owner));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("メモリ転送中"));
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(dlg->isEnabled());

    QPushButton* cancel = dlg->findChild<QPushButton*>(QStringLiteral("2"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
    // The press arrives while the loop is inside SetPos.
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    EXPECT_FALSE(dlg->IsCancelled());
    dlg->SetPos(3);
    EXPECT_TRUE(dlg->IsCancelled());
    EXPECT_TRUE(dlg->isVisible());

    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->IsCancelled());

    dlg.reset();
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressDlg, AnOwnerThatWasDisabledStaysDisabled)
{
    QWidget owner;
    owner.setEnabled(false);
    {
        CProgressDlg dlg;
        ASSERT_TRUE(dlg.Create(&owner));
    }
    EXPECT_FALSE(owner.isEnabled());
}

TEST(NameInputDlg, ReturnsTheTypedNameOnOk)
{
    CNameInputDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("追加"));
    EXPECT_TRUE(dlg.Name().isEmpty());
    dlg.show();
    QLineEdit* edit = dlg.findChild<QLineEdit*>(QStringLiteral("1090"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(dlg.focusWidget(), edit);

    edit->setText(QStringLiteral("空色"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Name(), QStringLiteral("空色"));
}

TEST(NameInputDlg, CancelKeepsTheOldName)
{
    CNameInputDlg dlg;
    dlg.SetName(QStringLiteral("赤"));
    dlg.show();
    QLineEdit* edit = dlg.findChild<QLineEdit*>(QStringLiteral("1090"));
    EXPECT_EQ(edit->text(), QStringLiteral("赤"));
    edit->setText(QStringLiteral("青"));
    QPushButton* cancel = dlg.findChild<QPushButton*>(QStringLiteral("2"));
    EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.Name(), QStringLiteral("赤"));
}
