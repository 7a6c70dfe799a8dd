// CDib: conversion to and from QImage, drawing through QPainter and the
// conversion to 24 bits.

#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"
#include "imaging/DibImageCache.h"
#include "imaging/PictureLimits.h"
#include "common/Geometry.h"

#include <QBrush>
#include <QPaintEngine>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace DibBlocks;

namespace {

QList<QRgb> colorTableOf(const BITMAPINFO* info, int count)
{
    QList<QRgb> table;
    table.reserve(count);
    for (int i = 0; i < count; ++i) {
        const RGBQUAD& c = info->bmiColors[i];
        table.append(qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
    return table;
}

// A picture with a fresh header of the given depth and colour table and room
// for its rows; empty when the size is out of bounds or memory is short.
CDib makeEmptyPicture(int width, int height, int bitCount, const QList<QRgb>& colors)
{
    CDib dib;
    if (!PictureLimits::Fits(width, height))
        return dib;
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = WORD(bitCount);
    info.biXPelsPerMeter = 72;
    info.biYPelsPerMeter = 72;
    info.biSizeImage = CDib::CalcImageSize(info);
    if (info.biSizeImage > CDib::kMaxImageBytes)
        return dib;
    const int colorCount = CDib::ColorsForBitCount(bitCount);
    CDib::Block header = CDib::AllocBlock(sizeof info + 4 * colorCount);
    CDib::Block bits = CDib::AllocBlock(info.biSizeImage);
    if (!header || !bits)
        return dib;
    std::memcpy(header.get(), &info, sizeof info);
    auto* table = reinterpret_cast<RGBQUAD*>(header.get() + sizeof info);
    for (int i = 0; i < colorCount; ++i) {
        const QRgb c = i < colors.size() ? colors[i] : qRgb(0, 0, 0);
        table[i] = RGBQUAD{BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0};
    }
    dib.Attach(std::move(bits), std::move(header));
    return dib;
}

// Copies the image's rows bottom-up into the picture, `used` bytes of each
// (the rest of every stored row cleared).
void copyRowsFlipped(const QImage& image, CDib& dib, qsizetype used)
{
    const int height = image.height();
    const qsizetype stride = dib.GetStride();
    BYTE* bits = dib.GetBits();
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits + qsizetype(height - 1 - y) * stride;
        std::memcpy(row, image.constScanLine(y), used);
        ZeroRowPadding(row, used, stride);
    }
}

// 0xAARRGGBB pixels to blue, green, red bytes. Each pixel is stored as one
// 32-bit word whose fourth byte the next pixel overwrites; the last pixel of
// the row is written byte by byte so that nothing lands past the row.
void packRgb32Row(const quint32* in, BYTE* out, int width)
{
    if (width <= 0)
        return;
    for (int x = 0; x + 1 < width; ++x, out += 3)
        std::memcpy(out, in + x, 4);
    const quint32 last = in[width - 1];
    out[0] = BYTE(last);
    out[1] = BYTE(last >> 8);
    out[2] = BYTE(last >> 16);
}

CDib fromImage24(const QImage& source)
{
    QImage image = source;
    switch (image.format()) {
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_RGB888:
        break;
    default:
        image = image.convertToFormat(QImage::Format_BGR888);
        break;
    }
    CDib dib = makeEmptyPicture(image.width(), image.height(), 24, {});
    if (!dib.IsValid())
        return dib;
    const int width = image.width();
    const int height = image.height();
    const qsizetype used = qsizetype(width) * 3;
    if (image.format() == QImage::Format_BGR888) {
        copyRowsFlipped(image, dib, used);
        return dib;
    }
    const qsizetype stride = dib.GetStride();
    const bool swapped = image.format() == QImage::Format_RGB888;
    for (int y = 0; y < height; ++y) {
        BYTE* row = dib.GetBits() + qsizetype(height - 1 - y) * stride;
        if (swapped) {
            const uchar* in = image.constScanLine(y);
            for (int x = 0; x < width; ++x, in += 3, row += 3) {
                row[0] = in[2];
                row[1] = in[1];
                row[2] = in[0];
            }
        } else {
            packRgb32Row(reinterpret_cast<const quint32*>(image.constScanLine(y)), row, width);
            row += used;
        }
        ZeroRowPadding(row - used, used, stride);
    }
    return dib;
}

CDib fromMonoImage(const QImage& source)
{
    const QImage image = source.format() == QImage::Format_Mono ? source : source.convertToFormat(QImage::Format_Mono);
    QList<QRgb> colors = image.colorTable();
    if (colors.size() < 2)
        colors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    CDib dib = makeEmptyPicture(image.width(), image.height(), 1, colors);
    if (!dib.IsValid())
        return dib;
    const int width = image.width();
    const qsizetype used = (width + 7) / 8;
    copyRowsFlipped(image, dib, used);
    if (width % 8 != 0) {
        // The bits past the last pixel are cleared too, for the same reason as the padding.
        const BYTE keep = BYTE(0xFF << (8 - width % 8));
        for (int y = 0; y < image.height(); ++y)
            dib.GetBits()[qsizetype(y) * dib.GetStride() + used - 1] &= keep;
    }
    return dib;
}

CDib fromIndexedImage(const QImage& image)
{
    CDib dib = makeEmptyPicture(image.width(), image.height(), 8, image.colorTable());
    if (dib.IsValid())
        copyRowsFlipped(image, dib, image.width());
    return dib;
}

void freeImageBlock(void* block)
{
    CDib::BlockFree()(static_cast<BYTE*>(block));
}

// A top-down image of a bottom-up 24-bit picture, in a buffer of our own so
// that a big one comes from huge pages like the picture itself.
QImage flipped24(const BYTE* bits, int width, int height, qsizetype stride)
{
    CDib::Block block = CDib::AllocBlock(quint64(stride) * quint64(height));
    if (!block)
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(block.get() + qsizetype(y) * stride, bits + qsizetype(height - 1 - y) * stride, stride);
    BYTE* data = block.release();
    return QImage(data, width, height, stride, QImage::Format_BGR888, freeImageBlock, data);
}

} // namespace

CDib CDib::FromQImage(const QImage& image)
{
    if (image.isNull())
        return {};
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return fromMonoImage(image);
    case QImage::Format_Indexed8:
        return fromIndexedImage(image);
    default:
        return fromImage24(image);
    }
}

