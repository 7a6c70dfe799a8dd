#pragma once
// The background decoding behind the picture-open dialog's preview. Each
// request is served by a thread of its own, which owns the request jointly
// with the dialog: the dialog writes the path and target size before the
// start and afterwards only cancels; the worker writes the results and then,
// unless cancelled, posts them to the receiver. The worker never touches a
// widget: it draws into an image of its own.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

struct CPreviewRequest {
    QString path;
    QSize targetSize;              // the preview area's client size
    QColor background{240, 240, 240}; // the dialog's button face
    std::atomic<bool> cancelled{false};

    // Filled by the worker before it delivers.
    QImage preview;
    QString description;

    // Called on the worker thread once the picture is decoded (tests use it
    // to cancel at exactly that point).
    std::function<void(CPreviewRequest&)> afterDecode;

    void Cancel() { cancelled.store(true); }
    bool IsCancelled() const { return cancelled.load(); }
};

using PreviewDelivery = std::function<void(std::shared_ptr<CPreviewRequest>)>;

// Where a worker hands its finished request. Detach() is called by the
// receiving side before it goes away; after it returns nothing is delivered.
class CPreviewMailbox {
public:
    CPreviewMailbox(QObject* receiver, PreviewDelivery deliver);
    void Detach();
    // Posts the request to the receiver's thread unless it was cancelled or
    // the receiver is gone; true when posted.
    bool Post(const std::shared_ptr<CPreviewRequest>& request);

private:
    std::mutex m_mutex;
    QObject* m_receiver = nullptr;
    PreviewDelivery m_deliver;
};

namespace PicturePreview {

// The description shown beside the preview.
QString Describe(const QString& path, int height, int width, int bitCount, unsigned imageBytes);
// Decodes and draws the request on the calling thread; false when the
// picture cannot be decoded or the request was cancelled (nothing is kept).
bool Render(CPreviewRequest& request);
// Starts a worker thread for the request; it ends on its own.
void Start(std::shared_ptr<CPreviewRequest> request, std::shared_ptr<CPreviewMailbox> mailbox);

} // namespace PicturePreview
