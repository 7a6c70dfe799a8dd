#include "imaging/DibImageCache.h"

#include "imaging/Dib.h"

namespace {

CDibImageCache* g_current = nullptr;

// A job with many different pictures keeps only the newest ones.
constexpr qint64 kMaxBytes = qint64(256) << 20;

} // namespace

CDibImageCache::CDibImageCache() : m_previous(g_current)
{
    g_current = this;
}

CDibImageCache::~CDibImageCache()
{
    g_current = m_previous;
}

CDibImageCache* CDibImageCache::Current()
{
    return g_current;
}

QImage CDibImageCache::PartOf(const CDib& picture, const QRect& part)
{
    for (const Entry& e : m_entries)
        if (e.bits == picture.GetBits() && e.part == part)
            return e.image;
    QImage image = picture.PartAsImage(part);
    if (image.isNull())
        return image;
    m_bytes += image.sizeInBytes();
    while (m_bytes > kMaxBytes && !m_entries.empty()) {
        m_bytes -= m_entries.front().image.sizeInBytes();
        m_entries.erase(m_entries.begin());
    }
    m_entries.push_back({picture.GetBits(), part, image});
    return image;
}
