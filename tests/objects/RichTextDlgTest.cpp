// The rich-text dialog through its controls: Japanese text typed in, part of
// it made bold and red, a paragraph centred, a placeholder inserted; the
// effect buttons following the selection; OK and キャンセル.

#include "objects/RichTextDlg.h"

#include "DialogControls.h"
#include "common/ColorDialog.h"
#include "common/PushLikeCheckBox.h"
#include "objects/NolTextRich.h"
#include "objects/RichEditEx.h"
#include "objects/TextDialogHooks.h"
#include "platform/RtfReader.h"
#include "tests/support/TempProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

// What the IME hands the edit when the user commits a word.
void Commit(QWidget* edit, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(edit, &event);
}

void Select(CRichEditEx* edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

struct TextRun {
    QString text;
    bool bold;
    QColor color;  // invalid: the window's colour
};

std::vector<TextRun> RunsOf(const QTextBlock& block)
{
    std::vector<TextRun> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        runs.push_back({it.fragment().text(), f.fontWeight() >= QFont::Bold,
                        f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor()});
    }
    return runs;
}

class RichTextDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextDialogHooks::SetPlaceholderFiller([](QComboBox* combo, QStringList& keys) {
            combo->clear();
            combo->addItems({QStringLiteral(" 定型句の挿入"), QStringLiteral("年"), QStringLiteral("CSVデータ:ラベル[名前]")});
            keys = {QString(), QStringLiteral("year"), QStringLiteral("csv=[名前]")};
        });
    }
    void TearDown() override
    {
        TextDialogHooks::SetPlaceholderFiller({});
        TextDialogHooks::SetCsvMerge({});
        SetColorDialogRunner({});
    }
    TempProgramFolder folder;
};

