#include "imaging/ThumbnailLoader.h"

#include "common/FileHelpers.h"
#include "imaging/Dib.h"
#include "platform/WildcardMatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

std::mutex s_hookMutex;
std::function<void(const QString&)> s_beforeDecode;

void CallBeforeDecodeHook(const QString& path)
{
    std::function<void(const QString&)> hook;
    {
        std::lock_guard lock(s_hookMutex);
        hook = s_beforeDecode;
    }
    if (hook)
        hook(path);
}

std::unique_ptr<CDib> DecodeCached(const ThumbnailCache::Record& record, const QSize& box)
{
    auto picture = std::make_unique<CDib>();
    picture->SetFit(false, box.width(), box.height());
    if (!picture->DecodeJpegRecord(record.jpeg, record.name))
        return nullptr;
    return picture;
}

}  // namespace

CThumbnailItem::CThumbnailItem() = default;
CThumbnailItem::~CThumbnailItem() = default;

CThumbnailLoader::CThumbnailLoader(QObject* parent)
    : QObject(parent)
{
    m_worker = std::thread([this] { run(); });
}

CThumbnailLoader::~CThumbnailLoader()
{
    ++m_generation;
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

QDateTime CThumbnailLoader::ChangeTime(const QString& path)
{
    const QFileInfo info(path);
    return std::max(info.lastModified(), info.metadataChangeTime());
}

void CThumbnailLoader::SetBeforeDecodeHook(std::function<void(const QString&)> hook)
{
    std::lock_guard lock(s_hookMutex);
    s_beforeDecode = std::move(hook);
}

QStringList CThumbnailLoader::ListPictureFiles(const QString& folder, const QStringList& extensions)
{
    QStringList entries;
    EnumFiles(entries, QDir(folder).absolutePath() + QStringLiteral("/*"), false, true, false);
    QStringList files;
    QSet<QString> listed;
    for (const QString& extension : extensions) {
        const QString pattern = QStringLiteral("*.") + extension;
        QStringList group;
        for (const QString& path : entries) {
            // Only regular files: a FIFO or a device would hold the worker for good.
            if (!listed.contains(path) && WildcardMatch::Matches(pattern, QFileInfo(path).fileName())
                && QFileInfo(path).isFile())
                group << path;
        }
        SortStringArray(group);
        for (const QString& path : group)
            listed.insert(path);
        files += group;
    }
    return files;
}

void CThumbnailLoader::Load(const Job& job)
{
    const int generation = ++m_generation;
    m_loading = true;
    post([this, job, generation] { runLoad(job, generation); });
}

void CThumbnailLoader::Stop()
{
    ++m_generation;
    m_loading = false;
}

void CThumbnailLoader::WriteCache(const QString& folder, std::vector<CThumbnailCacheEntry> entries)
{
    auto shared = std::make_shared<std::vector<CThumbnailCacheEntry>>(std::move(entries));
    post([folder, shared] {
        if (!QFileInfo(folder).isWritable())
            return;
        std::vector<ThumbnailCache::Record> records;
        for (CThumbnailCacheEntry& entry : *shared) {
            // A picture changed while its thumbnail waited would look newer
            // than nothing once the cache is written: it is made again next time.
            if (ChangeTime(entry.record.name) == entry.sourceTime)
                records.push_back(std::move(entry.record));
        }
        ThumbnailCache::WriteRecords(folder, records);
    });
}

void CThumbnailLoader::WaitUntilIdle()
{
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_tasks.empty() && !m_busy; });
    }
    // What the worker posted before it went idle is waiting in the event queue.
    QCoreApplication::sendPostedEvents(this);
}

void CThumbnailLoader::post(Task task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void CThumbnailLoader::run()
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
            // What was asked before the end is still done: the cache written
            // on leaving must not be lost, and stopped loads return at once.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
            m_busy = true;
        }
        try {
            task();
        } catch (...) {
            // A picture or cache that fails in an unforeseen way is left out;
            // the view carries on with what it has.
        }
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
        }
        m_idle.notify_all();
    }
}

void CThumbnailLoader::deliver(int generation, std::function<void()> deliver)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            if (current(generation))
                deliver();
        },
        Qt::QueuedConnection);
}

void CThumbnailLoader::runLoad(const Job& job, int generation)
{
    if (!current(generation))
        return;
    const QStringList files = ListPictureFiles(job.folder, job.extensions);
    if (!current(generation))
        return;
    deliver(generation, [this, files] { emit filesListed(files); });

    std::vector<bool> done(size_t(files.size()), false);
    if (job.useCache)
        runCachedThumbnails(job, generation, files, done);
    for (int i = 0; i < files.size(); ++i) {
        if (done[size_t(i)])
            continue;
        if (!current(generation))
            return;
        CallBeforeDecodeHook(files[i]);
        auto item = std::make_shared<CThumbnailItem>();
        item->index = i;
        item->sourceTime = ChangeTime(files[i]);
        item->picture = std::make_unique<CDib>();
        item->picture->SetFit(true, job.box.width(), job.box.height());
        const bool loaded = item->picture->LoadFile(files[i]);
        item->picture->SetFit(false, job.box.width(), job.box.height());
        if (!current(generation))
            return;
        if (!loaded || !item->picture->IsValid())
            continue;  // a damaged file keeps its cell blank
        if (job.useCache)
            item->jpeg = item->picture->EncodeJpeg();  // its cache record, made here rather than on leaving
        deliver(generation, [this, item] { emit thumbnailReady(item); });
    }
    deliver(generation, [this] {
        m_loading = false;
        emit finished();
    });
}

void CThumbnailLoader::runCachedThumbnails(const Job& job, int generation, const QStringList& files,
                                           std::vector<bool>& done)
{
    std::vector<ThumbnailCache::Record> records;
    QDateTime written;
    bool damaged = false;
    if (!ThumbnailCache::ReadRecords(job.folder, records, written, damaged))
        return;
    QHash<QString, int> indexOf;
    for (int i = 0; i < files.size(); ++i)
        indexOf.insert(files[i], i);
    for (ThumbnailCache::Record& record : records) {
        if (!current(generation))
            return;
        const int index = indexOf.value(record.name, -1);
        if (index < 0 || done[size_t(index)])
            continue;  // a file that is gone, or a name the cache repeats
        // A picture changed in the same instant as the cache counts as changed.
        const QDateTime changed = ChangeTime(record.name);
        if (!written.isValid() || changed >= written)
            continue;
        std::unique_ptr<CDib> picture = DecodeCached(record, job.box);
        if (!picture)
            continue;
        auto item = std::make_shared<CThumbnailItem>();
        item->index = index;
        item->picture = std::move(picture);
        item->jpeg = std::move(record.jpeg);
        item->sourceTime = changed;
        item->fromCache = true;
        done[size_t(index)] = true;
        deliver(generation, [this, item] { emit thumbnailReady(item); });
    }
}
