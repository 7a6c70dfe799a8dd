#include "paper/PaperArchiveIO.h"

#include "platform/RegularFile.h"

#include <QBuffer>

namespace {
// Some hundred times the largest paper set there is; anything bigger is not ours.
constexpr qint64 largestPaperFile = 256 * 1024 * 1024;
}  // namespace

std::unique_ptr<CArchive> OpenPaperFileForLoad(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Only a regular file of a paper file's size is read: a device or a pipe
    // named as a paper file would never end or would block.
    QByteArray bytes;
    if (!ReadRegularFile(path, largestPaperFile, bytes))
        return nullptr;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return std::make_unique<CArchive>(std::move(buffer), CArchive::load);
}