QImage CDib::wrapStoredRows() const
{
    if (!IsValid() || m_header->bmiHeader.biCompression != BI_RGB)
        return {};
    const int width = GetWidth();
    const int height = std::abs(GetHeight());
    if (width <= 0 || height <= 0)
        return {};
    QImage::Format format = QImage::Format_Invalid;
    switch (GetBitCount()) {
    case 1: format = QImage::Format_Mono; break;
    case 8: format = QImage::Format_Indexed8; break;
    case 16: format = QImage::Format_RGB555; break;
    case 24: format = QImage::Format_BGR888; break;
    default: return {};  // 4 bits and 32 bits (whose fourth byte is not alpha) are converted instead
    }
    QImage image(m_bits, width, height, GetStride(), format);
    if (GetColorCount() > 0)
        image.setColorTable(colorTableOf(m_header, GetColorCount()));
    return image;
}

QImage CDib::ToQImage() const
{
    if (!IsValid())
        return {};
    const bool bottomUp = GetHeight() > 0;
    if (bottomUp && GetBitCount() == 24 && m_header->bmiHeader.biCompression == BI_RGB)
        return flipped24(m_bits, GetWidth(), GetHeight(), GetStride());
    const QImage wrapped = wrapStoredRows();
    if (!wrapped.isNull())
        return bottomUp ? wrapped.mirrored(false, true) : wrapped.copy();
    if (m_header->bmiHeader.biCompression != BI_RGB)
        return {};
    const int width = GetWidth();
    const int height = std::abs(GetHeight());
    const int bitCount = GetBitCount();
    if (bitCount != 4 && bitCount != 32)
        return {};
    QImage image(width, height, bitCount == 4 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (bitCount == 4)
        image.setColorTable(colorTableOf(m_header, 16));
    const qsizetype stride = GetStride();
    for (int y = 0; y < height; ++y) {
        const BYTE* row = m_bits + qsizetype(bottomUp ? height - 1 - y : y) * stride;
        if (bitCount == 4) {
            uchar* out = image.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[x] = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
        } else {
            auto* out = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                out[x] = 0xFF000000u | quint32(row[4 * x]) | quint32(row[4 * x + 1]) << 8
                         | quint32(row[4 * x + 2]) << 16;
        }
    }
    return image;
}

// ---------------------------------------------------------------- drawing

namespace {

QRectF normalizedRectF(const Rect& r)
{
    return QRectF(std::min(r.left, r.right), std::min(r.top, r.bottom), std::abs(r.Width()), std::abs(r.Height()));
}

} // namespace

QImage CDib::PartAsImage(const QRect& part) const
{
    if (!IsValid())
        return {};
    const int height = std::abs(GetHeight());
    const QRect area = part & QRect(0, 0, GetWidth(), height);
    if (area.isEmpty())
        return {};
    if (GetBitCount() != 24 || m_header->bmiHeader.biCompression != BI_RGB) {
        const QImage whole = ToQImage();
        return whole.isNull() ? QImage() : whole.copy(area).convertToFormat(QImage::Format_RGB32);
    }
    // One pass from the stored rows to top-down pixels of the part.
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const bool bottomUp = GetHeight() > 0;
    const qsizetype stride = GetStride();
    for (int y = 0; y < area.height(); ++y) {
        const int row = bottomUp ? height - 1 - (area.top() + y) : area.top() + y;
        const BYTE* in = m_bits + qsizetype(row) * stride + qsizetype(area.left()) * 3;
        auto* out = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x, in += 3)
            out[x] = 0xFF000000u | quint32(in[2]) << 16 | quint32(in[1]) << 8 | quint32(in[0]);
    }
    return image;
}