TEST_F(RichTextDlgTest, TypedFormattedTextComesBackAsItsRuns)
{
    SetColorDialogRunner([](COLORREF& color, DWORD, QWidget*) {
        color = 0x0000FF;  // red
        return true;
    });
    CRichTextDlg dialog(CRichTextData{});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("文字の設定"));
    auto* edit = Find<CRichEditEx>(dialog, 1001);
    Commit(edit, QStringLiteral("ノルクのラベル"));
    QTest::keyClick(edit, Qt::Key_Return);
    Commit(edit, QStringLiteral("二行目"));

    // "ラベル" bold and red.
    Select(edit, 4, 7);
    QTest::mouseClick(Find<CPushLikeCheckBox>(dialog, 1002), Qt::LeftButton);
    EXPECT_EQ(Find<CPushLikeCheckBox>(dialog, 1002)->checkState(), Qt::Checked);
    QTest::mouseClick(Find<QWidget>(dialog, 1145), Qt::LeftButton);
    // The second paragraph centred, a placeholder at its end.
    Select(edit, 10, 10);
    QTest::mouseClick(Find<QPushButton>(dialog, 1105), Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    emit Find<QComboBox>(dialog, 1182)->activated(1);
    EXPECT_EQ(Find<QComboBox>(dialog, 1182)->currentIndex(), 0);
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    const CRichTextData data = dialog.GetData();
    EXPECT_EQ(data.m_strPlain, QStringLiteral("ノルクのラベル\r\n二行目<#year#>"));
    EXPECT_EQ(data.m_bKeepFontSize, 0);
    QTextDocument doc;
    ASSERT_TRUE(Rtf::ReadRtf(data.m_strRtf, doc));
    ASSERT_EQ(doc.blockCount(), 2);
    const std::vector<TextRun> first = RunsOf(doc.findBlockByNumber(0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, QStringLiteral("ノルクの"));
    EXPECT_FALSE(first[0].bold);
    EXPECT_EQ(first[1].text, QStringLiteral("ラベル"));
    EXPECT_TRUE(first[1].bold);
    EXPECT_EQ(first[1].color, QColor(255, 0, 0));
    const QTextBlock second = doc.findBlockByNumber(1);
    EXPECT_EQ(second.text(), QStringLiteral("二行目<#year#>"));
    EXPECT_TRUE(second.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    for (const TextRun& r : RunsOf(second))
        EXPECT_FALSE(r.bold) << r.text.toStdString();
    // New text is written at 16 points in the default face.
    EXPECT_DOUBLE_EQ(doc.findBlockByNumber(1).begin().fragment().charFormat().fontPointSize(), 16.0);
}

TEST_F(RichTextDlgTest, ButtonsAndCombosFollowTheSelection)
{
    CRichTextData data;
    data.m_strRtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 IPAGothic;}{\\f1 IPAMincho;}}\\pard\\f0\\fs20 ab\\f1\\fs40\\b\\ul cd\\par}");
    data.m_bKeepFontSize = 1;
    CRichTextDlg dialog(data);
    auto* edit = Find<CRichEditEx>(dialog, 1001);
    auto* bold = Find<CPushLikeCheckBox>(dialog, 1002);
    auto* underline = Find<CPushLikeCheckBox>(dialog, 1041);
    auto* face = Find<QComboBox>(dialog, 1186);
    auto* size = Find<QComboBox>(dialog, 60000);
    EXPECT_TRUE(Find<QCheckBox>(dialog, 1006)->isChecked());
    EXPECT_EQ(size->currentText(), QStringLiteral("10")) << "the size of the whole text, as it opens";
    EXPECT_EQ(edit->textCursor().position(), 0);

    Select(edit, 1, 3);
    EXPECT_EQ(bold->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(underline->checkState(), Qt::PartiallyChecked);
    Select(edit, 2, 4);
    EXPECT_EQ(bold->checkState(), Qt::Checked);
    EXPECT_EQ(face->currentText(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(size->currentText(), QStringLiteral("20"));
    // At a bare caret the underline button keeps its state; bold follows.
    Select(edit, 1, 1);
    EXPECT_EQ(bold->checkState(), Qt::Unchecked);
    EXPECT_EQ(underline->checkState(), Qt::Checked);
    EXPECT_EQ(face->currentText(), QStringLiteral("IPAGothic"));

    // A mixed selection made bold by one click; a size typed and entered.
    Select(edit, 1, 3);
    QTest::mouseClick(bold, Qt::LeftButton);
    EXPECT_EQ(bold->checkState(), Qt::Checked);
    EXPECT_EQ(edit->IsBold(), 1);
    size->lineEdit()->setText(QStringLiteral("13pt"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(edit->GetPointSize(), 13);
    EXPECT_TRUE(dialog.isVisible() || dialog.result() != QDialog::Accepted) << "Enter in the size does not close";
    const int sizeBefore = edit->GetRunSize();
    size->lineEdit()->setText(QStringLiteral("x"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(edit->GetRunSize(), sizeBefore) << "a size that is no number changes nothing";
    // A face chosen from the list.
    face->setCurrentIndex(face->findText(QStringLiteral("IPAMincho")));
    emit face->activated(face->currentIndex());
    Select(edit, 0, 1);
    EXPECT_EQ(edit->GetFaceName(), QStringLiteral("IPAGothic"));
    Select(edit, 1, 2);
    EXPECT_EQ(edit->GetFaceName(), QStringLiteral("IPAMincho"));
}

TEST_F(RichTextDlgTest, PlaceholderReplacesTheSelectionAndCsvRefillsTheList)
{
    CRichTextData data;
    data.m_strRtf = QStringLiteral("{\\rtf1\\pard\\fs20 abc\\par}");
    CRichTextDlg dialog(data);
    auto* edit = Find<CRichEditEx>(dialog, 1001);
    auto* combo = Find<QComboBox>(dialog, 1182);
    Select(edit, 1, 2);
    emit combo->activated(0);
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("abc")) << "the heading inserts nothing";
    emit combo->activated(1);
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("a<#year#>c"));
    emit combo->activated(2);
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("a<#year#><#csv=[名前]#>c"));

    int merges = 0;
    TextDialogHooks::SetCsvMerge([&merges] { ++merges; });
    TextDialogHooks::SetPlaceholderFiller([](QComboBox* c, QStringList& keys) {
        c->clear();
        c->addItems({QStringLiteral(" 定型句の挿入"), QStringLiteral("CSVデータ:ラベル[住所]")});
        keys = {QString(), QStringLiteral("csv=[住所]")};
    });
    QTest::mouseClick(Find<QPushButton>(dialog, 1348), Qt::LeftButton);
    EXPECT_EQ(merges, 1);
    ASSERT_EQ(combo->count(), 2);
    emit combo->activated(1);
    EXPECT_TRUE(dialog.GetData().m_strPlain.contains(QStringLiteral("<#csv=[住所]#>")));
}

TEST_F(RichTextDlgTest, CancelLeavesTheRecordAndOkTakesTheCheckBox)
{
    const CRichTextData data{QStringLiteral("{\\rtf1\\pard\\fs20 abc\\par}"), QStringLiteral("abc"), 0};
    {
        CRichTextDlg dialog(data);
        Commit(Find<CRichEditEx>(dialog, 1001), QStringLiteral("新"));
        QTest::mouseClick(Find<QPushButton>(dialog, 2), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    CRichTextDlg dialog(data);
    Find<QCheckBox>(dialog, 1006)->setChecked(true);
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    EXPECT_EQ(dialog.GetData().m_bKeepFontSize, 1);
    EXPECT_EQ(dialog.GetData().m_strPlain, QStringLiteral("abc"));
}

TEST_F(RichTextDlgTest, StoredDefaultFormatIsReadFromItsIniForm)
{
    // A CHARFORMAT of 60 bytes: mask size|face, 24 points, face "IPAMincho".
    QByteArray record(60, '\0');
    const auto put = [&record](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            record[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put(0, 60);
    put(4, CRichCharFormat::CFM_SIZE | CRichCharFormat::CFM_FACE);
    put(12, 480);
    record.replace(26, 9, "IPAMincho");
    QString text;
    for (char b : record)
        text += QChar(u'A' + (uint8_t(b) & 0x0F)) + QString(QChar(u'A' + (uint8_t(b) >> 4)));
    CRichCharFormat format;
    ASSERT_TRUE(CRichTextDlg::ParseDefaultFormat(text, format));
    EXPECT_EQ(format.yHeight, 480);
    EXPECT_EQ(format.szFaceName, QStringLiteral("IPAMincho"));
    EXPECT_FALSE(CRichTextDlg::ParseDefaultFormat(text.left(118), format)) << "shorter than a record";
    EXPECT_FALSE(CRichTextDlg::ParseDefaultFormat(QStringLiteral("ZZ") + text.mid(2), format));
}

TEST_F(RichTextDlgTest, ObjectTakesTheRecordOnOkOnly)
{
    CNolTextRich object;
    object.m_rcPosition = {20, 10, 120, 60};
    object.SetData({QStringLiteral("{\\rtf1 old\\par}"), QStringLiteral("old"), 0});
    const CRichTextData edited{QStringLiteral("{\\rtf1 new\\par}"), QStringLiteral("new"), 1};
    for (bool ok : {false, true}) {
        int runs = 0;
        SetRichTextDialogRunner([&](CRichTextData& d) {
            ++runs;
            EXPECT_EQ(d.m_strPlain, ok ? QStringLiteral("old") : QStringLiteral("old"));
            d = edited;
            return ok;
        });
        EXPECT_EQ(object.EditProperties(nullptr), ok ? 1 : 0);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(object.GetData().m_strPlain, ok ? QStringLiteral("new") : QStringLiteral("old"));
        EXPECT_EQ(object.m_rcPosition, (Rect{20, 10, 120, 60}));
    }
    EXPECT_EQ(object.GetData().m_bKeepFontSize, 1);
    SetRichTextDialogRunner({});
}

} // namespace
