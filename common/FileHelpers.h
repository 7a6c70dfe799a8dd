#pragma once
// Finding the program's own files, testing, listing and deleting files, and
// the user's documents and pictures folders.
//
// Paths use '/'. Windows paths read from old files ("C:\...") are kept as
// they are; the name helpers accept '\\' as a separator too, so such a path
// still yields its name and title.

#include <QString>
#include <QStringList>

// Program folder + name, or (temp) the process's temporary folder + name.
QString GetAppFilePath(const QString& name, bool temp = false);

// True when the path names a regular file that can be opened for reading.
bool FileExists(const QString& path);
// Deletes the file when it exists; false when there was none or it stays.
bool DeleteFileIfExists(const QString& path);
// True when some match of the pattern ("/a/b/*", "/a/x*") is a folder.
bool DirectoryExists(const QString& searchPattern);

// Folder of the path with its trailing separator; empty for a bare name.
QString GetFolderOf(const QString& path);
// Name part of an existing file's path; empty when it cannot be opened.
QString GetFileNameOf(const QString& path);
// The name without folder, cut before its first "." unless that is the first character.
QString GetFileTitleOf(const QString& path);

// Appends the matches of "folder/pattern" ("." and ".." never), as full
// paths or bare names, optionally folders only, optionally sorted.
void EnumFiles(QStringList& out, const QString& searchPattern, bool foldersOnly, bool fullPaths, bool sort);
// Ascending, without regard to case, in the collation of the locale; equal
// strings keep their order.
void SortStringArray(QStringList& list);

// The path without its trailing '/' ("/" itself stays).
QString WithoutTrailingSlashes(QString path);
// The user's documents folder (XDG), without a trailing separator.
QString GetMyDocumentsFolder();
// True on every system this program runs on: the newer folder naming applies.
bool CheckWindowsVersion();
// The user's pictures folder (XDG), without a trailing separator.
QString GetMyPicturesFolder();
// Maps the Japanese name of the old pictures folder in a stored path to "My Pictures".
QString NormalizePicturesPath(const QString& path);
