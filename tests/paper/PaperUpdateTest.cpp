#include "paper/PaperSet.h"
#include "paper/PaperUpdate.h"
#include "paper/SupportedPaperList.h"
#include "platform/ScriptedAnswerer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempProgramFolder.h"

#include "common/DesktopOpener.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "platform/Codepage932.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A program folder whose settings are kept, in its own Nolu.ini.
class UpdateFolder : public TempProgramFolder {
public:
    UpdateFolder() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(File(QStringLiteral("Nolu.ini")))); }
};

std::unique_ptr<CPolyPaper> makePaper(const QString& name, const QString& maker = QStringLiteral("A社"),
                                      const QString& use = QStringLiteral("CD"))
{
    auto paper = std::make_unique<CPolyPaper>();
    paper->m_strName = name;
    paper->m_strMaker = maker;
    paper->m_strUse = use;
    return paper;
}

void addPapers(CPaperSet& set, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        set.Add(makePaper(QString::fromUtf8(name)));
}

void writeSet(const QString& path, std::initializer_list<const char*> names)
{
    CPaperSet set;
    addPapers(set, names);
    ASSERT_TRUE(set.SaveFile(path));
}

int offeredCount(const CPaperSet& set)
{
    int count = 0;
    for (const CPolyPaper* paper : set)
        count += paper->m_nOffered != 0;
    return count;
}

bool shown(const ScriptedAnswerer& answers, const QString& start)
{
    for (const QString& text : answers.MessageTexts())
        if (text.startsWith(start))
            return true;
    return false;
}

const QString kQuestionStart = QStringLiteral("枚の標準用紙セットにはない用紙データが見つかりました。");

bool askedDifference(const ScriptedAnswerer& answers)
{
    for (const QString& text : answers.MessageTexts())
        if (text.contains(kQuestionStart))
            return true;
    return false;
}

}  // namespace

// ---- supported-paper lists ----

TEST(SupportedPaperList, TwentyThreePapersMakeTwoFullLinesAndAThird)
{
    CPaperSet set;
    for (int i = 23; i >= 1; --i)
        set.Add(makePaper(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))));
    const QString text = SupportedPaperList::BuildText(set, SupportedPaperList::Grouping::byMaker, QDate(2026, 3, 7));

    QString expected = QStringLiteral("対応用紙リスト 2026年3月7日現在\r\n\r\n[A社]\r\n");
    for (int i = 1; i <= 23; ++i)
        expected += QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')) + (i % 10 == 0 ? QStringLiteral("\r\n") : QStringLiteral(","));
    expected += QStringLiteral("\r\n\r\n");
    EXPECT_EQ(text, expected);
}

TEST(SupportedPaperList, GroupsFollowSetOrderAndAnEmptyGroupListsEveryPaper)
{
    CPaperSet set;
    set.Add(makePaper(QStringLiteral("b"), QStringLiteral("M1"), QStringLiteral("名刺")));
    set.Add(makePaper(QStringLiteral("c"), QStringLiteral("M2"), QString()));
    set.Add(makePaper(QStringLiteral("a"), QStringLiteral("M1"), QStringLiteral("名刺")));
    const QDate date(2027, 12, 31);

    EXPECT_EQ(SupportedPaperList::BuildText(set, SupportedPaperList::Grouping::byMaker, date),
              QStringLiteral("対応用紙リスト 2027年12月31日現在\r\n\r\n[M1]\r\na,b,\r\n\r\n[M2]\r\nc,\r\n\r\n"));
    EXPECT_EQ(SupportedPaperList::BuildText(set, SupportedPaperList::Grouping::byUse, date),
              QStringLiteral("対応用紙リスト(用途別) 2027年12月31日現在\r\n\r\n[名刺]\r\na,b,\r\n\r\n[]\r\na,b,c,\r\n\r\n"));
}

TEST(SupportedPaperList, BothFilesAreWrittenInCodePage932)
{
    TempProgramFolder folder;
    CPaperSet set;
    set.Add(makePaper(QStringLiteral("はがき①"), QStringLiteral("A社"), QStringLiteral("年賀")));
    set.Add(makePaper(QStringLiteral("A4 ✓"), QStringLiteral("A社"), QStringLiteral("年賀")));
    ASSERT_TRUE(SupportedPaperList::WriteFiles(set, folder.Path(), QDate(2026, 1, 2)));
    const QByteArray byMaker = folder.ReadFile(QStringLiteral("対応用紙リスト.txt"));
    // "対応用紙リスト" as Shift-JIS bytes, not UTF-8.
    EXPECT_TRUE(byMaker.startsWith("\x91\xCE\x89\x9E\x97\x70\x8E\x86\x83\x8A\x83\x58\x83\x67 2026"));
    EXPECT_EQ(Codepage932::ToUnicode(byMaker),
              QStringLiteral("対応用紙リスト 2026年1月2日現在\r\n\r\n[A社]\r\nA4 ?,はがき①,\r\n\r\n"));
    EXPECT_EQ(Codepage932::ToUnicode(folder.ReadFile(QStringLiteral("対応用紙リスト(用途別).txt"))),
              QStringLiteral("対応用紙リスト(用途別) 2026年1月2日現在\r\n\r\n[年賀]\r\nA4 ?,はがき①,\r\n\r\n"));
    EXPECT_TRUE(SupportedPaperList::WriteToProgramFolder(set));
}

