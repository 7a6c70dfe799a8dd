#include "common/ArchiveFile.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QSaveFile>

std::unique_ptr<CArchive> OpenArchive(const QString& path, bool load)
{
    if (path.isEmpty())
        return nullptr;
    if (load) {
        auto file = std::make_unique<QFile>();
        if (!OpenRegularFile(*file, path))
            return nullptr;
        return std::make_unique<CArchive>(std::move(file), CArchive::load);
    }
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return std::make_unique<CArchive>(std::move(file), CArchive::store);
}

bool CloseArchive(std::unique_ptr<CArchive> archive)
{
    return archive && archive->Close();
}

bool StoreArchiveFile(const QString& path, const std::function<void(CArchive&)>& write)
{
    std::unique_ptr<CArchive> ar = OpenArchive(path, false);
    if (!ar)
        return false;
    try {
        write(*ar);
    } catch (const CArchiveException&) {
        return false;  // dropped without commit: the old file stays
    }
    return CloseArchive(std::move(ar));
}
