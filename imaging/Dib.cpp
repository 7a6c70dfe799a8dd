// CDib: blocks, sizes, creation, pixel access and blending.
// Drawing and conversion live in DibDraw.cpp, storage and the clipboard in DibStorage.cpp.

#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

using namespace DibBlocks;

struct CDib::Offscreen {
    QImage image;
    std::unique_ptr<QPainter> painter;
    bool section = false;
};

void CDib::BlockFree::operator()(BYTE* block) const
{
    std::free(block);
}

CDib::Block CDib::AllocBlock(quint64 size)
{
    if (size == 0 || size > kMaxImageBytes + 4096)
        return {};
    constexpr size_t hugePage = size_t(2) << 20;
    if (size < 2 * hugePage)
        return Block(static_cast<BYTE*>(std::malloc(size_t(size))));
    // Big pictures are touched page by page right after allocation; huge
    // pages cut the page faults that otherwise cost as much as the copy.
    void* block = nullptr;
    if (posix_memalign(&block, hugePage, size_t(size)) != 0)
        return {};
    madvise(block, size_t(size), MADV_HUGEPAGE);
    return Block(static_cast<BYTE*>(block));
}

CDib::CDib() = default;

CDib::CDib(BYTE* bits, BITMAPINFO* header)
    : m_bits(bits)
    , m_header(header)
{
}

CDib::~CDib()
{
    closeOffscreen();
}

CDib::CDib(const CDib& other)
{
    copyBlocksFrom(other);
    copyAttributesFrom(other);
}

CDib& CDib::operator=(const CDib& other)
{
    if (this != &other) {
        copyBlocksFrom(other);
        copyAttributesFrom(other);
    }
    return *this;
}

CDib::CDib(CDib&& other) noexcept
    : m_bits(std::exchange(other.m_bits, nullptr))
    , m_header(std::exchange(other.m_header, nullptr))
    , m_bitsBlock(std::move(other.m_bitsBlock))
    , m_headerBlock(std::move(other.m_headerBlock))
    , m_offscreen(std::move(other.m_offscreen))
    , m_fit(other.m_fit)
    , m_fitWidth(other.m_fitWidth)
    , m_fitHeight(other.m_fitHeight)
    , m_fileName(std::move(other.m_fileName))
    , m_fillValue(other.m_fillValue)
{
}

CDib& CDib::operator=(CDib&& other) noexcept
{
    if (this != &other) {
        closeOffscreen();
        m_bits = std::exchange(other.m_bits, nullptr);
        m_header = std::exchange(other.m_header, nullptr);
        m_bitsBlock = std::move(other.m_bitsBlock);
        m_headerBlock = std::move(other.m_headerBlock);
        m_offscreen = std::move(other.m_offscreen);
        m_fit = other.m_fit;
        m_fitWidth = other.m_fitWidth;
        m_fitHeight = other.m_fitHeight;
        m_fileName = std::move(other.m_fileName);
        m_fillValue = other.m_fillValue;
    }
    return *this;
}

// ---------------------------------------------------------------- sizes

