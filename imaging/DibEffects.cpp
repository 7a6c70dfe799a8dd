// CDib: tone curves, colour and grey tones, automatic levels, mosaic, the
// edge-based drawing styles, the neighbourhood filter and the box blur.
// All of them work in place on 24-bit pictures and never touch the fill
// bytes at the end of a row.

#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"

#include "common/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace DibBlocks;

namespace {

BYTE clampByte(double value)
{
    return BYTE(std::clamp(value, 0.0, 255.0));
}

BYTE clampByte(int value)
{
    return BYTE(std::clamp(value, 0, 255));
}

// Calls f(pixel) with the blue, green, red bytes of every pixel of a 24-bit picture.
template <typename F>
void forEachPixel(BYTE* bits, int width, int height, qsizetype stride, F f)
{
    for (int y = 0; y < height; ++y) {
        BYTE* p = bits + y * stride;
        for (int x = 0; x < width; ++x, p += 3)
            f(p);
    }
}

template <typename F>
void forEachPixel(CDib& dib, F f)
{
    if (dib.Is24Bit() && dib.GetHeight() > 0)
        forEachPixel(dib.GetBits(), dib.GetWidth(), dib.GetHeight(), dib.GetStride(), f);
}

CDib::ToneTable makeTable(auto valueOf)
{
    CDib::ToneTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = valueOf(i);
    return table;
}

int channelSum(const BYTE* p)
{
    return p[0] + p[1] + p[2];
}

// Every pixel of `to` becomes the truncated mean, per channel, of the pixels
// of `from` in the window reaching `left` and `right` columns and `below` and
// `above` stored rows from it, cut to the picture. Column sums run down the
// rows and a window sum runs along each row, so the cost does not grow with
// the window.
void boxMean(const BYTE* from, BYTE* to, int width, int height, qsizetype stride, int left, int right, int below,
             int above)
{
    std::vector<qint64> columns(size_t(width) * 3, 0);
    auto addRow = [&](int y, int sign) {
        const BYTE* p = from + y * stride;
        for (size_t i = 0; i < columns.size(); ++i)
            columns[i] += sign * p[i];
    };
    for (int y = 0; y <= std::min(height - 1, above); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        if (y > 0) {
            if (y + above < height)
                addRow(y + above, 1);
            if (y - below - 1 >= 0)
                addRow(y - below - 1, -1);
        }
        const qint64 rowCount = std::min(height - 1, y + above) - std::max(0, y - below) + 1;
        qint64 sum[3] = {0, 0, 0};
        for (int x = 0; x <= std::min(width - 1, right); ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += columns[size_t(x) * 3 + c];
        BYTE* out = to + y * stride;
        for (int x = 0; x < width; ++x, out += 3) {
            if (x > 0) {
                if (x + right < width)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += columns[size_t(x + right) * 3 + c];
                if (x - left - 1 >= 0)
                    for (int c = 0; c < 3; ++c)
                        sum[c] -= columns[size_t(x - left - 1) * 3 + c];
            }
            const qint64 count = rowCount * (std::min(width - 1, x + right) - std::max(0, x - left) + 1);
            for (int c = 0; c < 3; ++c)
                out[c] = BYTE(sum[c] / count);
        }
    }
}

// One pass of the eight-neighbour mean from `from` into `to`, over the
// stored rows 1 .. height - 4 and the columns 2 .. width - 3; the pixels
// around them are left as they are in both buffers.
void neighbourMeanPass(const BYTE* from, BYTE* to, int width, int height, qsizetype stride)
{
    for (int y = 1; y <= height - 4; ++y) {
        const BYTE* below = from + (y - 1) * stride;
        const BYTE* row = from + y * stride;
        const BYTE* above = from + (y + 1) * stride;
        BYTE* out = to + y * stride;
        for (int x = 2; x <= width - 3; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int l = 3 * (x - 1) + c, m = 3 * x + c, r = 3 * (x + 1) + c;
                const int sum = below[l] + below[m] + below[r] + row[l] + row[r] + above[l] + above[m] + above[r];
                out[m] = BYTE(sum >> 3);
            }
        }
    }
}

// d for every pixel: the channel sum of the softened copy minus the picture's
// own, positive where the pixel is darker than its surroundings.
template <typename F>
void paintEdges(CDib& dib, F paint)
{
    if (!dib.Is24Bit() || dib.GetHeight() <= 0)
        return;
    CDib soft(dib);
    soft.Filter(5);
    if (!soft.IsValid())
        return;
    const qsizetype stride = dib.GetStride();
    for (int y = 0; y < dib.GetHeight(); ++y) {
        BYTE* p = dib.GetBits() + y * stride;
        const BYTE* s = soft.GetBits() + y * stride;
        for (int x = 0; x < dib.GetWidth(); ++x, p += 3, s += 3)
            paint(p, channelSum(s) - channelSum(p));
    }
}

void setGrey(BYTE* p, BYTE value)
{
    p[0] = p[1] = p[2] = value;
}

} // namespace

