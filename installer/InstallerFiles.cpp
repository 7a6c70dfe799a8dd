/*
 * Finds the package folder, copies its tree and writes single files for the installer. File
 * contents go through QSaveFile, which fills a temporary file and replaces the target only on
 * commit, so each early exit leaves the old target alone. CopyFolder carries on past single
 * failures and collects their paths.
 */
#include "installer/InstallerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace InstallerFiles {

QString SampleFolder()
{
    return QStringLiteral("サンプル");
}

QString FindPackageFolder(const QString& currentFolder)
{
    QDir dir(currentFolder);
    // The two usual spellings are tried first, so they win over a folder such as NOLU beside them.
    for (const QString& exact : {QStringLiteral("Nolu"), QStringLiteral("nolu")}) {
        QFileInfo info(dir.filePath(exact));
        if (info.isDir())
            return info.absoluteFilePath();
    }
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        if (name.compare(QStringLiteral("nolu"), Qt::CaseInsensitive) == 0)
            return QFileInfo(dir.filePath(name)).absoluteFilePath();
    }
    return {};
}

bool CopyFileSafely(const QString& source, const QString& target)
{
    QFileInfo sourceInfo(source);
    // isFile follows links, so a link to a regular file has to be refused separately.
    if (!sourceInfo.isFile() || sourceInfo.isSymLink())
        return false;
    if (QFileInfo(target).isDir())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!in.atEnd()) {
        QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        // A short write, as on a full disk, counts as failure.
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    // Catches a read error that came together with some data and so passed the check in the loop.
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    // The program must stay runnable: carry the source's permissions over.
    QFile::setPermissions(target, sourceInfo.permissions());
    return true;
}

// failures must not be null. A target folder that cannot be made is recorded once and its contents
// are not tried.
void CopyFolder(const QString& source, const QString& target, QStringList* failures,
                const QStringList& skipNames)
{
    if (!QDir().mkpath(target)) {
        failures->append(target);
        return;
    }
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (skipNames.contains(entry.fileName()))
            continue;
        QString to = target + u'/' + entry.fileName();
        // Tested before isDir, which follows links: a link to a parent folder would otherwise
        // recurse without end. The link's own path is recorded, while a failed copy records its
        // target.
        if (entry.isSymLink())
            failures->append(entry.filePath());
        else if (entry.isDir())
            CopyFolder(entry.filePath(), to, failures);
        else if (!CopyFileSafely(entry.filePath(), to))
            failures->append(to);
    }
}

// Both paths are resolved through symbolic links before they are compared, so another route to the
// same folder is recognised.
bool IsSameOrInside(const QString& folder, const QString& ancestor)
{
    auto canonical = [](const QString& path) {
        QFileInfo info(path);
        QString c = info.canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
    };
    // The folder may not exist yet: judge by its nearest existing parent.
    QString a = canonical(ancestor);
    QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString existing = f;
    QString rest;
    // Moves missing parts into rest until something exists. For /opt/pkg/new/x with only /opt/pkg
    // present, existing becomes /opt/pkg and rest /new/x; the resolved parent and rest are then
    // joined again.
    while (!QFileInfo::exists(existing) && existing != QStringLiteral("/")) {
        QFileInfo info(existing);
        rest = u'/' + info.fileName() + rest;
        existing = info.path();
    }
    f = QDir::cleanPath(canonical(existing) + rest);
    // The added slash keeps /opt/pkg2 from counting as inside /opt/pkg; the root already ends in
    // one.
    return f == a || f.startsWith(a.endsWith(u'/') ? a : a + u'/');
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // The target changes only here, and a failed commit is reported as false.
    return file.commit();
}

} // namespace InstallerFiles
