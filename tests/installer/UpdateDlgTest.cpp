#include "installer/UpdateDlg.h"

#include "installer/InstallFolderDlg.h"
#include "installer/InstallerFiles.h"
#include "platform/RegistryProfileStore.h"
#include "platform/ScriptedAnswerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kInstalled = QStringLiteral("インストールは正常に終了しました。");
const QString kAlready = QStringLiteral("ノルクは既にインストールされています。");
const QString kUpdated = QStringLiteral("アップデートが完了しました。");
const QString kUpdateFailed = QStringLiteral("アップデートに失敗しました。");
const QString kUninstalled =
    QStringLiteral("システムからノルクを削除しました。\nノルクのあるフォルダを手動で削除すればアンインストールが完了します");

class UpdateDlgTest : public ::testing::Test {
protected:
    UpdateDlgTest()
    {
        env.currentFolder = Path("work");
        env.registryRoot = Path("config");
        env.desktopFolder = Path("Desktop");
        env.applicationsFolder = Path("share/applications");
        env.defaultInstallFolder = Path("share/Nolu");
        QDir().mkpath(env.currentFolder);
    }

    QString Path(const char* relative) const { return m_dir.path() + u'/' + QString::fromUtf8(relative); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A package as the build lays it out, each file marked with `version`.
    void MakePackage(const QByteArray& version, const char* folderName = "Nolu")
    {
        QString package = env.currentFolder + u'/' + QString::fromUtf8(folderName);
        QDir(package).removeRecursively();
        for (const char* name : {"nolu", "SaveJPG.so", "vizi.spi", "default.kem", "template.knw", "help/index.html",
                                 "サンプル/見本.nol", "default.kem.COPYING"})
            Write(package + u'/' + QString::fromUtf8(name), QByteArray(name) + ' ' + version);
        QFile::setPermissions(package + QStringLiteral("/nolu"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    CRegistryProfileStore Store() const { return CRegistryProfileStore(env.registryRoot, QStringLiteral("ZVK/Update")); }

    // Answers the install-folder dialog through its controls.
    void AnswerFolderDialog(CUpdateDlg& dialog, const QString& folder, bool desktop = true, bool startMenu = true,
                            bool confirm = true)
    {
        dialog.m_runInstallFolderDialog = [=, this](CInstallFolderDlg& d) {
            presetFolder = d.findChild<QLineEdit*>(QStringLiteral("1001"))->text();
            ++folderDialogRuns;
            d.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(folder);
            d.findChild<QCheckBox*>(QStringLiteral("1003"))->setChecked(desktop);
            d.findChild<QCheckBox*>(QStringLiteral("1004"))->setChecked(startMenu);
            if (!confirm)
                return 0;
            d.findChild<QPushButton*>(QStringLiteral("1"))->click();
            return d.result();
        };
    }

    void Install(const QString& folder)
    {
        CUpdateDlg dialog(env);
        AnswerFolderDialog(dialog, folder);
        dialog.OnInstall();
        ASSERT_EQ(dialog.result(), IDOK);
    }

    QTemporaryDir m_dir;
    CUpdateEnvironment env;
    ScriptedAnswerer answers;
    QString presetFolder;
    int folderDialogRuns = 0;
};

TEST_F(UpdateDlgTest, MainWindowOffersTheThreeChoices)
{
    CUpdateDlg dialog(env);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ノルクの更新"));
    struct Case {
        const char* id;
        const char16_t* text;
    };
    const Case cases[] = {{"1000", u"ノルクをインストールする"},
                          {"1002", u"ノルクをアップデートする"},
                          {"1001", u"ノルクをアンインストールする"}};
    int previousY = -1;
    dialog.adjustSize();
    for (const Case& c : cases) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(c.id));
        ASSERT_TRUE(button) << c.id;
        EXPECT_EQ(button->text(), QString::fromUtf16(c.text));
        EXPECT_GT(button->y(), previousY) << "buttons run top to bottom";
        previousY = button->y();
    }
    dialog.findChild<QPushButton*>(QStringLiteral("1001"))->click();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kUninstalled});
}

