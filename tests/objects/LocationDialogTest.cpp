#include "objects/LocationDlg.h"

#include "common/HistoryCombo.h"
#include "common/HistoryFile.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

std::vector<CHistoryEntry> PresetsOnDisk(const TempProgramFolder& folder)
{
    std::vector<CHistoryEntry> entries;
    ReadHistoryFile(folder.File("ObjectLocation.hst"), entries);
    return entries;
}

void WritePresets(const TempProgramFolder& folder, const std::vector<CHistoryEntry>& entries)
{
    ASSERT_TRUE(WriteHistoryFile(folder.File("ObjectLocation.hst"), entries));
}

QLineEdit* Edit(CLocationDlg& d, const char* id) { return d.findChild<QLineEdit*>(id); }

} // namespace

TEST(LocationDialogTest, OpensOnTheManualEntryWithItsDefaults)
{
    TempProgramFolder folder;
    CLocationDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("位置設定"));
    EXPECT_EQ(dialog.Presets()->currentIndex(), 0);
    EXPECT_EQ(dialog.Presets()->currentText(), QStringLiteral("手動設定"));
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1226")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1228")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("1287")->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("1288")->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("1290")->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("1291")->isChecked());
    EXPECT_EQ(Edit(dialog, "1018")->text(), QStringLiteral("0"));
}

TEST(LocationDialogTest, RegisteringNeedsAName)
{
    TempProgramFolder folder;
    CLocationDlg dialog;
    QString answer;
    dialog.m_askName = [&answer](QString& name) {
        name = answer;
        return true;
    };
    Edit(dialog, "1018")->setText(QStringLiteral("12"));
    Edit(dialog, "1019")->setText(QStringLiteral("34"));
    dialog.OnRegister();
    EXPECT_EQ(dialog.Presets()->count(), 1);
    answer = QStringLiteral("左上");
    dialog.OnRegister();
    ASSERT_EQ(dialog.Presets()->count(), 2);
    EXPECT_EQ(dialog.Presets()->itemText(1), QStringLiteral("12 × 34 : 左上"));
    EXPECT_EQ(dialog.Presets()->GetEntry(1)->m_crColor, 0xFFFFFFu);
    dialog.accept();
    ASSERT_EQ(PresetsOnDisk(folder).size(), 1u);
    EXPECT_EQ(PresetsOnDisk(folder)[0].m_nSecond, 34);
    EXPECT_EQ(dialog.m_nX, 12);
}

TEST(LocationDialogTest, SelectingUpdatingAndDeletingPresets)
{
    TempProgramFolder folder;
    WritePresets(folder, {CHistoryEntry(QStringLiteral("a"), 1, 2), CHistoryEntry(QStringLiteral("b"), 3, 4)});
    CLocationDlg dialog;
    ASSERT_EQ(dialog.Presets()->count(), 3);
    dialog.findChild<QCheckBox*>("1287")->setChecked(false);
    dialog.Presets()->setCurrentIndex(2);
    dialog.OnSelectPreset();
    EXPECT_EQ(Edit(dialog, "1018")->text(), QStringLiteral("3"));
    EXPECT_EQ(Edit(dialog, "1019")->text(), QStringLiteral("4"));
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("1287")->isChecked());  // the rest as the user set it
    EXPECT_TRUE(dialog.findChild<QPushButton*>("1226")->isEnabled());

    Edit(dialog, "1018")->setText(QStringLiteral("30"));
    dialog.OnUpdatePreset();
    EXPECT_EQ(dialog.Presets()->currentIndex(), 2);
    EXPECT_EQ(dialog.Presets()->itemText(2), QStringLiteral("30 × 4 : b"));

    dialog.Presets()->setCurrentIndex(1);
    dialog.OnSelectPreset();
    dialog.OnDeletePreset();
    EXPECT_EQ(dialog.Presets()->count(), 2);
    dialog.Presets()->setCurrentIndex(0);
    dialog.OnSelectPreset();
    EXPECT_FALSE(dialog.findChild<QPushButton*>("1228")->isEnabled());
    dialog.OnDeletePreset();  // the manual entry stays
    EXPECT_EQ(dialog.Presets()->count(), 2);
    dialog.accept();
    const auto saved = PresetsOnDisk(folder);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].m_nFirst, 30);
    EXPECT_EQ(dialog.m_bXOn, 0);
}

TEST(LocationDialogTest, CancelKeepsThePresetsFile)
{
    TempProgramFolder folder;
    WritePresets(folder, {CHistoryEntry(QStringLiteral("a"), 1, 2)});
    const QByteArray before = folder.ReadFile("ObjectLocation.hst");
    CLocationDlg dialog;
    dialog.m_askName = [](QString& name) {
        name = QStringLiteral("new");
        return true;
    };
    dialog.OnRegister();
    dialog.Presets()->setCurrentIndex(1);
    dialog.OnDeletePreset();
    dialog.reject();
    EXPECT_EQ(folder.ReadFile("ObjectLocation.hst"), before);
}

TEST(LocationDialogTest, OkReadsTheUnitAndMoveMode)
{
    TempProgramFolder folder;
    CLocationDlg dialog;
    dialog.findChild<QRadioButton*>("1289")->setChecked(true);
    dialog.findChild<QRadioButton*>("1292")->setChecked(true);
    Edit(dialog, "1019")->setText(QStringLiteral("-7"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nUnit, CLocationDlg::unitPixels);
    EXPECT_EQ(dialog.m_nMoveMode, CLocationDlg::moveBy);
    EXPECT_EQ(dialog.m_nY, -7);
}
