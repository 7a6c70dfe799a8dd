// The multi-line creator through its real controls: titles typed, numbered
// and previewed, kept in .mlc files and MultiLine.hst, and filled from a
// CD-database server on 127.0.0.1.

#include "IndexCardBlock.h"
#include "document/AutoNumberDlg.h"
#include "document/CdToc.h"
#include "document/CddbDlgs.h"
#include "document/IndexPreview.h"
#include "document/LogFontChooser.h"
#include "document/MultiLineDlg.h"
#include "document/MultiLineFile.h"

#include "common/ProfileHelper.h"
#include "paper/PaperInfo.h"
#include "platform/IniProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/FakeCddbServer.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QStringList TwelveTitles()
{
    QStringList titles;
    for (int i = 1; i <= 12; ++i)
        titles << QStringLiteral("Track %1").arg(i);
    return titles;
}

// A CDDB entry of a disc of n tracks, titled "CD Track 1" and on.
std::string DiscEntry(int tracks)
{
    std::string text = "210 rock 2a091c03 CD database entry follows\r\n# xmcd\r\n# Track frame offsets:\r\n#\t150\r\n"
                       "# Disc length: 2400 seconds\r\n# Submitted via: tool 1.0\r\n"
                       "DISCID=2a091c03\r\nDTITLE=Artist / Album\r\n";
    for (int i = 0; i < tracks; ++i)
        text += "TTITLE" + std::to_string(i) + "=CD Track " + std::to_string(i + 1) + "\r\n";
    for (int i = 0; i < tracks; ++i)
        text += "EXTT" + std::to_string(i) + "=\r\n";
    return text + ".\r\n";
}

class MultiLineDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File("Nolu.ini")));
        block = IndexCardBlock();
    }
    void TearDown() override
    {
        SetAutoNumberRunner(nullptr);
        SetLogFontChooserRunner(nullptr);
        CddbFetch::CurrentRunners() = {};
        CdToc::SetDriveFinder({});
        CdToc::SetTocReader({});
        CProfileStore::SetCurrent(nullptr);
    }

    std::unique_ptr<CMultiLineDlg> Open()
    {
        auto dialog = std::make_unique<CMultiLineDlg>();
        dialog->m_pBlock = &block;
        EXPECT_TRUE(dialog->OnInitDialog());
        dialog->resize(900, 600);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    static QPlainTextEdit* Edit(CMultiLineDlg& dialog) { return dialog.findChild<QPlainTextEdit*>("1090"); }
    static QString Label(CMultiLineDlg& dialog, const char* id) { return dialog.findChild<QLabel*>(id)->text(); }
    static void Trigger(CMultiLineDlg& dialog, int command)
    {
        QAction* action = dialog.MenuBar()->findChild<QAction*>(QString::number(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // Types the lines as a user does, Enter between them.
    static void Type(CMultiLineDlg& dialog, const QStringList& lines)
    {
        QPlainTextEdit* edit = Edit(dialog);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, lines[i]);
        }
    }
    void ServeDisc(const std::string& entry)
    {
        CProfileHelper::WriteProfileString("Cddb", "Host", "127.0.0.1");
        CProfileHelper::WriteProfileInt("Cddb", "Port", server.Port());
        CdToc::SetDriveFinder([] { return QStringList{"/dev/cdrom"}; });
        CdToc::SetTocReader([](CCddbToc& toc, const QString&) {
            toc.positions = {{0, 2, 0}, {40, 0, 0}};
            return true;
        });
        server.Answer("sites", "210 OK\r\nexample.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Site\r\n.\r\n");
        server.Answer("cddb+lscat", "210 OK\r\nrock\r\n.\r\n");
        server.Answer("stat", "210 OK\r\nServer status:\r\n    current proto: 5\r\n.\r\n");
        server.Answer("cddb+query", "211 close\r\nrock 2a091c03 Artist / Album\r\nmisc 2a091c03 Other / Disc\r\n.\r\n");
        server.Answer("cddb+read", entry);
    }

    TempProgramFolder folder;
    ScriptedAnswerer answers;
    FakeCddbServer server;
    CPaperInfo block;
};

}  // namespace

