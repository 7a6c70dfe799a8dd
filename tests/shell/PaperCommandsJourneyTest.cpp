// Two paper commands of the running program as a user meets them: the
// download of the newest paper set from the address the settings name (a
// server on 127.0.0.1 here), when it arrives and when it cannot, and the
// paper rotation in its real dialog, which opens on the direction used last.

#include "RunningApp.h"

#include "common/ListCtrlEx.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "document/NoluDoc.h"
#include "imaging/RotateDlgs.h"
#include "paper/PaperBrowse.h"
#include "paper/PaperSet.h"
#include "paper/PaperUpdate.h"
#include "paper/PolyPaper.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "support/LoopbackHttpServer.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kNewPaper = QStringLiteral("ダウンロードで届いた用紙");
const QString kDownloadQuestion = QStringLiteral("インターネットに接続して、最新の用紙セットをダウンロードしますか?");

void setDownloadAddress(const QString& address)
{
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("PaperDownloadUrl"), address);
}

// A paper file as the maker would serve it: one paper the user has (the
// first shipped one) and one new paper made from it.
QByteArray servedPaperFile(RunningApp& app)
{
    CPaperSet served;
    const CPolyPaper* known = app.Doc().GetPaperSet().GetAt(0);
    served.Add(known->ExactCopy());
    std::unique_ptr<CPolyPaper> fresh = known->ExactCopy();
    fresh->m_strName = kNewPaper;
    served.Add(std::move(fresh));
    const QString path = app.folder.TempPath() + QStringLiteral("served.kem");
    EXPECT_TRUE(served.SaveFile(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QStringList browserNames(RunningApp& app)
{
    QStringList names;
    CListCtrlEx& list = app.Frame().PaperBrowser()->PaperList();
    for (int i = 0; i < list.GetItemCount(); ++i)
        names << list.GetItemText(i, 0);
    return names;
}

bool savedPaperFileHolds(const QString& name)
{
    CPaperSet saved;
    saved.LoadFile(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem")));
    return saved.FindByName(name, false) != nullptr;
}

void answer(RunningApp& app, std::initializer_list<int> answers)
{
    app.answers.messageAnswers.clear();
    for (int a : answers)
        app.answers.messageAnswers.enqueue(a);
}

}  // namespace

TEST(PaperCommandsJourney, TheDownloadedSetIsMergedSavedAndListed)
{
    RunningApp app;
    const int before = app.Doc().GetPaperSet().GetCount();
    LoopbackHttpServer server(LoopbackHttpServer::Answer("HTTP/1.1 200 OK", servedPaperFile(app)));
    setDownloadAddress(server.Address());
    // Yes to the download, OK to the report, No to sending the user's own papers.
    answer(app, {IDYES, IDOK, IDNO});
    ASSERT_TRUE(app.Frame().ExecuteCommand(ID_PAPER_AUTO_UPDATE));
    RunningApp::Settle();

    EXPECT_TRUE(server.LastRequest().startsWith("GET /archive/default.kem "));
    const QStringList texts = app.answers.MessageTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts[0], kDownloadQuestion);
    EXPECT_EQ(texts[1], PaperUpdate::MergedMessage(kNewPaper + QStringLiteral("\n")).left(texts[1].size()));
    EXPECT_TRUE(texts[1].contains(kNewPaper));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("枚の標準用紙セットにはない用紙データが見つかりました。")));
    EXPECT_EQ(app.Doc().GetPaperSet().GetCount(), before + 1);
    EXPECT_NE(app.Doc().GetPaperSet().FindByName(kNewPaper, false), nullptr);
    EXPECT_TRUE(savedPaperFileHolds(kNewPaper));
    EXPECT_TRUE(browserNames(app).contains(kNewPaper));
    EXPECT_FALSE(QFile::exists(PaperUpdate::DownloadedSetPath()));
}