int CDib::ColorsForBitCount(int bitCount)
{
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

quint64 CDib::CalcStride(int bitCount, int width)
{
    if (bitCount <= 0 || width <= 0)
        return 0;
    const quint64 rowBits = quint64(bitCount) * quint64(width);
    return (rowBits + 31) / 32 * 4;
}

DWORD CDib::CalcImageSize(const BITMAPINFOHEADER& header)
{
    const quint64 size = CalcStride(header.biBitCount, header.biWidth) * quint64(std::abs(qint64(header.biHeight)));
    return size > 0xFFFFFFFFu ? 0 : DWORD(size);
}

DWORD CDib::CalcHeaderSize(const BITMAPINFOHEADER& header)
{
    if (header.biSize == sizeof(BITMAPCOREHEADER)) {
        // The core header keeps its bit count at offset 10 and uses three-byte colours.
        BITMAPCOREHEADER core;
        std::memcpy(static_cast<void*>(&core), &header, sizeof core);
        return DWORD(sizeof core + 3 * ColorsForBitCount(core.bcBitCount));
    }
    return header.biSize + 4 * DWORD(ColorsForBitCount(header.biBitCount));
}

Rect CDib::GetRect() const
{
    if (!IsValid())
        return {};
    return Rect{0, 0, GetWidth(), GetHeight()};
}

Size CDib::GetSize() const
{
    const Rect r = GetRect();
    return Size{r.Width(), r.Height()};
}

int CDib::GetColorCount() const
{
    return m_header ? ColorsForBitCount(m_header->bmiHeader.biBitCount) : 0;
}

DWORD CDib::GetHeaderSize() const
{
    return m_header ? DWORD(sizeof(BITMAPINFOHEADER) + 4 * GetColorCount()) : 0;
}

DWORD CDib::GetImageSize() const
{
    return m_header ? CalcImageSize(m_header->bmiHeader) : 0;
}

int CDib::GetStride() const
{
    return m_header ? int(CalcStride(m_header->bmiHeader.biBitCount, m_header->bmiHeader.biWidth)) : 0;
}

double CDib::GetBytesPerPixel() const
{
    return m_header ? m_header->bmiHeader.biBitCount / 8.0 : 0.0;
}

void CDib::SetFit(bool fit, int width, int height)
{
    m_fit = fit;
    m_fitWidth = width;
    m_fitHeight = height;
}

// ---------------------------------------------------------------- blocks

void CDib::Free()
{
    m_bits = nullptr;
    m_header = nullptr;
    m_bitsBlock.reset();
    m_headerBlock.reset();
}

void CDib::adopt(Block bits, Block header)
{
    m_bitsBlock = std::move(bits);
    m_headerBlock = std::move(header);
    m_bits = m_bitsBlock.get();
    m_header = reinterpret_cast<BITMAPINFO*>(m_headerBlock.get());
}

void CDib::Attach(Block bits, Block header)
{
    if (!bits || !header)
        return;
    auto* info = reinterpret_cast<BITMAPINFO*>(header.get());
    info->bmiHeader.biSizeImage = CalcImageSize(info->bmiHeader);
    adopt(std::move(bits), std::move(header));
}

void CDib::AttachCopy(const BYTE* bits, const BITMAPINFO* header)
{
    if (!bits || !header)
        return;
    CDib view(const_cast<BYTE*>(bits), const_cast<BITMAPINFO*>(header));
    copyBlocksFrom(view);
}

std::pair<CDib::Block, CDib::Block> CDib::Release()
{
    if (IsValid() && !IsOwning()) {
        CDib copy(*this);
        adopt(std::move(copy.m_bitsBlock), std::move(copy.m_headerBlock));
    }
    std::pair<Block, Block> blocks{std::move(m_bitsBlock), std::move(m_headerBlock)};
    Free();
    return blocks;
}

void CDib::copyBlocksFrom(const CDib& source)
{
    if (!source.IsValid()) {
        Free();
        return;
    }
    const DWORD headerSize = source.GetHeaderSize();
    const DWORD imageSize = source.GetImageSize();
    Block header = AllocBlock(headerSize);
    Block bits = AllocBlock(imageSize);
    if (!header || !bits) {
        Free();
        return;
    }
    std::memcpy(header.get(), source.m_header, headerSize);
    std::memcpy(bits.get(), source.m_bits, imageSize);
    reinterpret_cast<BITMAPINFO*>(header.get())->bmiHeader.biSizeImage = imageSize;
    adopt(std::move(bits), std::move(header));
}

void CDib::copyAttributesFrom(const CDib& source)
{
    m_fileName = source.m_fileName;
    m_fit = source.m_fit;
    m_fitWidth = source.m_fitWidth;
    m_fitHeight = source.m_fitHeight;
    m_fillValue = source.m_fillValue;
}

void CDib::Copy(const CDib* source)
{
    if (!source || !source->m_header) {
        Free();
        return;
    }
    if (source == this)
        return;
    copyBlocksFrom(*source);
    m_fileName = source->m_fileName;
}

void CDib::CopyFrom(CDib source)
{
    if (!source.IsValid())
        return;
    if (!source.IsOwning())
        source = CDib(source);
    adopt(std::move(source.m_bitsBlock), std::move(source.m_headerBlock));
}

// ---------------------------------------------------------------- creation

CDib::Block CDib::MakeHeader24(int width, int height)
{
    width = std::abs(width);
    height = std::abs(height);
    if (!FitsLimits(width, height))
        return {};
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = 24;
    info.biXPelsPerMeter = 72;
    info.biYPelsPerMeter = 72;
    info.biSizeImage = CalcImageSize(info);
    if (info.biSizeImage == 0 || info.biSizeImage > kMaxImageBytes)
        return {};
    Block block = AllocBlock(sizeof info);
    if (block)
        std::memcpy(block.get(), &info, sizeof info);
    return block;
}

void CDib::CreateBlank(int width, int height, COLORREF color)
{
    if (width == 0 || height == 0)
        return;
    const BYTE pixel[3] = {BYTE(color >> 16), BYTE(color >> 8), BYTE(color)};
    Block header = MakeHeader24(width, height);
    if (!header)
        return;
    const auto& info = reinterpret_cast<BITMAPINFO*>(header.get())->bmiHeader;
    Block bits = AllocBlock(info.biSizeImage);
    if (!bits)
        return;
    const int stride = int(CalcStride(24, info.biWidth));
    BYTE* row = bits.get();
    for (int x = 0; x < info.biWidth; ++x)
        std::memcpy(row + 3 * x, pixel, 3);
    ZeroRowPadding(row, 3 * info.biWidth, stride);
    for (int y = 1; y < info.biHeight; ++y)
        std::memcpy(row + qsizetype(y) * stride, row, stride);
    adopt(std::move(bits), std::move(header));
}

void CDib::CreateMonochrome(int width, int height)
{
    width = std::abs(width);
    height = std::abs(height);
    if (!FitsLimits(width, height))
        return;
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = 1;
    info.biXPelsPerMeter = 2835;
    info.biYPelsPerMeter = 2835;
    info.biClrUsed = 2;
    info.biClrImportant = 2;
    info.biSizeImage = CalcImageSize(info);
    const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 255}};
    Block header = AllocBlock(sizeof info + sizeof table);
    Block bits = AllocBlock(info.biSizeImage);
    if (!header || !bits)
        return;
    std::memcpy(header.get(), &info, sizeof info);
    std::memcpy(header.get() + sizeof info, table, sizeof table);
    const int stride = int(CalcStride(1, width));
    const int used = (width + 7) / 8;
    for (int y = 0; y < height; ++y) {
        BYTE* row = bits.get() + qsizetype(y) * stride;
        std::memset(row, 0xFF, used);
        ZeroRowPadding(row, used, stride);
    }
    adopt(std::move(bits), std::move(header));
}