TEST_F(UpdateDlgTest, InstallCopiesThePackageMakesShortcutsAndRemembersThem)
{
    MakePackage("v1");
    const QString folder = Path("apps/Nolu");
    CUpdateDlg dialog(env);
    AnswerFolderDialog(dialog, folder + u'/');   // the trailing separator is dropped
    dialog.findChild<QPushButton*>(QStringLiteral("1000"))->click();

    EXPECT_EQ(presetFolder, env.defaultInstallFolder);
    EXPECT_EQ(answers.MessageTexts(), QStringList{kInstalled});
    EXPECT_EQ(dialog.result(), IDOK);
    for (const char* name : {"nolu", "SaveJPG.so", "vizi.spi", "default.kem", "template.knw", "help/index.html",
                             "サンプル/見本.nol", "default.kem.COPYING"})
        EXPECT_EQ(Read(folder + u'/' + QString::fromUtf8(name)), QByteArray(name) + " v1") << name;
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/nolu")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/default.ke2")));

    const QByteArray exec = "\nExec=\"" + (folder + QStringLiteral("/nolu")).toUtf8() + "\"\n";
    for (const QString& shortcut : {env.desktopFolder + QStringLiteral("/nolu.desktop"),
                                    env.applicationsFolder + QStringLiteral("/nolu.desktop")}) {
        QByteArray text = Read(shortcut);
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n")) << text.constData();
        EXPECT_TRUE(text.contains(exec)) << text.constData();
        EXPECT_FALSE(text.contains("\nPath=")) << "no working folder is set";
    }

    CRegistryProfileStore store = Store();
    EXPECT_EQ(store.ReadInt("Data", "IsInstalled", 0), 1);
    EXPECT_EQ(store.ReadString("Data", "NoluPath", {}), folder);
    EXPECT_EQ(store.ReadString("Data", "Desktop", {}), env.desktopFolder + QStringLiteral("/nolu.desktop"));
    EXPECT_EQ(store.ReadString("Data", "Startmenu", {}), env.applicationsFolder + QStringLiteral("/nolu.desktop"));
}

TEST_F(UpdateDlgTest, ASecondInstallIsRefusedUntilTheUninstall)
{
    MakePackage("v1");
    Install(Path("apps/Nolu"));
    answers.messages.clear();

    CUpdateDlg second(env);
    AnswerFolderDialog(second, Path("other/Nolu"));
    folderDialogRuns = 0;
    second.OnInstall();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kAlready});
    EXPECT_EQ(folderDialogRuns, 0);
    EXPECT_EQ(second.result(), 0) << "the main window stays open";
    EXPECT_FALSE(QFileInfo::exists(Path("other/Nolu")));

    second.OnUninstall();
    answers.messages.clear();
    second.OnInstall();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kInstalled});
    EXPECT_EQ(Store().ReadString("Data", "NoluPath", {}), Path("other/Nolu"));
}

TEST_F(UpdateDlgTest, WithoutShortcutsThePathsAreStillRemembered)
{
    MakePackage("v1");
    CUpdateDlg dialog(env);
    AnswerFolderDialog(dialog, Path("apps/Nolu"), false, false);
    dialog.OnInstall();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kInstalled});
    EXPECT_FALSE(QFileInfo::exists(env.desktopFolder + QStringLiteral("/nolu.desktop")));
    EXPECT_FALSE(QFileInfo::exists(env.applicationsFolder + QStringLiteral("/nolu.desktop")));
    CRegistryProfileStore store = Store();
    EXPECT_EQ(store.ReadString("Data", "Desktop", {}), env.desktopFolder + QStringLiteral("/nolu.desktop"));
    EXPECT_EQ(store.ReadString("Data", "Startmenu", {}), env.applicationsFolder + QStringLiteral("/nolu.desktop"));
}

TEST_F(UpdateDlgTest, AnEmptyOrCancelledFolderDoesNothing)
{
    MakePackage("v1");
    for (bool confirm : {true, false}) {
        CUpdateDlg dialog(env);
        AnswerFolderDialog(dialog, confirm ? QString() : Path("apps/Nolu"), true, true, confirm);
        dialog.OnInstall();
        EXPECT_TRUE(answers.messages.isEmpty());
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_FALSE(QFileInfo::exists(Path("apps/Nolu")));
        EXPECT_EQ(Store().ReadInt("Data", "IsInstalled", 0), 0);
    }
}

