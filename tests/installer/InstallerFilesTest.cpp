/*
 * Tests the installer's file work on real files in temporary folders: finding the package folder,
 * replacing one file, copying a tree and telling whether one path lies inside another. WriteFile
 * and ReadFile set up and inspect the contents. The copy tests look at what is left behind as well
 * as at the result, because a failed copy has to leave the old target as it was.
 */
#include "installer/InstallerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace InstallerFiles;

namespace {

// Makes the parent folders first, so tests can name deep paths directly. A failed ASSERT leaves
// just this helper, and the calling test runs on. The file is closed on return, so its bytes can
// be read at once.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text keeps a file that cannot be opened apart from an empty one, and makes a failed
// comparison readable.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(InstallerFiles, FindsThePackageFolderInAnyCase)
{
    struct Case {
        const char* folder;
        bool found;
    };
    const Case cases[] = {{"Nolu", true}, {"nolu", true}, {"NOLU", true}, {"Nolu2", false}};
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the spellings from lying side by side on a file
        // system that minds case.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QString::fromUtf8(c.folder));
        QString found = FindPackageFolder(dir.path());
        EXPECT_EQ(!found.isEmpty(), c.found) << c.folder;
        if (c.found) {
            // The path returned carries the name as it stands on the disk, not the spelling
            // searched for.
            EXPECT_EQ(found, dir.path() + u'/' + QString::fromUtf8(c.folder));
        }
    }
    QTemporaryDir withFile;
    // A plain file with the right name must not pass for the package folder.
    WriteFile(withFile.path() + QStringLiteral("/Nolu"), "not a folder");
    EXPECT_TRUE(FindPackageFolder(withFile.path()).isEmpty());
}

TEST(InstallerFiles, CopyKeepsBytesAndTheProgramRunnable)
{
    QTemporaryDir dir;
    QString source = dir.path() + QStringLiteral("/nolu");
    // The source is 200003 bytes with a distinct tail, so a copy that stops early or loses its
    // last block differs from it.
    WriteFile(source, QByteArray(200000, 'x') + "end");
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString target = dir.path() + QStringLiteral("/out/nolu");
    QDir().mkpath(dir.path() + QStringLiteral("/out"));
    // The old target is made without the execute right, so finding that right afterwards proves it
    // came from the source.
    WriteFile(target, "old");
    ASSERT_TRUE(CopyFileSafely(source, target));
    EXPECT_EQ(ReadFile(target), ReadFile(source));
    EXPECT_TRUE(QFileInfo(target).permissions() & QFile::ExeOwner);
    // Nothing but the target is left in its folder.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("nolu")});
}

TEST(InstallerFiles, AFailedCopyLeavesTheOldFile)
{
    QTemporaryDir dir;
    QString target = dir.path() + QStringLiteral("/default.kem");
    WriteFile(target, "user papers");
    // A missing source, a folder as source, a symbolic link as source.
    QString folder = dir.path() + QStringLiteral("/folder");
    QDir().mkpath(folder);
    QString link = dir.path() + QStringLiteral("/link");
    // The link points at the target itself. Following it would copy the same bytes back, so the
    // false result is what shows that the link was refused.
    QFile::link(target, link);
    for (const QString& source : {dir.path() + QStringLiteral("/missing"), folder, link}) {
        EXPECT_FALSE(CopyFileSafely(source, target)) << source.toStdString();
        EXPECT_EQ(ReadFile(target), "user papers");
    }
}

TEST(InstallerFiles, ACopyIntoALockedFolderLeavesTheOldFile)
{
    QTemporaryDir dir;
    QString locked = dir.path() + QStringLiteral("/locked");
    WriteFile(locked + QStringLiteral("/nolu"), "good program");
    WriteFile(dir.path() + QStringLiteral("/new"), "new program");
    // Without the write right on the folder, no name in it can be made, renamed or removed, though
    // the old file itself stays writable. A copy that wrote straight into that file would succeed
    // and fail this test.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(locked).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(CopyFileSafely(dir.path() + QStringLiteral("/new"), locked + QStringLiteral("/nolu")));
    EXPECT_EQ(ReadFile(locked + QStringLiteral("/nolu")), "good program");
    // The right is given back so that the temporary folder can delete its contents.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(InstallerFiles, CopyFolderCopiesTheTreeAndReportsWhatItCannot)
{
    QTemporaryDir dir;
    QString source = dir.path() + QStringLiteral("/src");
    WriteFile(source + QStringLiteral("/a.txt"), "a");
    WriteFile(source + QStringLiteral("/.hidden"), "h");
    WriteFile(source + QStringLiteral("/サンプル/深い/b.nol"), "b");
    WriteFile(source + QStringLiteral("/skip.me"), "s");
    QFile::link(source + QStringLiteral("/a.txt"), source + QStringLiteral("/link"));
    QString target = dir.path() + QStringLiteral("/dst");
    QStringList failures;
    // The target folder does not exist before the call. The skipped name is left out on purpose
    // and so must not appear among the failures, which hold the link alone, by its full source
    // path.
    CopyFolder(source, target, &failures, {QStringLiteral("skip.me")});
    EXPECT_EQ(ReadFile(target + QStringLiteral("/a.txt")), "a");
    EXPECT_EQ(ReadFile(target + QStringLiteral("/.hidden")), "h");
    EXPECT_EQ(ReadFile(target + QStringLiteral("/サンプル/深い/b.nol")), "b");
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/skip.me")));
    // The link is not followed, and said so.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/link")));
    EXPECT_EQ(failures, QStringList{source + QStringLiteral("/link")});
}

TEST(InstallerFiles, TellsAFolderInsideAnother)
{
    QTemporaryDir dir;
    QString package = dir.path() + QStringLiteral("/Nolu");
    QDir().mkpath(package);
    EXPECT_TRUE(IsSameOrInside(package, package));
    EXPECT_TRUE(IsSameOrInside(package + QStringLiteral("/"), package));
    // The path need not exist: an install folder may be tested before it is made.
    EXPECT_TRUE(IsSameOrInside(package + QStringLiteral("/not/yet"), package));
    // The .. is resolved before comparing, so x/../Nolu/y counts as Nolu/y.
    EXPECT_TRUE(IsSameOrInside(dir.path() + QStringLiteral("/x/../Nolu/y"), package));
    // A bare comparison of leading characters would take Nolu2 for a path inside Nolu; the match
    // has to end at a separator.
    EXPECT_FALSE(IsSameOrInside(dir.path() + QStringLiteral("/Nolu2"), package));
    EXPECT_FALSE(IsSameOrInside(dir.path(), package));
}