// ---- merge and difference offer ----

TEST(PaperUpdateMerge, AFileWithEveryPaperOffersNothing)
{
    TempProgramFolder folder;
    ScriptedAnswerer answers;
    writeSet(folder.File(QStringLiteral("new.kem")), {"a", "b", "c"});
    CPaperSet mine;
    addPapers(mine, {"a", "b"});
    answers.messageAnswers.enqueue(IDOK);

    ASSERT_TRUE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(QStringLiteral("new.kem"))));
    EXPECT_EQ(mine.GetCount(), 3);
    EXPECT_EQ(answers.MessageTexts(), QStringList{PaperUpdate::MergedMessage(QStringLiteral("c\n"))});
    EXPECT_EQ(offeredCount(mine), 0);
}

TEST(PaperUpdateMerge, OwnPapersAreOfferedOnlyOnceEvenAfterNo)
{
    TempProgramFolder folder;
    writeSet(folder.File(QStringLiteral("new.kem")), {"a"});
    CPaperSet mine;
    addPapers(mine, {"a", "own1", "own2"});
    {
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);answers.messageAnswers.enqueue(IDNO);
        ASSERT_TRUE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(QStringLiteral("new.kem"))));
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[1].text, PaperUpdate::DifferenceQuestion(2));
        EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("2枚の")));
        EXPECT_TRUE(answers.fileRequests.isEmpty());
    }
    EXPECT_EQ(offeredCount(mine), 2);
    {
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        ASSERT_TRUE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(QStringLiteral("new.kem"))));
        EXPECT_FALSE(askedDifference(answers));
        EXPECT_EQ(answers.unexpected, 0);
    }
}

TEST(PaperUpdateMerge, YesSavesTheDifferenceFileAndOpensTheMail)
{
    UpdateFolder folder;
    writeSet(folder.File(QStringLiteral("new.kem")), {"a"});
    CPaperSet mine;
    addPapers(mine, {"a", "own"});
    CProfileHelper::WriteProfileString(QStringLiteral("Link"), QStringLiteral("MakerMail"), QStringLiteral("x@127.0.0.1"));
    QList<QUrl> mails;
    DesktopOpener::SetOpener([&mails](const QUrl& url) { mails.append(url); });

    ScriptedAnswerer answers;
    const QString diffPath = folder.TempPath() + QStringLiteral("diff.kem");
    answers.messageAnswers.enqueue(IDOK);answers.messageAnswers.enqueue(IDYES);answers.messageAnswers.enqueue(IDOK);answers.messageAnswers.enqueue(IDOK);answers.messageAnswers.enqueue(IDOK);
    answers.fileAnswers.enqueue(QStringList{diffPath});
    ASSERT_TRUE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(QStringLiteral("new.kem"))));
    DesktopOpener::SetOpener(nullptr);

    EXPECT_EQ(answers.unexpected, 0);
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, UserPrompt::FileRequest::save);
    EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("KEMファイル(*.kem)|*.kem||"));
    EXPECT_TRUE(shown(answers, QStringLiteral("御協力ありがとうございました。")));
    EXPECT_EQ(mails, QList<QUrl>{QUrl(QStringLiteral("mailto:x@127.0.0.1"))});
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("PaperSub")),
              QFileInfo(diffPath).absolutePath());

    CPaperSet saved;
    ASSERT_EQ(saved.LoadFile(diffPath), PaperFileStatus::ok);
    ASSERT_EQ(saved.GetCount(), 1);
    EXPECT_EQ(saved.GetAt(0)->m_strName, QStringLiteral("own"));
}

TEST(PaperUpdateMerge, WithoutTheMakersMailAddressTheFileIsSavedAndTheUserToldWhereToSetIt)
{
    UpdateFolder folder;
    writeSet(folder.File(QStringLiteral("new.kem")), {"a"});
    CPaperSet mine;
    addPapers(mine, {"a", "own"});
    QList<QUrl> mails;
    DesktopOpener::SetOpener([&mails](const QUrl& url) { mails.append(url); });
    ScriptedAnswerer answers;
    const QString diffPath = folder.TempPath() + QStringLiteral("diff.kem");
    for (int answer : {IDOK, IDYES, IDOK, IDOK})
        answers.messageAnswers.enqueue(answer);
    answers.fileAnswers.enqueue(QStringList{diffPath});
    ASSERT_TRUE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(QStringLiteral("new.kem"))));
    DesktopOpener::SetOpener(nullptr);

    EXPECT_TRUE(mails.isEmpty());
    EXPECT_TRUE(QFile::exists(diffPath));
    EXPECT_EQ(answers.MessageTexts().last(), MakerAddresses::UnusableMessage(MakerAddresses::Address::makerMail));
    EXPECT_FALSE(shown(answers, QStringLiteral("御協力ありがとうございました。")));
    EXPECT_EQ(answers.unexpected, 0);
}

