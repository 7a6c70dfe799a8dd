#pragma once
// CThumbnailLoader: the work behind the thumbnail view, done on a worker
// thread of its own so that scrolling and a folder change never wait for a
// folder of large pictures. A load lists the folder's picture files, takes
// the thumbnails the folder's cache still holds for unchanged pictures, and
// decodes the others one after the other; each result is handed to the UI
// thread as soon as it is made. A new load (or Stop) ends the running one
// after the picture it is decoding, and nothing more of it is delivered.
// Cache files are written on the same thread, in the order asked, so a
// folder entered again reads what was written when it was left. A cached
// thumbnail is trusted only while its picture file has not changed since
// the cache file was written (both times come from the file system's clock).

#include "imaging/ThumbnailCache.h"

#include <QDateTime>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CDib;

// One thumbnail as the loader hands it over.
struct CThumbnailItem {
    int index = -1;                  // the file's position in the listed files
    std::unique_ptr<CDib> picture;   // fitted into the box, named after its file
    QByteArray jpeg;                 // its cache record's JPEG (empty without a converter)
    QDateTime sourceTime;            // the file's change time when the thumbnail was made or checked
    bool fromCache = false;
    CThumbnailItem();
    ~CThumbnailItem();
};

// A thumbnail on its way into the cache file, with the change time of its
// picture file when it was made.
struct CThumbnailCacheEntry {
    ThumbnailCache::Record record;
    QDateTime sourceTime;
};

class CThumbnailLoader : public QObject {
    Q_OBJECT
public:
    struct Job {
        QString folder;
        QStringList extensions;   // without dot, in the order the files are grouped
        QSize box{100, 100};
        bool useCache = false;
    };

    explicit CThumbnailLoader(QObject* parent = nullptr);
    // Stops the load, waits for the picture being decoded and writes the
    // caches still asked for.
    ~CThumbnailLoader() override;

    // Starts a load; one running stops after the picture it is decoding.
    void Load(const Job& job);
    // The running load ends after the picture being decoded; nothing more of it arrives.
    void Stop();
    bool IsLoading() const { return m_loading; }
    // Writes a folder's cache file before anything asked later; a thumbnail
    // whose picture changed since it was made is left out.
    void WriteCache(const QString& folder, std::vector<CThumbnailCacheEntry> entries);
    // Blocks until everything asked so far is done and delivered (tests, benchmarks).
    void WaitUntilIdle();

    // The picture files of a folder: for each extension in order the regular
    // files matching "*.extension" (as Windows matches), sorted by name.
    static QStringList ListPictureFiles(const QString& folder, const QStringList& extensions);

    // Called on the worker thread before each picture file is decoded; tests
    // hold the worker there. Null removes it.
    static void SetBeforeDecodeHook(std::function<void(const QString& path)> hook);
    // The later of a file's modification and status change times: a copy
    // that kept an old modification time still moves the second.
    static QDateTime ChangeTime(const QString& path);

signals:
    // The folder's picture files, before any of their thumbnails.
    void filesListed(const QStringList& files);
    void thumbnailReady(const std::shared_ptr<CThumbnailItem>& item);
    // The load went through every file (a stopped load sends nothing).
    void finished();

private:
    using Task = std::function<void()>;

    void post(Task task);
    void run();
    void runLoad(const Job& job, int generation);
    void runCachedThumbnails(const Job& job, int generation, const QStringList& files,
                             std::vector<bool>& done);
    bool current(int generation) const { return m_generation.load() == generation; }
    // Runs `deliver` on the UI thread unless the load of `generation` has
    // been left by then.
    void deliver(int generation, std::function<void()> deliver);

    std::atomic<int> m_generation{0};
    bool m_loading = false;   // UI thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    bool m_quit = false;
    bool m_busy = false;
    std::condition_variable m_idle;
    std::thread m_worker;
};