// ---------------------------------------------------------------- tone curves

void CDib::ApplyCurves(const ToneTable& red, const ToneTable& green, const ToneTable& blue)
{
    forEachPixel(*this, [&](BYTE* p) {
        p[0] = blue[p[0]];
        p[1] = green[p[1]];
        p[2] = red[p[2]];
    });
}

void CDib::Brightness(int level)
{
    if (level == 0)
        return;
    const int shift = int(std::trunc(12.8 * level));
    const ToneTable table = makeTable([&](int i) { return clampByte(i + shift); });
    ApplyCurves(table, table, table);
}

void CDib::Contrast(int level)
{
    if (level == 0)
        return;
    // The integer product first, then the factor.
    const ToneTable table =
        makeTable([&](int i) { return clampByte(i + int(std::trunc(double((i - 127) * level) * 0.05))); });
    ApplyCurves(table, table, table);
}

void CDib::ShadowMidHighlight(int shadow, int midtone, int highlight)
{
    if (shadow == 0 && midtone == 0 && highlight == 0)
        return;
    const double exponent = std::exp(-1.6103059581320451 * 0.05 * midtone);
    const ToneTable table = makeTable([&](int i) {
        const double x = i / 255.0;
        const double dark = (255 - i) / 255.0;
        const double curve = std::trunc(255 * std::pow(x, exponent));
        const double ends = std::trunc(12.8 * shadow * (dark * dark) - 12.8 * highlight * (x * x));
        return clampByte(curve - ends);
    });
    ApplyCurves(table, table, table);
}

void CDib::ColorBalance(double red, double green, double blue)
{
    if (red == 0.0 && green == 0.0 && blue == 0.0)
        return;
    auto tableFor = [](double factor) {
        return makeTable([factor](int i) { return clampByte(i + std::trunc(i * factor)); });
    };
    ApplyCurves(tableFor(red), tableFor(green), tableFor(blue));
}

void CDib::Negative()
{
    const ToneTable table = makeTable([](int i) { return BYTE(255 - i); });
    ApplyCurves(table, table, table);
}

// ---------------------------------------------------------------- tones

void CDib::Sepia()
{
    forEachPixel(*this, [](BYTE* p) {
        const int a = channelSum(p) / 3;
        p[2] = BYTE(74 + int(0.71 * a));
        p[1] = BYTE(48 + int(0.81 * a));
        p[0] = BYTE(int(0.875 * a));
    });
}

void CDib::Monochrome()
{
    forEachPixel(*this, [](BYTE* p) { setGrey(p, BYTE(channelSum(p) / 3)); });
}

void CDib::Histogram(std::vector<UINT>& counts) const
{
    if (!Is24Bit() || GetHeight() <= 0)
        return;
    const size_t first = counts.size();
    counts.resize(first + 255, 0);
    forEachPixel(const_cast<BYTE*>(m_bits), GetWidth(), GetHeight(), GetStride(),
                 [&](BYTE* p) { ++counts[first + size_t(channelSum(p) * 0.333)]; });
}