TEST_F(UpdateDlgTest, InstallWithoutAPackageOrIntoItIsReportedAndNotRemembered)
{
    struct Case {
        bool package;
        const char* folder;
    };
    const Case cases[] = {{false, "apps/Nolu"}, {true, "work/Nolu/Nolu"}, {true, "work/Nolu"}};
    for (const Case& c : cases) {
        QDir(env.currentFolder + QStringLiteral("/Nolu")).removeRecursively();
        if (c.package)
            MakePackage("v1");
        answers.messages.clear();
        CUpdateDlg dialog(env);
        AnswerFolderDialog(dialog, Path(c.folder));
        dialog.OnInstall();
        ASSERT_EQ(answers.messages.size(), 1) << c.folder;
        EXPECT_NE(answers.messages[0].text, kInstalled);
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(Store().ReadInt("Data", "IsInstalled", 0), 0);
        EXPECT_FALSE(QFileInfo::exists(env.desktopFolder + QStringLiteral("/nolu.desktop")));
    }
}

TEST_F(UpdateDlgTest, InstallOverAnOldFolderKeepsTheUsersPapers)
{
    MakePackage("v2");
    const QString folder = Path("apps/Nolu");
    Write(folder + QStringLiteral("/default.kem"), "user papers");
    Install(folder);
    EXPECT_EQ(Read(folder + QStringLiteral("/default.kem")), "user papers");
    EXPECT_EQ(Read(folder + QStringLiteral("/default.ke2")), "default.kem v2");
    EXPECT_EQ(Read(folder + QStringLiteral("/nolu")), "nolu v2");
}

TEST_F(UpdateDlgTest, UpdateReplacesTheProgramAndLeavesThePapersBesideIt)
{
    MakePackage("v1");
    const QString folder = Path("apps/Nolu");
    Install(folder);
    Write(folder + QStringLiteral("/default.kem"), "user papers");
    Write(folder + QStringLiteral("/mine.nol"), "my label");
    QFile::remove(env.desktopFolder + QStringLiteral("/nolu.desktop"));
    QDir(env.currentFolder + QStringLiteral("/Nolu")).removeRecursively();
    MakePackage("v2", "nolu");   // the lower-case package name is found too
    answers.messages.clear();

    CUpdateDlg dialog(env);
    dialog.findChild<QPushButton*>(QStringLiteral("1002"))->click();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kUpdated});
    EXPECT_EQ(dialog.result(), IDOK);
    for (const char* name : {"nolu", "SaveJPG.so", "vizi.spi", "template.knw", "help/index.html", "サンプル/見本.nol"})
        EXPECT_EQ(Read(folder + u'/' + QString::fromUtf8(name)), QByteArray(name) + " v2") << name;
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/nolu")).isExecutable());
    EXPECT_EQ(Read(folder + QStringLiteral("/default.kem")), "user papers");
    EXPECT_EQ(Read(folder + QStringLiteral("/default.ke2")), "default.kem v2");
    EXPECT_EQ(Read(folder + QStringLiteral("/mine.nol")), "my label");
    EXPECT_FALSE(QFileInfo::exists(env.desktopFolder + QStringLiteral("/nolu.desktop"))) << "no shortcut on update";
    EXPECT_EQ(Store().ReadString("Data", "NoluPath", {}), folder);
}

TEST_F(UpdateDlgTest, UpdateAsksForTheFolderWhenNoneIsRemembered)
{
    MakePackage("v2");
    const QString folder = Path("found/Nolu");
    Write(folder + QStringLiteral("/nolu"), "nolu v1");
    answers.folderAnswers.enqueue(folder);
    CUpdateDlg dialog(env);
    dialog.OnUpdate();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kUpdated});
    EXPECT_EQ(Read(folder + QStringLiteral("/nolu")), "nolu v2");
    CRegistryProfileStore store = Store();
    EXPECT_EQ(store.ReadString("Data", "NoluPath", {}), folder);
    EXPECT_EQ(store.ReadInt("Data", "IsInstalled", 0), 1);
}

