#include "imaging/ClipboardDib.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void GetClipboardDib(CDib::Block& bits, CDib::Block& header)
{
    bits.reset();
    header.reset();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QMimeData* mime = clipboard->mimeData();
    if (!mime || !mime->hasImage())
        return;
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        return;
    auto blocks = CDib::FromQImage(image).Release();
    if (!blocks.first || !blocks.second)
        return;
    bits = std::move(blocks.first);
    header = std::move(blocks.second);
}
