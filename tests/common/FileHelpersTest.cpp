/*
 * Runs the path, listing and sorting helpers against real files and fixed path strings. Tests that
 * need the disk build their own TempProgramFolder and fill it before calling a helper; the rest
 * need no files. Some helpers look at the disk and others just cut the string, so the same path
 * can give a name from one and nothing from another.
 */
#include "common/FileHelpers.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FileHelpers, AppFilePathInProgramAndTemporaryFolders)
{
    TempProgramFolder folder;
    EXPECT_EQ(GetAppFilePath("log.log"), folder.Path() + "log.log");
    EXPECT_EQ(GetAppFilePath("log.log", true), folder.TempPath() + "log.log");
}

TEST(FileHelpers, ExistenceAndDeletion)
{
    TempProgramFolder folder;
    folder.WriteFile("a.kem", "x");
    QDir().mkdir(folder.File("sub"));
    EXPECT_TRUE(FileExists(folder.File("a.kem")));
    // The folder exists under this name, but a directory does not count as a file.
    EXPECT_FALSE(FileExists(folder.File("sub")));
    EXPECT_FALSE(FileExists(folder.File("missing")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DeleteFileIfExists(folder.File("missing")));
    EXPECT_TRUE(DeleteFileIfExists(folder.File("a.kem")));
    EXPECT_FALSE(QFile::exists(folder.File("a.kem")));
    // The argument may be a wildcard: "s*" finds the folder "sub", while "x*" finds nothing.
    EXPECT_TRUE(DirectoryExists(folder.File("s*")));
    EXPECT_FALSE(DirectoryExists(folder.File("x*")));
}

TEST(FileHelpers, NamesTitlesAndFolders)
{
    TempProgramFolder folder;
    folder.WriteFile("report.part.txt", "x");
    EXPECT_EQ(GetFileNameOf(folder.File("report.part.txt")), "report.part.txt");
    // The name comes from a disk lookup, so a missing file gives an empty string instead of
    // "missing.txt".
    EXPECT_EQ(GetFileNameOf(folder.File("missing.txt")), "");
    EXPECT_EQ(GetFileNameOf(""), "");

    struct Case {
        QString path, title, folder;
    };
    // These paths need not exist. The title ends at the first dot, so "report.part.txt" gives
    // "report", but a leading dot does not end it. The folder keeps its trailing separator, and
    // both slash styles are accepted.
    const Case cases[] = {
        {"/home/u/report.part.txt", "report", "/home/u/"},
        {"D:\\a\\report.part.txt", "report", "D:\\a\\"},
        {"D:\\a\\b.kem", "b", "D:\\a\\"},
        {"/x/.hidden", ".hidden", "/x/"},
        {"bare.nol", "bare", ""},
        {"/a/b/", "", "/a/b/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileTitleOf(c.path), c.title) << c.path.toStdString();
        EXPECT_EQ(GetFolderOf(c.path), c.folder) << c.path.toStdString();
    }
}

TEST(FileHelpers, EnumFilesListsMatchesNeverDotEntries)
{
    TempProgramFolder folder;
    folder.WriteFile("b.KEM", "");
    folder.WriteFile("a.kem", "");
    folder.WriteFile("readme", "");
    QDir().mkdir(folder.File("Zfolder"));
    QDir().mkdir(folder.File("afolder"));

    QStringList folders;
    EnumFiles(folders, folder.File("*.*"), true, false, true);
    EXPECT_EQ(folders, (QStringList{"afolder", "Zfolder"}));

    // The list is added to, not cleared, and the old element is sorted in with the new paths. The
    // pattern ignores case, so "*.kem" also finds "b.KEM".
    QStringList kems{"first"};
    EnumFiles(kems, folder.File("*.kem"), false, true, true);
    EXPECT_EQ(kems, (QStringList{folder.File("a.kem"), folder.File("b.KEM"), "first"}));

    QStringList all;
    EnumFiles(all, folder.File("*.*"), false, false, true);
    EXPECT_EQ(all, (QStringList{"a.kem", "afolder", "b.KEM", "readme", "Zfolder"}));
}

TEST(FileHelpers, SortIsCaseInsensitiveAndStable)
{
    // Letters equal but for case keep their input order: "b" came before "B" and stays there.
    QStringList list{"b", "B", "a", "A"};
    SortStringArray(list);
    EXPECT_EQ(list, (QStringList{"a", "A", "b", "B"}));
}

TEST(FileHelpers, PicturesPathNormalisation)
{
    struct Case {
        QString in, out;
    };
    // The Japanese folder name is replaced where a separator stands before it; at the very start
    // of the text it stays.
    const Case cases[] = {
        {"D:\\Docs\\マイ ピクチャ", "D:\\Docs\\My Pictures"},
        {"D:\\Docs\\マイ ピクチャ\\2004", "D:\\Docs\\My Pictures\\2004"},
        {"/home/u/マイ ピクチャ/2004", "/home/u/My Pictures/2004"},
        {"マイ ピクチャ\\x", "マイ ピクチャ\\x"},
        {"/home/u/Pictures", "/home/u/Pictures"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePicturesPath(c.in), c.out) << c.in.toStdString();
}

TEST(FileHelpers, UserFoldersHaveNoTrailingSeparator)
{
    EXPECT_FALSE(GetMyDocumentsFolder().endsWith('/'));
    EXPECT_FALSE(GetMyPicturesFolder().isEmpty());
    EXPECT_TRUE(CheckWindowsVersion());
}