TEST(PaperCommandsJourney, ADownloadThatCannotArriveIsToldAndChangesNothing)
{
    struct Case {
        const char* name;
        std::unique_ptr<LoopbackHttpServer> server;
        QString address;
        QString toldStart;  // the second message the user sees begins so
    };
    RunningApp app;
    const int before = app.Doc().GetPaperSet().GetCount();
    const QString failed = QStringLiteral("最新の用紙セットをダウンロードできませんでした。");
    Case cases[] = {
        {"not set", nullptr, QString(), MakerAddresses::UnusableMessage(MakerAddresses::Address::paperSet)},
        {"refused", nullptr, LoopbackHttpServer::RefusingAddress(), failed},
        {"not found", std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Answer("HTTP/1.1 404 Not Found", "gone")), QString(), failed},
        // Refused on arrival, so no earlier download is replaced by it.
        {"no paper file", std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Answer("HTTP/1.1 200 OK", "<html>maintenance</html>")), QString(),
         failed},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDownloadAddress(c.server ? c.server->Address() : c.address);
        app.answers.messages.clear();
        answer(app, {IDYES, IDOK});
        ASSERT_TRUE(app.Frame().ExecuteCommand(ID_PAPER_AUTO_UPDATE));
        RunningApp::Settle();
        const QStringList texts = app.answers.MessageTexts();
        ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts[0], kDownloadQuestion);
        EXPECT_TRUE(texts[1].startsWith(c.toldStart)) << texts[1].toStdString();
        EXPECT_EQ(app.Doc().GetPaperSet().GetCount(), before);
        EXPECT_FALSE(QFile::exists(PaperUpdate::DownloadedSetPath()));
    }
}

TEST(PaperCommandsJourney, NoToTheDownloadQuestionFetchesNothing)
{
    RunningApp app;
    LoopbackHttpServer server(LoopbackHttpServer::Answer("HTTP/1.1 200 OK", servedPaperFile(app)));
    setDownloadAddress(server.Address());
    answer(app, {IDNO});
    ASSERT_TRUE(app.Frame().ExecuteCommand(ID_PAPER_AUTO_UPDATE));
    EXPECT_EQ(app.answers.MessageTexts(), QStringList{kDownloadQuestion});
    EXPECT_TRUE(server.LastRequest().isEmpty());
}

namespace {

// The rotation dialog as the user finds it: which direction is chosen; then
// OK, or キャンセル when `cancel`.
int rotatePaperThroughTheDialog(RunningApp& app, bool cancel = false)
{
    int shown = -2;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CRotatePaperDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = -1;
        const char* ids[] = {"1169", "1170", "1171"};
        for (int mode = 0; mode < 3; ++mode)
            if (dialog->findChild<QRadioButton*>(QString::fromLatin1(ids[mode]))->isChecked())
                shown = mode;
        dialog->findChild<QPushButton*>(QString::fromLatin1(cancel ? "2" : "1"))->click();
    });
    app.Frame().ExecuteCommand(ID_PAPER_ROTATE);
    return shown;
}

}  // namespace

TEST(PaperCommandsJourney, TheRotationDialogOpensOnTheDirectionUsedLast)
{
    RunningApp app;
    CNoluDoc& doc = app.Doc();
    const QString nolu = QStringLiteral("Nolu");
    const QString entry = QStringLiteral("PaperRotate");
    // 2 (upside down) from an earlier time; a value naming no direction opens on the first.
    const std::pair<int, int> cases[] = {{2, 2}, {1, 1}, {7, 0}, {-1, 0}};
    for (const auto& [stored, chosen] : cases) {
        SCOPED_TRACE(stored);
        CProfileHelper::WriteProfileInt(nolu, entry, stored);
        EXPECT_EQ(rotatePaperThroughTheDialog(app, true), chosen);
        EXPECT_FALSE(doc.IsPaperRotated());

        EXPECT_EQ(rotatePaperThroughTheDialog(app), chosen);
        // (A paper left unturned would open the dialog again below, with no one to answer it.)
        ASSERT_TRUE(doc.IsPaperRotated());
        EXPECT_EQ(doc.GetRotationMode(), chosen);
        EXPECT_EQ(CProfileHelper::GetProfileInt(nolu, entry, -5), chosen);
        // The paper is turned back without a dialog.
        answer(app, {IDNO});
        app.Frame().ExecuteCommand(ID_PAPER_ROTATE);
        EXPECT_FALSE(doc.IsPaperRotated());
    }
}
