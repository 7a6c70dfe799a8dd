#include "paper/PaperArchiveIO.h"

#include <QBuffer>
#include <QFile>

namespace {
// Some hundred times the largest paper set there is; anything bigger is not ours.
constexpr qint64 largestPaperFile = 256 * 1024 * 1024;
}  // namespace

std::unique_ptr<CArchive> OpenPaperFileForLoad(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestPaperFile)
        return nullptr;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return nullptr;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return std::make_unique<CArchive>(std::move(buffer), CArchive::load);
}
