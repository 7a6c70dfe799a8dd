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
    // Without O_NONBLOCK the open of a pipe would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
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