TEST_F(MultiLineDlgTest, TwelveTitlesTypedNumberedAndShownOnTheirLines)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("マルチラインクリエイター"));
    Type(*dialog, TwelveTitles());
    EXPECT_EQ(dialog->m_paragraphs.value(0), TwelveTitles().join(kLineEnd));
    EXPECT_EQ(Label(*dialog, "1244"), QStringLiteral("12"));
    EXPECT_EQ(Label(*dialog, "1245"), QStringLiteral("1"));

    // 自動で番号を加える: 1 to 99, two digits, a blank after each number.
    SetAutoNumberRunner([](CAutoNumberDlg& numbering) {
        EXPECT_EQ(numbering.windowTitle(), QStringLiteral("オートナンバリングシステム"));
        numbering.findChild<QSpinBox*>("1090")->setValue(1);
        numbering.findChild<QSpinBox*>("1262")->setValue(99);
        numbering.findChild<QComboBox*>("1182")->setCurrentIndex(1);
        numbering.findChild<QComboBox*>("1225")->setCurrentIndex(4);
        numbering.show();
        QTest::mouseClick(numbering.findChild<QPushButton*>("1"), Qt::LeftButton);
        return numbering.result() == QDialog::Accepted;
    });
    Trigger(*dialog, CMultiLineDlg::cmdAutoNumber);
    const QStringList numbered = Edit(*dialog)->toPlainText().split(u'\n');
    ASSERT_EQ(numbered.size(), 12);
    EXPECT_EQ(numbered[0], QStringLiteral("01 Track 1"));
    EXPECT_EQ(numbered[11], QStringLiteral("12 Track 12"));
    EXPECT_EQ(dialog->m_paragraphs.value(0), numbered.join(kLineEnd));

    // The preview: the texts in red, each in the band just above its ruled line.
    SetLogFontChooserRunner([](LOGFONT&, COLORREF& color) {
        color = 0x0000FF;
        return true;
    });
    dialog->findChild<QPushButton*>("1226")->click();
    CIndexPreview* preview = dialog->Preview();
    const QImage shot = preview->grab().toImage();
    const Rect sticker = preview->StickerRect();
    const double s = preview->Scale();
    ASSERT_GT(s, 0);
    const auto lineY = [&](int i) { return sticker.top + int((15 + 8 * i) * s); };
    const auto redIn = [&](int top, int bottom) {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, shot.height()); ++y)
            for (int x = sticker.left; x < sticker.right; ++x) {
                const QColor c = shot.pixelColor(x, y);
                count += c.red() > 180 && c.green() < 120 && c.blue() < 120;
            }
        return count;
    };
    const int pitch = int(8 * s);
    for (int i = 0; i < 12; ++i) {
        EXPECT_GT(redIn(lineY(i) - pitch * 4 / 5, lineY(i) + 1), 20) << i;
        // The fifth of the pitch under each line stays clear: no text hangs below its line.
        EXPECT_EQ(redIn(lineY(i) + 2, lineY(i) + pitch / 5), 0) << i;
    }
    // The ruled lines of the column being edited are blue.
    const QColor rule = shot.pixelColor(sticker.left + int(50 * s), lineY(5));
    EXPECT_GT(rule.blue(), 200);
    EXPECT_LT(rule.red(), 100);
}

TEST_F(MultiLineDlgTest, StatusTurnsRedWhenTheTextRunsPastTheLastParagraph)
{
    auto dialog = Open();
    QLabel* line = dialog->findChild<QLabel*>("1244");
    QStringList lines = TwelveTitles();
    lines << QStringLiteral("13") << QStringLiteral("14");
    Type(*dialog, lines);
    EXPECT_EQ(Label(*dialog, "1245"), QStringLiteral("2"));
    EXPECT_EQ(Label(*dialog, "1244"), QStringLiteral("1"));
    EXPECT_TRUE(line->autoFillBackground());
    EXPECT_EQ(line->palette().color(QPalette::Window), QColor(Qt::red));
    Type(*dialog, TwelveTitles());
    EXPECT_FALSE(line->autoFillBackground());
    EXPECT_EQ(Label(*dialog, "1243"), QStringLiteral("80"));
}

TEST_F(MultiLineDlgTest, ParagraphsAreColumnsEditedOneAtATime)
{
    auto dialog = Open();
    Type(*dialog, {QStringLiteral("left 1"), QStringLiteral("left 2")});
    dialog->findChild<QSpinBox*>("1254")->setValue(2);
    dialog->findChild<QSpinBox*>("1257")->setValue(2);
    EXPECT_EQ(Edit(*dialog)->toPlainText(), QString());
    EXPECT_EQ(dialog->Preview()->GetCurrentColumn(), 1);
    Type(*dialog, {QStringLiteral("right 1")});
    dialog->findChild<QSpinBox*>("1257")->setValue(1);
    EXPECT_EQ(Edit(*dialog)->toPlainText(), QStringLiteral("left 1\nleft 2"));
    EXPECT_EQ(dialog->m_paragraphs, (QStringList{QStringLiteral("left 1\r\nleft 2"), QStringLiteral("right 1")}));
    // Fewer paragraphs: the current one follows.
    dialog->findChild<QSpinBox*>("1257")->setValue(2);
    dialog->findChild<QSpinBox*>("1254")->setValue(1);
    EXPECT_EQ(dialog->m_nCurrentParagraph, 1);
    EXPECT_EQ(Edit(*dialog)->toPlainText(), QStringLiteral("left 1\nleft 2"));
}

