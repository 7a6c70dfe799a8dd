#pragma once
// While a print job runs, the same part of the same picture is handed to the
// device as the same image, which a PDF stores once however often it is
// drawn (a background shown by every linked sticker of every page). The
// cache lives for one job, during which no picture changes; the print loop
// makes one, and the picture drawing finds it.

#include <QImage>

#include <vector>

class CDib;

class CDibImageCache {
public:
    // Becomes the current cache until it is destroyed.
    CDibImageCache();
    ~CDibImageCache();
    CDibImageCache(const CDibImageCache&) = delete;
    CDibImageCache& operator=(const CDibImageCache&) = delete;

    static CDibImageCache* Current();

    // The part of the picture (top-down, clipped to it) as an image, made on
    // first use.
    QImage PartOf(const CDib& picture, const QRect& part);

private:
    struct Entry {
        const void* bits;
        QRect part;
        QImage image;
    };
    std::vector<Entry> m_entries;
    qint64 m_bytes = 0;
    CDibImageCache* m_previous;
};
