#pragma once
// CThumbnailLoader: the work behind the thumbnail view, done on a worker
// thread of its own so that scrolling and a folder change never wait for a
// folder of large pictures. A load lists the folder's picture files, takes
// the thumbnails the folder's cache still holds for unchanged pictures, and
// decodes the others one after the other; each result is handed to the UI
// thread as soon as it is made. A new load (or Stop) ends the running one
// after the picture it is decoding, and nothing more of it is delivered.
// Cache files are written on the same thread, in the order asked, so a
// folder entered again reads what was written when it was left.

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
    bool fromCache = false;
    CThumbnailItem();
    ~CThumbnailItem();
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
    // Stops the load and waits for the picture being decoded.
    ~CThumbnailLoader() override;

    void Load(const Job& job);
    void Stop();
    bool IsLoading() const { return m_loading; }
    // Writes a folder's cache file before anything asked later.
    void WriteCache(const QString& folder, std::vector<ThumbnailCache::Record> records, const QDateTime& stamp);
    // Blocks until everything asked so far is done and delivered (tests, benchmarks).
    void WaitUntilIdle();

    // The picture files of a folder: for each extension in order the regular
    // files matching "*.extension" (as Windows matches), sorted by name.
    static QStringList ListPictureFiles(const QString& folder, const QStringList& extensions);

    // Called on the worker thread before each picture file is decoded; tests
    // hold the worker there. Null removes it.
    static void SetBeforeDecodeHook(std::function<void(const QString& path)> hook);

signals:
    // The files of the load; `started` is the time before any of its
    // thumbnails was made, the stamp its cache file is written with.
    void filesListed(const QStringList& files, const QDateTime& started);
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
