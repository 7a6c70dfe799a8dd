// The "UPDATE<path>" command line: a paper file merged into the current one
// without a window, in-process with scripted answers and once as a process.

#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "shell/NoluApp.h"
#include "support/Bytes.h"
#include "support/TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString openFailed = QStringLiteral("用紙ファイルのオープンに失敗しました。");

QByteArray paperFile(std::initializer_list<std::pair<const char*, int>> papers, int version = 11)
{
    Bytes b;
    b.sjis(QStringLiteral("NOLU_KEM_%1").arg(version)).i32(int32_t(papers.size()));
    for (const auto& [name, cols] : papers) {
        b.i32(1).sjis(QString::fromUtf8(name)).sjis(QStringLiteral("@@@M@@@U")).sjis(QStringLiteral("U"))
            .sjis(QStringLiteral("M"));
        if (version >= 11)
            b.i32(0);
        b.f32(10).f32(19).f32(4).f32(4).i32(cols).i32(1).f32(24).f32(17).f32(148).f32(100).sjis(QString());
        b.f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).sjis(QStringLiteral("四角形")).i32(0);
        b.f64(0).sjis(QString());
    }
    return b;
}

QStringList namesIn(const QString& path)
{
    CPaperSet set;
    if (set.LoadFile(path) != PaperFileStatus::ok)
        return {QStringLiteral("<unreadable>")};
    QStringList names;
    for (const CPolyPaper* p : set)
        names << QStringLiteral("%1:%2").arg(p->GetName()).arg(p->GetStickerCount());
    return names;
}

// Records what the current paper file held at the moment each message was shown.
class WatchingAnswerer : public ScriptedAnswerer {
public:
    QString watched;
    QList<QByteArray> seen;
    int AskMessage(const UserPrompt::Message& message) override
    {
        QFile file(watched);
        seen << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        return ScriptedAnswerer::AskMessage(message);
    }
};

class PaperMergeCommand : public ::testing::Test {
protected:
    bool run(const QString& commandLine)
    {
        answers.watched = folder.File(QStringLiteral("default.kem"));
        answers.messageAnswers << IDOK << IDOK;
        CNoluApp app;
        bool keepsRunning = app.InitInstance(commandLine);
        app.ExitInstance();
        return keepsRunning;
    }
    QString mergedText(int count, const QString& report) const
    {
        return QStringLiteral("以下の合計%1枚の用紙データを合成しました。Enterを押してください。\n\n%2").arg(count).arg(report);
    }

    TempProgramFolder folder;
    WatchingAnswerer answers;
};

TEST_F(PaperMergeCommand, MergesAndAnnouncesAfterWriting)
{
    folder.WriteFile(QStringLiteral("default.kem"), paperFile({{"A", 1}, {"B", 2}}, 10));
    folder.WriteFile(QStringLiteral("new.kem"), paperFile({{"B", 5}, {"C", 3}}));
    EXPECT_FALSE(run(QStringLiteral("UPDATE") + folder.File(QStringLiteral("new.kem"))));

    EXPECT_EQ(answers.MessageTexts(), QStringList{mergedText(2, QStringLiteral("C\n"))});
    EXPECT_EQ(namesIn(folder.File(QStringLiteral("default.kem"))),
              (QStringList{QStringLiteral("A:1"), QStringLiteral("B:5"), QStringLiteral("C:3")}));
    // The count was shown only once the merged file was on disk.
    ASSERT_EQ(answers.seen.size(), 1);
    EXPECT_EQ(answers.seen[0], folder.ReadFile(QStringLiteral("default.kem")));
    EXPECT_TRUE(answers.seen[0].startsWith(Bytes().sjis(QStringLiteral("NOLU_KEM_11")).data()));
}

TEST_F(PaperMergeCommand, NothingToMergeLeavesTheFileAlone)
{
    QByteArray before = paperFile({{"A", 1}}, 10);
    folder.WriteFile(QStringLiteral("default.kem"), before);
    folder.WriteFile(QStringLiteral("empty.kem"), paperFile({}));
    run(QStringLiteral("UPDATE") + folder.File(QStringLiteral("empty.kem")));
    EXPECT_EQ(answers.MessageTexts(), QStringList{mergedText(0, QString())});
    EXPECT_EQ(folder.ReadFile(QStringLiteral("default.kem")), before);
}

