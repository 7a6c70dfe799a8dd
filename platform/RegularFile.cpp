#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenRegularFile(QFile& file, const QString& path)
{
    file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return false;
    // The kind is asked of the file itself, opened without waiting: a plain
    // open of a pipe would wait for a writer.
    struct stat checked {};
    const int probe = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0)
        return false;
    const bool regular = ::fstat(probe, &checked) == 0 && S_ISREG(checked.st_mode);
    ::close(probe);
    if (!regular || !file.open(QIODevice::ReadOnly))
        return false;
    // What was opened is the file that was checked.
    struct stat opened {};
    if (::fstat(file.handle(), &opened) != 0 || opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino) {
        file.close();
        return false;
    }
    return true;
}

bool IsReadableRegularFile(const QString& path)
{
    QFile file;
    return OpenRegularFile(file, path);
}

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    QFile file;
    if (!OpenRegularFile(file, path))
        return false;
    const qint64 size = file.size();
    if (size > maxBytes)
        return false;
    // A file that grows while it is read is cut at the size it was checked at.
    bytes = file.read(size);
    if (file.error() != QFileDevice::NoError || bytes.size() != size) {
        bytes.clear();
        return false;
    }
    return true;
}