void CDib::CreateFilled(int width, int height)
{
    Free();
    Block header = MakeHeader24(width, height);
    if (!header)
        return;
    const auto& info = reinterpret_cast<BITMAPINFO*>(header.get())->bmiHeader;
    Block bits = AllocBlock(info.biSizeImage);
    if (!bits)
        return;
    const int stride = int(CalcStride(24, info.biWidth));
    for (int y = 0; y < info.biHeight; ++y) {
        BYTE* row = bits.get() + qsizetype(y) * stride;
        std::memset(row, BYTE(m_fillValue), 3 * info.biWidth);
        ZeroRowPadding(row, 3 * info.biWidth, stride);
    }
    adopt(std::move(bits), std::move(header));
}

// ---------------------------------------------------------------- pixels

namespace {

// Offset and byte count of pixel (x, y) counted from 1 over the stored rows;
// false outside the picture or for depths below one byte.
bool locatePixel(const CDib& dib, int x, int y, qsizetype& offset, int& count)
{
    if (!dib.IsValid())
        return false;
    const int width = dib.GetWidth();
    const int height = std::abs(dib.GetHeight());
    if (x < 1 || x > width || y < 1 || y > height)
        return false;
    count = std::min(dib.GetBitCount() / 8, 3);
    if (count <= 0)
        return false;
    offset = qsizetype(y - 1) * dib.GetStride() + qsizetype((x - 1) * dib.GetBytesPerPixel());
    return offset + count <= qsizetype(dib.GetImageSize());
}

} // namespace