TEST_F(PaperMergeCommand, DamagedOrForeignFilesAreRefusedAndNothingChanges)
{
    QByteArray before = paperFile({{"A", 1}});
    QByteArray incoming = paperFile({{"B", 1}});
    struct Case {
        const char* what;
        QString tail;           // what follows "UPDATE"
        QByteArray incomingBytes;
        QByteArray currentBytes;
    } cases[] = {
        {"nothing behind UPDATE", QString(), {}, before},
        {"missing file", QStringLiteral("missing.kem"), {}, before},
        {"truncated", QStringLiteral("in.kem"), incoming.left(incoming.size() - 1), before},
        {"a document", QStringLiteral("in.kem"), Bytes().sjis(QStringLiteral("NOLU_NOL_13")).i32(0).data(), before},
        {"random bytes", QStringLiteral("in.kem"), QByteArray("\x07\x13\xFF\x01 not a paper file", 22), before},
        {"10^9 papers", QStringLiteral("in.kem"), Bytes().sjis(QStringLiteral("NOLU_KEM_11")).i32(1000000000).data(), before},
        {"damaged current file", QStringLiteral("in.kem"), incoming, before.left(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.messages.clear();
        folder.WriteFile(QStringLiteral("default.kem"), c.currentBytes);
        QFile::remove(folder.File(QStringLiteral("in.kem")));
        if (!c.incomingBytes.isEmpty())
            folder.WriteFile(QStringLiteral("in.kem"), c.incomingBytes);
        QString tail = c.tail.isEmpty() ? QString() : folder.File(c.tail);
        run(QStringLiteral("UPDATE") + tail);
        EXPECT_EQ(answers.MessageTexts(), QStringList{openFailed});
        EXPECT_EQ(answers.messages.value(0).type & MB_ICONMASK, unsigned(MB_ICONSTOP));
        EXPECT_EQ(folder.ReadFile(QStringLiteral("default.kem")), c.currentBytes);
    }
}

TEST_F(PaperMergeCommand, AFileThatCannotBeWrittenIsReported)
{
    // No temporary file fits beside a name this long, so the save must fail.
    QString longName = QString(246, u'k') + QStringLiteral(".kem");
    QByteArray before = paperFile({{"A", 1}});
    folder.WriteFile(longName, before);
    folder.WriteFile(QStringLiteral("Nolu.ini"), "[Nolu]\r\nDefaultKem=" + folder.File(longName).toUtf8() + "\r\n");
    folder.WriteFile(QStringLiteral("new.kem"), paperFile({{"B", 1}}));
    run(QStringLiteral("UPDATE") + folder.File(QStringLiteral("new.kem")));

    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("用紙ファイルを保存できませんでした。")));
    EXPECT_TRUE(answers.messages[0].text.contains(longName));
    EXPECT_EQ(answers.messages[0].type & MB_ICONMASK, unsigned(MB_ICONSTOP));
    EXPECT_EQ(folder.ReadFile(longName), before);
}

TEST_F(PaperMergeCommand, OnlyTheExactKeywordAtTheStartMerges)
{
    folder.WriteFile(QStringLiteral("default.kem"), paperFile({{"A", 1}}));
    folder.WriteFile(QStringLiteral("new.kem"), paperFile({{"B", 1}}));
    // "UPDATE" with a blank after it names the file " <path>", which does not exist.
    run(QStringLiteral("UPDATE ") + folder.File(QStringLiteral("new.kem")));
    EXPECT_EQ(answers.MessageTexts(), QStringList{openFailed});
    EXPECT_EQ(namesIn(folder.File(QStringLiteral("default.kem"))), QStringList{QStringLiteral("A:1")});
}

// ---- As a process -------------------------------------------------------------

// Preloaded into the process: every event loop returns at once, so the
// message boxes of the merge (the only loops it runs) cannot wait for a
// user. Each call logs the size the current paper file had at that moment.
const char* const nonBlockingLoop = R"(
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
int _ZN10QEventLoop4execE6QFlagsINS_17ProcessEventsFlagEE(void* self, int flags)
{
    (void)self; (void)flags;
    const char* log = getenv("NOLU_TEST_LOOP_LOG");
    const char* watched = getenv("NOLU_TEST_WATCHED");
    struct stat st;
    long size = (watched && stat(watched, &st) == 0) ? (long)st.st_size : -1;
    FILE* f = log ? fopen(log, "a") : NULL;
    if (f) { fprintf(f, "%ld\n", size); fclose(f); }
    return 0;
}
)";

TEST(PaperMergeProcess, RunsToTheEndWithoutBlocking)
{
    QString compiler = QStandardPaths::findExecutable(QStringLiteral("cc"));
    QString binDir = qEnvironmentVariable("NOLU_BIN_DIR");
    if (binDir.isEmpty())  // the test programs sit in build/tests, the program in build/bin
        binDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QString built = binDir + QStringLiteral("/nolu");
    if (compiler.isEmpty() || !QFileInfo::exists(built))
        GTEST_SKIP() << "needs a C compiler and the built program";

    QTemporaryDir work;
    QString dir = work.path() + u'/';
    QFile source(dir + QStringLiteral("loop.c"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(nonBlockingLoop);
    source.close();
    ASSERT_EQ(QProcess::execute(compiler, {QStringLiteral("-shared"), QStringLiteral("-fPIC"), QStringLiteral("-o"),
                                           dir + QStringLiteral("loop.so"), dir + QStringLiteral("loop.c")}),
              0);

    // The program keeps its paper file beside itself: give it a folder of its own.
    QDir(dir).mkdir(QStringLiteral("program"));
    QString program = dir + QStringLiteral("program/");
    ASSERT_TRUE(QFile::copy(built, program + QStringLiteral("nolu")));
    QFile::setPermissions(program + QStringLiteral("nolu"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QString current = program + QStringLiteral("default.kem");
    ASSERT_TRUE(write(current, paperFile({{"A", 1}}, 10)));
    ASSERT_TRUE(write(dir + QStringLiteral("new.kem"), paperFile({{"A", 2}, {"Z", 4}})));

    QProcess nolu;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), dir + QStringLiteral("loop.so"));
    // A sanitizer build wants its runtime first; the preloaded loop does not mind coming before it.
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
    env.insert(QStringLiteral("NOLU_TEST_LOOP_LOG"), dir + QStringLiteral("loops.log"));
    env.insert(QStringLiteral("NOLU_TEST_WATCHED"), current);
    nolu.setProcessEnvironment(env);
    nolu.start(program + QStringLiteral("nolu"), {QStringLiteral("UPDATE") + dir + QStringLiteral("new.kem")});
    bool finished = nolu.waitForFinished(20000);
    if (!finished)
        nolu.kill();
    ASSERT_TRUE(finished) << "the merge waited for a user";
    EXPECT_EQ(nolu.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(nolu.exitCode(), 0);

    EXPECT_EQ(namesIn(current), (QStringList{QStringLiteral("A:2"), QStringLiteral("Z:4")}));
    // One message box, shown when the file already had its merged size.
    QFile log(dir + QStringLiteral("loops.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray::number(QFileInfo(current).size()) + '\n');
}

}  // namespace
