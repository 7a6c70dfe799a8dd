// CDib: quarter turns, mirroring, re-sampling, cropping, canvas expansion and
// rotation by any angle. Every picture made here has its row padding cleared,
// so that the same picture is the same bytes every time it is saved.

#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"

#include "common/Geometry.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace DibBlocks;

namespace {

// Re-sampling in the manner of a halftone stretch: a reduction averages the
// pixels each new pixel covers, an enlargement repeats pixels (so a picture
// reduced and enlarged again shows blocks). The two directions are done one
// after the other, so that a picture may grow one way and shrink the other.
QImage resampled(const QImage& source, int width, int height)
{
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int reducedWidth = std::min(width, image.width());
    const int reducedHeight = std::min(height, image.height());
    if (reducedWidth != image.width() || reducedHeight != image.height())
        image = image.scaled(reducedWidth, reducedHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (reducedWidth != width || reducedHeight != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

CDib resampledPicture(const CDib& picture, int width, int height)
{
    width = std::abs(width);
    height = std::abs(height);
    if (!picture.IsValid() || !CDib::FitsLimits(width, height))
        return {};
    return CDib::FromQImage(resampled(picture.ToQImage(), width, height));
}

// Copies the whole of a 24-bit source onto a 24-bit target with the source's
// top-left corner at (x, y) of the target (both counted from the top);
// whatever falls outside the target is left out.
void blit24(const CDib& source, CDib& target, int x, int y)
{
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const int left = std::max(0, x);
    const int right = std::min(target.GetWidth(), x + sourceWidth);
    const int top = std::max(0, y);
    const int bottom = std::min(target.GetHeight(), y + sourceHeight);
    if (left >= right || top >= bottom)
        return;
    const size_t bytes = size_t(right - left) * 3;
    for (int row = top; row < bottom; ++row)
        std::memcpy(target.GetPixelAddress(left, row), source.GetPixelAddress(left - x, row - y), bytes);
}

// The header (with colour table) of the picture for another size.
CDib::Block resizedHeader(const CDib& picture, int width, int height)
{
    const DWORD headerSize = picture.GetHeaderSize();
    CDib::Block header = CDib::AllocBlock(headerSize);
    if (!header)
        return {};
    std::memcpy(header.get(), picture.GetBitmapInfo(), headerSize);
    auto& info = reinterpret_cast<BITMAPINFO*>(header.get())->bmiHeader;
    info.biWidth = width;
    info.biHeight = height;
    info.biSizeImage = CDib::CalcImageSize(info);
    return header;
}

} // namespace

CDib CDib::Rotate(int degrees) const
{
    if (!IsValid() || GetBitCount() < 8 || GetHeight() <= 0)
        return {};
    const int w = GetWidth();
    const int h = GetHeight();
    const bool halfTurn = degrees == 180;
    const int newWidth = halfTurn ? w : h;
    const int newHeight = halfTurn ? h : w;
    Block header = resizedHeader(*this, newWidth, newHeight);
    if (!header)
        return {};
    const auto& info = reinterpret_cast<const BITMAPINFO*>(header.get())->bmiHeader;
    Block bits = AllocZeroedRows(info.biSizeImage);
    if (!bits)
        return {};
    const int pixelBytes = GetBitCount() / 8;
    const qsizetype oldStride = GetStride();
    const qsizetype newStride = qsizetype(CalcStride(info.biBitCount, newWidth));
    // (x, y) and (nx, ny) count from 0 over the stored rows.
    for (int y = 0; y < h; ++y) {
        const BYTE* from = m_bits + y * oldStride;
        for (int x = 0; x < w; ++x, from += pixelBytes) {
            int nx, ny;
            if (halfTurn) {
                nx = w - 1 - x;
                ny = h - 1 - y;
            } else if (degrees == 90) {
                nx = y;
                ny = w - 1 - x;
            } else {
                nx = h - 1 - y;
                ny = x;
            }
            std::memcpy(bits.get() + ny * newStride + qsizetype(nx) * pixelBytes, from, pixelBytes);
        }
    }
    CDib result;
    result.adopt(std::move(bits), std::move(header));
    result.copyAttributesFrom(*this);
    result.m_fileName.clear();
    return result;
}

void CDib::Flip(bool horizontal, bool vertical)
{
    const CDib source = Readable24(*this);
    if (!source.IsValid())
        return;
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    Block header = MakeHeader24(w, h);
    if (!header)
        return;
    Block bits = AllocZeroedRows(reinterpret_cast<BITMAPINFO*>(header.get())->bmiHeader.biSizeImage);
    if (!bits)
        return;
    const qsizetype stride = source.GetStride();
    for (int y = 0; y < h; ++y) {
        const BYTE* from = source.GetBits() + qsizetype(vertical ? h - 1 - y : y) * stride;
        BYTE* to = bits.get() + qsizetype(y) * stride;
        if (!horizontal) {
            std::memcpy(to, from, size_t(w) * 3);
            continue;
        }
        for (int x = 0; x < w; ++x)
            std::memcpy(to + 3 * x, from + 3 * (w - 1 - x), 3);
    }
    adopt(std::move(bits), std::move(header));
    m_fileName.clear();
}

void CDib::Resize(int width, int height)
{
    if (qint64(width) * height == 0)
        return;
    CDib result = resampledPicture(*this, width, height);
    if (result.IsValid())
        adopt(std::move(result.m_bitsBlock), std::move(result.m_headerBlock));
}

void CDib::StretchTo(int width, int height, CDib* target) const
{
    if (!target || qint64(width) * height == 0)
        return;
    CDib result = resampledPicture(*this, width, height);
    if (!result.IsValid())
        return;
    target->adopt(std::move(result.m_bitsBlock), std::move(result.m_headerBlock));
}

void CDib::DrawInto(CDib* target, const Rect& rect) const
{
    if (!IsValid() || !target || rect.IsEmpty())
        return;
    const CDib source = Readable24(*this);
    CDib crop;
    crop.CreateBlank(rect.Width(), rect.Height(), 0xFFFFFF);
    if (!source.IsValid() || !crop.IsValid())
        return;
    blit24(source, crop, -rect.left, -rect.top);
    target->adopt(std::move(crop.m_bitsBlock), std::move(crop.m_headerBlock));
}

bool CDib::Expand(int width, int height, COLORREF color, int x, int y, bool /*releaseOld*/)
{
    if (!IsValid())
        return false;
    if (width <= 0 || height <= 0)
        return false;
    const CDib source = Readable24(*this);
    CDib canvas;
    canvas.CreateBlank(width, height, color);
    if (!source.IsValid() || !canvas.IsValid()) {
        UserPrompt::MessageBox(
            QStringLiteral("メモリの確保ができませんでした。キャンバス拡大を中止します。「::Expand」"), MB_ICONHAND);
        return false;
    }
    blit24(source, canvas, x, y);
    adopt(std::move(canvas.m_bitsBlock), std::move(canvas.m_headerBlock));
    return true;
}

void CDib::Transform(double angle)
{
    if (angle == 0.0 || !IsValid())
        return;
    const CDib source = Readable24(*this);
    if (!source.IsValid())
        return;
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    const Rect extent = GetRotatedExtent(Rect{0, 0, w, h}, angle);
    CDib result;
    result.SetFillValue(GetFillValue());
    result.CreateFilled(extent.Width(), extent.Height());
    if (!result.IsValid())
        return;
    const int newWidth = result.GetWidth();
    const int newHeight = result.GetHeight();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The back-turn of every result pixel's centre about the centre of the
    // result onto the source, split into a term per result column and one
    // per result row (y over the stored rows, from the bottom). Taking the
    // pixels' centres, not their corners, keeps a quarter turn exact: with
    // corners the turned picture lands half a pixel off each way and loses a
    // row to the fill value.
    std::vector<double> cosX(newWidth), sinX(newWidth), sinY(newHeight), cosY(newHeight);
    for (int x = 0; x < newWidth; ++x) {
        const double dx = x + 0.5 - newWidth / 2.0;
        cosX[x] = c * dx;
        sinX[x] = s * dx;
    }
    for (int y = 0; y < newHeight; ++y) {
        const double dy = y + 0.5 - newHeight / 2.0;
        sinY[y] = s * dy;
        cosY[y] = c * dy;
    }
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const qsizetype sourceStride = source.GetStride();
    const qsizetype resultStride = result.GetStride();
    for (int y = 0; y < newHeight; ++y) {
        BYTE* to = result.GetBits() + qsizetype(y) * resultStride;
        for (int x = 0; x < newWidth; ++x, to += 3) {
            const double fx = cx + cosX[x] + sinY[y];
            const double fy = cy - sinX[x] + cosY[y];
            if (!(fx >= 0.0 && fx < w && fy >= 0.0 && fy < h))
                continue;
            const int sx = int(fx);
            const int sy = int(fy);
            std::memcpy(to, source.GetBits() + sy * sourceStride + qsizetype(sx) * 3, 3);
        }
    }
    adopt(std::move(result.m_bitsBlock), std::move(result.m_headerBlock));
    m_fileName.clear();
}