DWORD CDib::GetPixel(int x, int y) const
{
    qsizetype offset = 0;
    int count = 0;
    if (!locatePixel(*this, x, y, offset, count))
        return 0;
    DWORD value = 0;
    for (int i = 0; i < count; ++i)
        value |= DWORD(m_bits[offset + i]) << (8 * i);
    return value;
}

void CDib::SetPixel(DWORD value, int x, int y)
{
    qsizetype offset = 0;
    int count = 0;
    if (!locatePixel(*this, x, y, offset, count))
        return;
    for (int i = 0; i < count; ++i)
        m_bits[offset + i] = BYTE(value >> (8 * i));
}

const BYTE* CDib::GetPixelAddress(int x, int y) const
{
    if (!IsValid() || GetBitCount() < 8)
        return nullptr;
    const int height = std::abs(GetHeight());
    if (x < 0 || x >= GetWidth() || y < 0 || y >= height)
        return nullptr;
    const int row = GetHeight() > 0 ? height - y - 1 : y;
    return m_bits + qsizetype(row) * GetStride() + qsizetype(x) * (GetBitCount() / 8);
}

BYTE* CDib::GetPixelAddress(int x, int y)
{
    return const_cast<BYTE*>(std::as_const(*this).GetPixelAddress(x, y));
}

// ---------------------------------------------------------------- blending

void CDib::Blend(CDib source, int percent)
{
    if (!IsValid() || !source.IsValid() || source.GetImageSize() != GetImageSize())
        return;
    // A share outside 0..100 % would push bytes past 0..255.
    const int p = std::clamp(int(percent * 2.56), 0, 256);
    const int q = 256 - p;
    const BYTE* src = source.GetBits();
    BYTE* dst = m_bits;
    const DWORD n = GetImageSize();
    for (DWORD i = 0; i < n; ++i)
        dst[i] = BYTE((src[i] * p + dst[i] * q) >> 8);
}

// ---------------------------------------------------------------- off-screen drawing

QPainter* CDib::BeginDraw(QPainter* /*reference*/, int width, int height)
{
    closeOffscreen();
    width = std::abs(width);
    height = std::abs(height);
    if (!FitsLimits(width, height))
        return nullptr;
    auto offscreen = std::make_unique<Offscreen>();
    offscreen->image = QImage(width, height, QImage::Format_RGB32);
    if (offscreen->image.isNull())
        return nullptr;
    offscreen->image.fill(Qt::black);
    offscreen->painter = std::make_unique<QPainter>(&offscreen->image);
    m_offscreen = std::move(offscreen);
    return m_offscreen->painter.get();
}

QImage* CDib::GetOffscreenImage()
{
    return m_offscreen ? &m_offscreen->image : nullptr;
}

void CDib::EndDraw()
{
    if (m_offscreen && !m_offscreen->section)
        closeOffscreen();
}

QPainter* CDib::BeginDibSectionDC(QPainter* reference, int width, int height)
{
    closeOffscreen();
    Free();
    if (!MakeHeader24(width, height))
        return nullptr;
    QPainter* painter = BeginDraw(reference, width, height);
    if (painter)
        m_offscreen->section = true;
    return painter;
}

void CDib::EndDibSectionDC()
{
    if (!m_offscreen || !m_offscreen->section)
        return;
    m_offscreen->painter->end();
    CDib result = FromQImage(m_offscreen->image);
    closeOffscreen();
    adopt(std::move(result.m_bitsBlock), std::move(result.m_headerBlock));
}

void CDib::AbortDibSectionDC()
{
    if (m_offscreen && m_offscreen->section)
        closeOffscreen();
}

void CDib::closeOffscreen()
{
    if (!m_offscreen)
        return;
    if (m_offscreen->painter && m_offscreen->painter->isActive())
        m_offscreen->painter->end();
    m_offscreen.reset();
}

void CDib::DrawSection(QPainter* painter, const Rect& destination, const Rect& source) const
{
    if (!painter || !m_offscreen || !m_offscreen->section)
        return;
    const QImage& image = m_offscreen->image;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(QRectF(destination.left, destination.top, destination.Width(), destination.Height()),
                       image, QRectF(source.left, source.top, source.Width(), source.Height()));
    painter->restore();
}
