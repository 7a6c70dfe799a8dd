#include "common/FileHelpers.h"

#include "platform/ProgramPaths.h"
#include "platform/RegularFile.h"
#include "platform/WildcardMatch.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

int lastSeparator(const QString& path)
{
    return std::max({int(path.lastIndexOf(u'/')), int(path.lastIndexOf(u'\\')), int(path.lastIndexOf(u':'))});
}

// Splits "folder/pattern" into the folder to list and the pattern of names.
void splitPattern(const QString& searchPattern, QString* folder, QString* pattern)
{
    int sep = std::max(int(searchPattern.lastIndexOf(u'/')), int(searchPattern.lastIndexOf(u'\\')));
    *folder = sep < 0 ? QStringLiteral(".") : searchPattern.left(sep + 1);
    *pattern = searchPattern.mid(sep + 1);
    if (folder->isEmpty())
        *folder = QStringLiteral("/");
}

}  // namespace

QString GetAppFilePath(const QString& name, bool temp)
{
    return (temp ? ProgramPaths::TempFolder() : ProgramPaths::ProgramFolder()) + name;
}

bool FileExists(const QString& path)
{
    // A device or a pipe counts as missing: none is ever read as a file.
    return IsReadableRegularFile(path);
}

bool DeleteFileIfExists(const QString& path)
{
    if (!FileExists(path))
        return false;
    return QFile::remove(path);
}

bool DirectoryExists(const QString& searchPattern)
{
    QStringList folders;
    EnumFiles(folders, searchPattern, true, false, false);
    return !folders.isEmpty();
}

QString GetFolderOf(const QString& path)
{
    int sep = lastSeparator(path);
    return sep < 0 ? QString() : path.left(sep + 1);
}

QString GetFileNameOf(const QString& path)
{
    if (path.isEmpty())
        return path;
    if (!FileExists(path))
        return {};
    return path.mid(lastSeparator(path) + 1);
}

QString GetFileTitleOf(const QString& path)
{
    QString title = path.mid(lastSeparator(path) + 1);
    int dot = title.indexOf(u'.');
    if (dot > 0)
        title.truncate(dot);
    return title;
}

void EnumFiles(QStringList& out, const QString& searchPattern, bool foldersOnly, bool fullPaths, bool sort)
{
    QString folder, pattern;
    splitPattern(searchPattern, &folder, &pattern);
    QDir dir(folder);
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    filters |= foldersOnly ? QDir::Dirs : (QDir::Dirs | QDir::Files);
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (!WildcardMatch::Matches(pattern, entry.fileName()))
            continue;
        if (foldersOnly && !entry.isDir())
            continue;
        out << (fullPaths ? (folder.endsWith(u'/') ? folder : folder + u'/') + entry.fileName() : entry.fileName());
    }
    if (sort)
        SortStringArray(out);
}

void SortStringArray(QStringList& list)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

QString WithoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString GetMyDocumentsFolder()
{
    return WithoutTrailingSlashes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

bool CheckWindowsVersion()
{
    return true;
}

QString GetMyPicturesFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        return GetMyDocumentsFolder();
    return WithoutTrailingSlashes(folder);
}

QString NormalizePicturesPath(const QString& path)
{
    static const QString japanese = QStringLiteral("マイ ピクチャ");
    static const QString english = QStringLiteral("My Pictures");
    if (path.endsWith(japanese))
        return path.left(path.size() - japanese.size()) + english;
    int at = path.indexOf(japanese);
    if (at > 0) {
        QChar separator = path[at - 1] == u'/' ? u'/' : u'\\';
        return path.left(at - 1) + separator + english + path.mid(at + japanese.size());
    }
    return path;
}
