#pragma once
// What the tests of the readers hand over in place of a file: a named pipe,
// a link to a device that never ends, and a file of a size no reader takes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe, which a reader must never open: one that did would wait for
// a writer. So that such a reader fails its test instead of hanging it, a
// helper writes `bytes` into the pipe after `delay` when (and only when) a
// reader is waiting, then closes it.
class TestFifo {
public:
    explicit TestFifo(const QString& path, QByteArray bytes = QByteArray("[Nolu]\nx=1\n"),
                      std::chrono::milliseconds delay = std::chrono::milliseconds(3000))
        : m_path(path)
    {
        m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (!m_made)
            return;
        m_writer = std::thread([this, bytes = std::move(bytes), delay] {
            const auto end = std::chrono::steady_clock::now() + delay;
            while (!m_stop && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Without a waiting reader this open fails at once.
            const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                return;
            (void)!::write(fd, bytes.constData(), size_t(bytes.size()));
            ::close(fd);
        });
    }
    ~TestFifo()
    {
        m_stop = true;
        if (m_writer.joinable())
            m_writer.join();
        if (m_made)
            ::unlink(QFile::encodeName(m_path).constData());
    }
    TestFifo(const TestFifo&) = delete;
    TestFifo& operator=(const TestFifo&) = delete;

    bool Made() const { return m_made; }
    QString Path() const { return m_path; }

private:
    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};

// A link at `path` to /dev/zero, which reads without end.
inline bool LinkToEndlessDevice(const QString& path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

// A file that starts with `head` and is `size` bytes long (the rest a hole
// in the file, taking no room on the disk).
inline bool WriteHugeFile(const QString& path, const QByteArray& head, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
}