void CDib::drawScaled(QPainter* painter, const Rect& source, const Rect& destination, bool smooth,
                      QPainter::CompositionMode mode) const
{
    if (!painter || !IsValid())
        return;
    const QRectF target = normalizedRectF(destination);
    QRectF from = normalizedRectF(source);
    bool flipX = (destination.Width() < 0) != (source.Width() < 0);
    bool flipY = (destination.Height() < 0) != (source.Height() < 0);
    QImage image;
    if (painter->paintEngine() && painter->paintEngine()->type() != QPaintEngine::Raster) {
        // Recording engines (print preview, PDF) keep the image past this
        // call: they get the shown part in pixels of its own, top-down and
        // in the format they store, made in one pass; within a print job the
        // same part comes back as the same image, which a PDF stores once.
        const QRect part = from.toAlignedRect() & QRect(0, 0, GetWidth(), std::abs(GetHeight()));
        CDibImageCache* cache = CDibImageCache::Current();
        image = cache ? cache->PartOf(*this, part) : PartAsImage(part);
        from.translate(-part.left(), -part.top());
    } else {
        image = wrapStoredRows();
        bool upsideDown = GetHeight() > 0;
        if (image.isNull()) {
            image = ToQImage();
            upsideDown = false;
        }
        if (upsideDown) {
            // The rows are held bottom-up: the requested rows, counted from
            // the top, are the same rows counted from the end of the stored ones.
            from = QRectF(from.left(), image.height() - from.bottom(), from.width(), from.height());
            flipY = !flipY;
        }
    }
    if (image.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter->setCompositionMode(mode);
    if (flipX || flipY) {
        painter->translate(flipX ? target.left() + target.right() : 0.0, flipY ? target.top() + target.bottom() : 0.0);
        painter->scale(flipX ? -1.0 : 1.0, flipY ? -1.0 : 1.0);
    }
    painter->drawImage(target, image, from);
    painter->restore();
}

void CDib::Draw(QPainter* painter, const Rect& source, const Rect& destination) const
{
    drawScaled(painter, source, destination, true, QPainter::CompositionMode_SourceOver);
}

bool CDib::DrawDib(QPainter* painter, const Rect& destination, const Rect& source) const
{
    if (!painter || !IsValid())
        return false;
    drawScaled(painter, source, destination, true, QPainter::CompositionMode_SourceOver);
    return true;
}

void CDib::DrawFast(QPainter* painter, const Rect& destination, const Rect& source) const
{
    drawScaled(painter, source, destination, false, QPainter::CompositionMode_SourceOver);
}

void CDib::DrawRop(QPainter* painter, const Rect& destination, const Rect& source,
                   QPainter::CompositionMode mode) const
{
    drawScaled(painter, source, destination, true, mode);
}

bool CDib::CreatePatternBrush(QPainter* painter, const Rect& rect, double scale, QBrush* brush) const
{
    if (!brush)
        return false;
    if (brush->style() != Qt::NoBrush)
        return true;
    // The tile is made at device resolution; the brush transform takes it
    // back to logical units, where the painter's transform applies again.
    const double deviceScale = painter ? std::abs(painter->deviceTransform().m11()) : 1.0;
    const double factor = deviceScale * scale;
    const Size tileSize = ScaleSize(std::abs(rect.Width()), std::abs(rect.Height()), factor);
    const int width = tileSize.cx;
    const int height = tileSize.cy;
    if (!IsValid() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    const QImage tile = ToQImage().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (tile.isNull())
        return false;
    QBrush pattern(tile);
    pattern.setTransform(QTransform::fromTranslate(rect.left, rect.top).scale(1.0 / deviceScale, 1.0 / deviceScale));
    *brush = pattern;
    return true;
}

void CDib::ConvertTo24Bit()
{
    if (!IsValid())
        return;
    // Every picture, 24-bit ones included, gets a fresh header and rows with
    // cleared padding, as a rendering into a new picture would give.
    CDib result = fromImage24(ToQImage());
    if (result.IsValid())
        adopt(std::move(result.m_bitsBlock), std::move(result.m_headerBlock));
}