void CDib::AutoLevels()
{
    std::vector<UINT> counts;
    Histogram(counts);
    if (counts.size() != 255)
        return;
    const qint64 threshold = qint64(GetWidth()) * GetHeight() / 10000;
    int low = -1;
    for (int k = 0; k < 255 && low < 0; ++k) {
        if (counts[k] > threshold)
            low = k;
    }
    int high = -1;
    for (int k = 254; k >= 1 && high < 0; --k) {
        if (counts[k] > threshold)
            high = k;
    }
    if (low < 0 || high < 0 || high <= low)
        return;
    const double span = high - low;
    const ToneTable table =
        makeTable([&](int v) { return clampByte(std::trunc(v * 255 / span - low * 255 / span)); });
    ApplyCurves(table, table, table);
}

// ---------------------------------------------------------------- mosaic

void CDib::Mosaic(double factor)
{
    if (factor == 0.0 || !IsValid())
        return;
    const int width = GetWidth();
    const int height = GetHeight();
    const Size reduced = ScaleSize(width, height, 1.0 / factor);
    if (qint64(reduced.cx) * reduced.cy != 0)
        Resize(reduced.cx, reduced.cy);
    Resize(width, height);
}

// ---------------------------------------------------------------- edge styles

void CDib::PrintStyle(int strength)
{
    const int s = strength;
    paintEdges(*this, [s](BYTE* p, int d) {
        BYTE value = 255;
        if (d >= 3 * s)
            value = 0;
        else if (d >= 2 * s)
            value = 64;
        else if (d >= s)
            value = 128;
        else if (d >= 0)
            value = 192;
        setGrey(p, value);
    });
}

void CDib::PaintingStyle(int strength)
{
    paintEdges(*this, [strength](BYTE* p, int d) {
        if (d >= strength)
            setGrey(p, 0);
    });
}

void CDib::ColorPencil()
{
    paintEdges(*this, [](BYTE* p, int d) {
        if (d >= 150)
            setGrey(p, BYTE(15 * d));
        else if (d < -5)
            setGrey(p, 255);
    });
}

// ---------------------------------------------------------------- filters

void CDib::Filter(int radius)
{
    if (radius <= 0 || !Is24Bit() || GetHeight() <= 0)
        return;
    const int w = GetWidth();
    const int h = GetHeight();
    const qsizetype stride = GetStride();
    const DWORD size = GetImageSize();
    Block copy = AllocBlock(size);
    if (!copy)
        return;
    std::memcpy(copy.get(), m_bits, size);
    if (radius >= 6) {
        boxMean(copy.get(), m_bits, w, h, stride, radius, radius, radius, radius);
        return;
    }
    // The passes alternate between the two buffers, starting from the copy.
    const int passes = radius + 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (pass % 2 == 0)
            neighbourMeanPass(copy.get(), m_bits, w, h, stride);
        else
            neighbourMeanPass(m_bits, copy.get(), w, h, stride);
    }
    if (passes % 2 == 0)
        std::memcpy(m_bits, copy.get(), size);
}

CDib CDib::Blur(int n) const
{
    if (n < 1 || !Is24Bit() || GetHeight() <= 0)
        return {};
    Block header = AllocBlock(GetHeaderSize());
    Block bits = AllocZeroedRows(GetImageSize());
    if (!header || !bits)
        return {};
    std::memcpy(header.get(), m_header, GetHeaderSize());
    // An even window reaches one pixel further right and up than left and down.
    const int before = (n - 1) / 2;
    const int after = n / 2;
    boxMean(m_bits, bits.get(), GetWidth(), GetHeight(), GetStride(), before, after, before, after);
    CDib result;
    result.adopt(std::move(bits), std::move(header));
    result.copyAttributesFrom(*this);
    result.m_fileName.clear();
    return result;
}