TEST_F(UpdateDlgTest, UpdateWithoutAFolderFailsAndEnds)
{
    MakePackage("v2");
    answers.folderAnswers.enqueue(QString());
    CUpdateDlg dialog(env);
    dialog.OnUpdate();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kUpdateFailed});
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(Store().ReadInt("Data", "IsInstalled", 0), 0);
}

TEST_F(UpdateDlgTest, AnIncompletePackageIsReportedAndTheInstallationKept)
{
    MakePackage("v1");
    const QString folder = Path("apps/Nolu");
    Install(folder);
    MakePackage("v2");
    QFile::remove(env.currentFolder + QStringLiteral("/Nolu/vizi.spi"));
    answers.messages.clear();

    CUpdateDlg dialog(env);
    dialog.OnUpdate();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(kUpdateFailed));
    EXPECT_TRUE(answers.messages[0].text.contains(folder + QStringLiteral("/vizi.spi")));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Read(folder + QStringLiteral("/vizi.spi")), "vizi.spi v1");
}

TEST_F(UpdateDlgTest, UninstallRemovesOnlyTheInstallersOwnKeys)
{
    CRegistryProfileStore nolu(env.registryRoot, QStringLiteral("ZVK/Nolu"));
    ASSERT_TRUE(nolu.WriteInt("Settings", "Zoom", 150));
    MakePackage("v1");
    const QString folder = Path("apps/Nolu");
    Install(folder);
    answers.messages.clear();

    // The message says the removal is done: when it shows, it is.
    struct Watching : ScriptedAnswerer {
        std::function<void()> onMessage;
        int AskMessage(const UserPrompt::Message& message) override
        {
            onMessage();
            return ScriptedAnswerer::AskMessage(message);
        }
    } watching;
    bool keyGoneWhenTold = false;
    watching.onMessage = [&] { keyGoneWhenTold = !QFileInfo::exists(env.registryRoot + QStringLiteral("/ZVK/Update")); };
    watching.messageAnswers.enqueue(IDOK);
    CUpdateDlg dialog(env);
    dialog.OnUninstall();
    EXPECT_EQ(watching.MessageTexts(), QStringList{kUninstalled});
    EXPECT_TRUE(keyGoneWhenTold);
    EXPECT_EQ(dialog.result(), 0) << "the main window stays open";
    EXPECT_FALSE(QFileInfo::exists(env.registryRoot + QStringLiteral("/ZVK/Update")));
    EXPECT_EQ(nolu.ReadInt("Settings", "Zoom", 0), 150);
    // Files and shortcuts are the user's to remove.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/nolu")));
    EXPECT_TRUE(QFileInfo::exists(env.desktopFolder + QStringLiteral("/nolu.desktop")));
}

TEST_F(UpdateDlgTest, TheRealFolderDialogRunsModallyAndIsAnswered)
{
    MakePackage("v1");
    const QString folder = Path("modal/Nolu");
    CUpdateDlg dialog(env);
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* folderDialog = qobject_cast<CInstallFolderDlg*>(modal);
        if (!folderDialog) {
            if (modal)
                modal->close();
            return;
        }
        folderDialog->findChild<QLineEdit*>(QStringLiteral("1001"))->setText(folder);
        folderDialog->findChild<QCheckBox*>(QStringLiteral("1003"))->setChecked(false);
        folderDialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    dialog.OnInstall();
    EXPECT_EQ(answers.MessageTexts(), QStringList{kInstalled});
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/nolu")));
    EXPECT_FALSE(QFileInfo::exists(env.desktopFolder + QStringLiteral("/nolu.desktop")));
    EXPECT_TRUE(QFileInfo::exists(env.applicationsFolder + QStringLiteral("/nolu.desktop")));
}

// ---- the package the build lays out --------------------------------------------------------

// Every file under `folder`, as paths relative to it.
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The installer run from the build's package folder, installing and
// updating into folders of the test's own.
class ShippedPackageTest : public UpdateDlgTest {
protected:
    ShippedPackageTest()
    {
        env.currentFolder = qEnvironmentVariable("NOLU_PACKAGE_DIR");
        package = env.currentFolder + QStringLiteral("/Nolu");
    }

    QString package;
};

