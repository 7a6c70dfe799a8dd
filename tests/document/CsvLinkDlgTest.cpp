#include "document/CsvLinkDlg.h"

#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

template <typename T>
T* Control(QWidget& dialog, const char* id)
{
    T* control = dialog.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

TEST(CsvLinkDlgTest, FillsColumnsFromTheWidestLine)
{
    CCsvLinkDlg dialog;
    dialog.m_csv.AddLine("x");
    dialog.m_csv.AddLine("名前,住所");
    dialog.m_csv.AddLine("a,b");
    dialog.m_stickerCount = 2;
    dialog.FillList();
    auto* list = Control<QTableWidget>(dialog, "1308");
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QStringLiteral("番号"));
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("名前"));
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->item(2, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(list->item(0, 2)->text(), QString());
    EXPECT_EQ(dialog.m_labels, (QStringList{"名前", "住所"}));
    EXPECT_EQ(Control<QComboBox>(dialog, "1225")->count(), 2);
}

TEST(CsvLinkDlgTest, RangeTextEndsAtTheLastLine)
{
    CCsvLinkDlg dialog;
    for (int i = 0; i < 10; ++i)
        dialog.m_csv.AddLine(QStringLiteral("r%1,v").arg(i));
    dialog.m_firstDataRow = 8;
    dialog.m_stickerCount = 4;
    dialog.FillList();
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, "1323")->toPlainText(),
              QStringLiteral("現在の関連づけ範囲\n\n番号8[r8]から\n番号9[r9]"));
    EXPECT_EQ(dialog.RangeText(), QStringLiteral("現在の関連づけ範囲\r\n\r\n番号8[r8]から\r\n番号9[r9]"));
}

TEST(CsvLinkDlgTest, SelectingARowMovesTheFirstDataRow)
{
    CCsvLinkDlg dialog;
    for (int i = 0; i < 5; ++i)
        dialog.m_csv.AddLine(QStringLiteral("r%1").arg(i));
    dialog.m_stickerCount = 2;
    dialog.FillList();
    Control<QTableWidget>(dialog, "1308")->selectRow(3);
    EXPECT_EQ(dialog.m_firstDataRow, 3);
    EXPECT_TRUE(dialog.RangeText().endsWith(QStringLiteral("番号4[r4]")));
}

TEST(CsvLinkDlgTest, RenameByEnterKeepsTheDialogOpen)
{
    CCsvLinkDlg dialog;
    dialog.m_csv.AddLine("a,b");
    dialog.show();
    auto* combo = Control<QComboBox>(dialog, "1225");
    combo->setCurrentIndex(1);
    auto* edit = Control<QLineEdit>(dialog, "1321");
    edit->setText(QStringLiteral("新名"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_labels, (QStringList{"a", "新名"}));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("新名"));
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST(CsvLinkDlgTest, OpenCsvLoadsAndRemembersTheFolder)
{
    TempProgramFolder folder;
    folder.WriteFile("list.csv", "k,v\r\n1,2\r\n");
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
    ScriptedAnswerer answers;
    answers.fileAnswers.enqueue({folder.File("list.csv")});
    CCsvLinkDlg dialog;
    dialog.m_labels = {"old"};
    Control<QPushButton>(dialog, "1317")->click();
    EXPECT_EQ(dialog.m_csv.GetLineCount(), 2);
    EXPECT_EQ(dialog.m_labels, (QStringList{"k", "v"}));
    EXPECT_EQ(Control<QLineEdit>(dialog, "1090")->text(), folder.File("list.csv"));
    EXPECT_EQ(CProfileHelper::GetProfileString("Nolu", "Csv"), folder.Path());
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("CSVファイル(*.csv)|*.csv||"));
}

TEST(CsvLinkDlgTest, OpenFailureReportsAndEmptiesTheTable)
{
    TempProgramFolder folder;
    ScriptedAnswerer answers;
    answers.fileAnswers.enqueue({folder.File("missing.csv")});
    CCsvLinkDlg dialog;
    dialog.m_csv.AddLine("a");
    dialog.m_labels = {"a"};
    dialog.OnOpenCsv();
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("CSVファイルの読み込みに失敗しました。")});
    EXPECT_EQ(dialog.m_csv.GetLineCount(), 0);
    EXPECT_TRUE(dialog.m_labels.isEmpty());
}

}  // namespace