TEST(PaperUpdateMerge, DamagedOrMissingFileChangesNothing)
{
    TempProgramFolder folder;
    writeSet(folder.File(QStringLiteral("whole.kem")), {"a", "b"});
    QByteArray bytes = folder.ReadFile(QStringLiteral("whole.kem"));
    folder.WriteFile(QStringLiteral("default.ke2"), bytes.left(bytes.size() - 3));
    for (const QString& name : {QStringLiteral("default.ke2"), QStringLiteral("none.kem")}) {
        ScriptedAnswerer answers;
        CPaperSet mine;
        addPapers(mine, {"mine"});
        answers.messageAnswers.enqueue(IDOK);
        EXPECT_FALSE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(name))) << name.toStdString();
        EXPECT_EQ(mine.GetCount(), 1);
        EXPECT_EQ(offeredCount(mine), 0);
        EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("用紙ファイルのオープンに失敗しました。")});
    }
}

TEST(PaperUpdateMerge, AFileWithoutPapersOffersAndMarksNothing)
{
    TempProgramFolder folder;
    ASSERT_TRUE(CPaperSet().SaveFile(folder.File(QStringLiteral("empty.kem"))));
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDOK);
    CPaperSet mine;
    addPapers(mine, {"own1", "own2"});
    EXPECT_FALSE(PaperUpdate::MergeAndOfferDifference(mine, folder.File(QStringLiteral("empty.kem"))));
    EXPECT_EQ(answers.MessageTexts(), QStringList{PaperUpdate::EmptySetMessage()});
    EXPECT_EQ(offeredCount(mine), 0);
    EXPECT_EQ(mine.GetCount(), 2);
}

// ---- download ----

namespace {

void setDownloadAddress(const QString& address)
{
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("PaperDownloadUrl"), address);
}

}  // namespace

TEST(PaperUpdateDownload, WithoutAnAddressNothingIsFetchedAndTheUserToldWhereToSetIt)
{
    UpdateFolder folder;
    EXPECT_EQ(PaperUpdate::DownloadNewestSet(), MakerAddresses::UnusableMessage(MakerAddresses::Address::paperSet));
    EXPECT_TRUE(PaperUpdate::DownloadNewestSet().contains(QStringLiteral("[Nolu] セクションの PaperDownloadUrl")));
    setDownloadAddress(QStringLiteral("file:///etc/passwd"));
    EXPECT_TRUE(PaperUpdate::DownloadNewestSet().contains(QStringLiteral("「file:///etc/passwd」は使えません")));
    EXPECT_FALSE(QFile::exists(PaperUpdate::DownloadedSetPath()));
    EXPECT_EQ(PaperUpdate::DownloadedSetPath(), folder.File(QStringLiteral("default.ke2")));
}

TEST(PaperUpdateDownload, TheSetArrivesInTheProgramFolderOnlyWhenWhole)
{
    UpdateFolder folder;
    writeSet(folder.File(QStringLiteral("served.kem")), {"a"});
    const QByteArray body = folder.ReadFile(QStringLiteral("served.kem"));
    {
        LoopbackHttpServer server(LoopbackHttpServer::Answer("HTTP/1.1 404 Not Found", "gone"));
        setDownloadAddress(server.Address());
        const QString failure = PaperUpdate::DownloadNewestSet();
        EXPECT_TRUE(failure.startsWith(QStringLiteral("最新の用紙セットをダウンロードできませんでした。"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(server.Address()));
        EXPECT_TRUE(failure.contains(QStringLiteral("404")));
        EXPECT_FALSE(QFile::exists(PaperUpdate::DownloadedSetPath()));
    }
    LoopbackHttpServer server(LoopbackHttpServer::Answer("HTTP/1.1 200 OK", body));
    setDownloadAddress(server.Address());
    EXPECT_EQ(PaperUpdate::DownloadNewestSet(), QString());
    EXPECT_TRUE(server.LastRequest().startsWith("GET /archive/default.kem "));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("default.ke2")), body);
}

TEST(PaperUpdateDownload, ADownloadThatIsNoPaperFileIsRefused)
{
    UpdateFolder folder;
    writeSet(folder.File(QStringLiteral("served.kwa")), {"a"});
    for (const QByteArray& body : {QByteArray("<html><body>maintenance</body></html>"), folder.ReadFile(QStringLiteral("served.kwa")).replace("KEM", "KWA")}) {
        LoopbackHttpServer server(LoopbackHttpServer::Answer("HTTP/1.1 200 OK", body));
        setDownloadAddress(server.Address());
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        CPaperSet mine;
        addPapers(mine, {"own"});
        if (!PaperUpdate::DownloadNewestSet().isEmpty())
            continue;  // refused at the download already
        EXPECT_FALSE(PaperUpdate::MergeAndOfferDifference(mine, PaperUpdate::DownloadedSetPath()));
        EXPECT_FALSE(shown(answers, QStringLiteral("用紙データを更新しました。")));
        EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("用紙ファイルのオープンに失敗しました。")});
        EXPECT_EQ(offeredCount(mine), 0);
    }
}