TEST_F(MultiLineDlgTest, WorkIsSavedToAnMlcFileAndOpenedAgain)
{
    const QString path = folder.TempPath() + QStringLiteral("cd.mlc");
    {
        auto dialog = Open();
        Type(*dialog, TwelveTitles());
        answers.fileAnswers.enqueue({path});
        Trigger(*dialog, CMultiLineDlg::cmdFileSave);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(answers.fileRequests.back().filter, CMultiLineDlg::FileFilter());
    }
    auto dialog = Open();
    Type(*dialog, {QStringLiteral("something else")});
    dialog->findChild<QSpinBox*>("1254")->setValue(2);
    dialog->findChild<QSpinBox*>("1257")->setValue(2);
    answers.fileAnswers.enqueue({path});
    Trigger(*dialog, CMultiLineDlg::cmdFileOpen);
    EXPECT_EQ(dialog->m_paragraphs, QStringList{TwelveTitles().join(kLineEnd)});
    EXPECT_EQ(dialog->m_nCurrentParagraph, 1);
    EXPECT_EQ(Edit(*dialog)->toPlainText(), TwelveTitles().join(u'\n'));

    // A damaged file is refused with a message; the work stays.
    QFile::resize(path, 12);
    answers.fileAnswers.enqueue({path});
    Trigger(*dialog, CMultiLineDlg::cmdFileOpen);
    EXPECT_EQ(dialog->m_paragraphs.value(0), TwelveTitles().join(kLineEnd));
    EXPECT_TRUE(answers.MessageTexts().back().startsWith(QStringLiteral("マルチラインクリエイターファイルを読み込めませんでした。")));
}

TEST_F(MultiLineDlgTest, OkRemembersTheWorkForTheNextRun)
{
    {
        auto dialog = Open();
        Type(*dialog, TwelveTitles());
        SetLogFontChooserRunner([](LOGFONT& font, COLORREF& color) {
            SetFaceName(font, QStringLiteral("ＭＳ 明朝"));
            color = 0x00AA00;
            return true;
        });
        dialog->findChild<QPushButton*>("1226")->click();
        EXPECT_TRUE(Label(*dialog, "1241").startsWith(QStringLiteral("ＭＳ 明朝  ")));
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    ASSERT_TRUE(QFile::exists(MultiLineFile::HistoryPath()));
    EXPECT_EQ(MultiLineFile::HistoryPath(), folder.File(QStringLiteral("MultiLine.hst")));
    auto dialog = Open();
    EXPECT_EQ(Edit(*dialog)->toPlainText(), TwelveTitles().join(u'\n'));
    EXPECT_EQ(GetFaceName(dialog->m_pTemplate->m_logFont), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(dialog->m_crText, 0x00AA00u);
}

TEST_F(MultiLineDlgTest, TrackTitlesComeFromTheCdDatabase)
{
    ServeDisc(DiscEntry(12));
    auto dialog = Open();
    Type(*dialog, {QStringLiteral("typed")});
    int candidates = 0;
    CddbFetch::CurrentRunners().candidate = [&](CCddbCandidateDlg& list) {
        ++candidates;
        list.m_nSelected = 0;
        return int(QDialog::Accepted);
    };
    CddbFetch::CurrentRunners().choice = [](CCddbChoiceDlg&) { return int(CCddbChoiceDlg::TrackList); };
    Trigger(*dialog, CMultiLineDlg::cmdCddb);
    EXPECT_EQ(candidates, 1);
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("CD Track %1").arg(i);
    // Every title ends its line, the last one too.
    EXPECT_EQ(dialog->m_paragraphs.value(0), expected.join(kLineEnd) + kLineEnd);
    EXPECT_EQ(Edit(*dialog)->toPlainText(), expected.join(u'\n') + u'\n');
}

TEST_F(MultiLineDlgTest, CancelAndAnUnansweredReadLeaveTheLines)
{
    struct Case {
        int candidateAnswer;
        std::string entry;
    } cases[] = {
        {QDialog::Rejected, DiscEntry(12)},
        {QDialog::Accepted, ""},  // the server closes without an answer
    };
    for (const Case& c : cases) {
        ServeDisc(c.entry);
        auto dialog = Open();
        Type(*dialog, TwelveTitles());
        CddbFetch::CurrentRunners().candidate = [&](CCddbCandidateDlg& list) {
            list.m_nSelected = 0;
            return c.candidateAnswer;
        };
        CddbFetch::CurrentRunners().choice = [](CCddbChoiceDlg&) { return int(CCddbChoiceDlg::TrackList); };
        Trigger(*dialog, CMultiLineDlg::cmdCddb);
        EXPECT_EQ(dialog->m_paragraphs, QStringList{TwelveTitles().join(kLineEnd)}) << c.candidateAnswer;
        EXPECT_EQ(Edit(*dialog)->toPlainText(), TwelveTitles().join(u'\n')) << c.candidateAnswer;
    }
}
