#include "imaging/PicturePreviewWorker.h"

#include "common/Geometry.h"
#include "imaging/Dib.h"

#include <QPainter>

#include <thread>

CPreviewMailbox::CPreviewMailbox(QObject* receiver, PreviewDelivery deliver)
    : m_receiver(receiver), m_deliver(std::move(deliver))
{
}

void CPreviewMailbox::Detach()
{
    std::lock_guard lock(m_mutex);
    m_receiver = nullptr;
}

bool CPreviewMailbox::Post(const std::shared_ptr<CPreviewRequest>& request)
{
    // Holding the lock while posting keeps the receiver alive for the post:
    // Detach waits for it, and a receiver that is destroyed afterwards drops
    // the queued call together with its other posted events.
    std::lock_guard lock(m_mutex);
    if (!m_receiver || request->IsCancelled())
        return false;
    PreviewDelivery deliver = m_deliver;
    return QMetaObject::invokeMethod(
        m_receiver, [deliver, request] { deliver(request); }, Qt::QueuedConnection);
}

namespace PicturePreview {

QString Describe(const QString& path, int height, int width, int bitCount, unsigned imageBytes)
{
    return QStringLiteral("名前　%1\n\n高さ %2 Pixel\n幅   %3 Pixel\n色数 %4 bit\nサイズ %5 byte")
        .arg(path)
        .arg(height)
        .arg(width)
        .arg(bitCount)
        .arg(imageBytes);
}

bool Render(CPreviewRequest& request)
{
    if (request.IsCancelled())
        return false;
    CDib picture;
    if (!picture.LoadFile(request.path) || !picture.IsValid())
        return false;
    if (request.afterDecode)
        request.afterDecode(request);
    if (request.IsCancelled())
        return false;
    const QSize size = request.targetSize.isValid() ? request.targetSize : QSize(1, 1);
    QImage preview(size, QImage::Format_RGB32);
    preview.fill(request.background);
    Rect fitted = FitRectInside(Rect{0, 0, size.width(), size.height()}, picture.GetRect());
    InflateRect(fitted, -5, -5);
    if (!fitted.IsEmpty()) {
        QPainter painter(&preview);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        picture.Draw(&painter, picture.GetRect(), fitted);
    }
    request.preview = preview;
    request.description = Describe(request.path, picture.GetHeight(), picture.GetWidth(), picture.GetBitCount(),
                                   picture.GetImageSize());
    return true;
}

void Start(std::shared_ptr<CPreviewRequest> request, std::shared_ptr<CPreviewMailbox> mailbox)
{
    std::thread([request = std::move(request), mailbox = std::move(mailbox)] {
        try {
            if (Render(*request))
                mailbox->Post(request);
        } catch (...) {
            // A preview that fails shows nothing; the dialog carries on.
        }
    }).detach();
}

} // namespace PicturePreview