TEST_F(ShippedPackageTest, HoldsTheInstallerBesideTheProgramAndEverythingTheUpdateCopies)
{
    EXPECT_TRUE(QFileInfo(env.currentFolder + QStringLiteral("/Update")).isExecutable());
    EXPECT_EQ(InstallerFiles::FindPackageFolder(env.currentFolder), package);
    for (const char* name : {InstallerFiles::kProgram, InstallerFiles::kJpegLibrary, InstallerFiles::kImagePlugin,
                             InstallerFiles::kPaperFile, InstallerFiles::kTemplateFile}) {
        const QFileInfo file(package + u'/' + QString::fromLatin1(name));
        EXPECT_TRUE(file.isFile() && file.size() > 0) << name;
    }
    // The program and its plug-ins are programs of this machine.
    for (const char* name : {InstallerFiles::kProgram, InstallerFiles::kJpegLibrary, InstallerFiles::kImagePlugin}) {
        QFile file(package + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.read(4), QByteArray("\x7f" "ELF")) << name;
    }
    EXPECT_TRUE(QFileInfo(package + QStringLiteral("/nolu")).isExecutable());
    // The help page and the samples the welcome hint points to.
    EXPECT_TRUE(QFileInfo(package + QStringLiteral("/help/contents.htm")).isFile());
    const QDir samples(package + u'/' + InstallerFiles::SampleFolder());
    EXPECT_FALSE(samples.entryList({QStringLiteral("*.nol"), QStringLiteral("*.nlq")}, QDir::Files).isEmpty());
    // Nothing of a run of the program: no settings, log or clipboard files.
    for (const QString& file : FilesUnder(package)) {
        EXPECT_FALSE(file.endsWith(QStringLiteral(".ini")) || file.endsWith(QStringLiteral(".log"))
                     || file.endsWith(QStringLiteral(".tmp")))
            << file.toStdString();
    }
}

TEST_F(ShippedPackageTest, InstallsAndThenUpdatesAWorkingFolder)
{
    const QString folder = Path("apps/Nolu");
    {
        CUpdateDlg dialog(env);
        AnswerFolderDialog(dialog, folder);
        dialog.findChild<QPushButton*>(QStringLiteral("1000"))->click();
        EXPECT_EQ(answers.MessageTexts(), QStringList{kInstalled});
    }
    const QStringList shipped = FilesUnder(package);
    EXPECT_EQ(FilesUnder(folder), shipped);
    for (const QString& file : shipped)
        EXPECT_EQ(Read(folder + u'/' + file), Read(package + u'/' + file)) << file.toStdString();
    for (const char* program : {"nolu", "SaveJPG.so", "vizi.spi"})
        EXPECT_TRUE(QFileInfo(folder + u'/' + QString::fromLatin1(program)).isExecutable()) << program;

    // The user works: papers of their own, a document in the samples' folder,
    // and an older program in place.
    Write(folder + QStringLiteral("/default.kem"), "user papers");
    Write(folder + QStringLiteral("/サンプル/わたしの名刺.nlq"), "my card");
    Write(folder + QStringLiteral("/nolu"), "older program");
    answers.messages.clear();
    {
        CUpdateDlg dialog(env);
        dialog.findChild<QPushButton*>(QStringLiteral("1002"))->click();
        EXPECT_EQ(answers.MessageTexts(), QStringList{kUpdated});
        EXPECT_EQ(dialog.result(), IDOK);
    }
    EXPECT_EQ(Read(folder + QStringLiteral("/nolu")), Read(package + QStringLiteral("/nolu")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/nolu")).isExecutable());
    EXPECT_EQ(Read(folder + QStringLiteral("/default.kem")), "user papers");
    EXPECT_EQ(Read(folder + QStringLiteral("/default.ke2")), Read(package + QStringLiteral("/default.kem")));
    EXPECT_EQ(Read(folder + QStringLiteral("/サンプル/わたしの名刺.nlq")), "my card");
    for (const QString& file : shipped) {
        if (file == QLatin1String("default.kem"))
            continue;
        EXPECT_EQ(Read(folder + u'/' + file), Read(package + u'/' + file)) << file.toStdString();
    }
}

} // namespace
