#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString& programOverride()
{
    static QString folder;
    return folder;
}

QString& tempOverride()
{
    static QString folder;
    return folder;
}

// The process's own temporary folder, made on first use and removed at exit.
QString privateTempFolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/nolu-XXXXXX"));
        if (!dir->isValid())
            return withSlash(QDir::tempPath());
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return withSlash(dir->path());
}

QString runningProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

}  // namespace

QString ProgramPaths::ProgramFolder()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return withSlash(runningProgramFolder());
}

QString ProgramPaths::TempFolder()
{
    if (!tempOverride().isEmpty())
        return tempOverride();
    return privateTempFolder();
}

void ProgramPaths::SetProgramFolder(const QString& folder)
{
    programOverride() = withSlash(folder);
}

void ProgramPaths::SetTempFolder(const QString& folder)
{
    tempOverride() = withSlash(folder);
}
