// CDib: combining pictures through masks, and building a mask from a key colour.

#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void CDib::MaskedCopy(const CDib* source, CDib* mask, const Rect& rect)
{
    if (!Is24Bit() || GetHeight() <= 0 || !source || !source->Is24Bit() || !mask || !mask->IsValid())
        return;
    const int w = GetWidth();
    const int h = GetHeight();
    if (mask->GetWidth() != w || mask->GetHeight() != h)
        mask->Resize(w, h);
    if (!mask->Is24Bit())
        mask->ConvertTo24Bit();
    if (!mask->Is24Bit() || mask->GetWidth() != w || mask->GetHeight() != h)
        return;
    // Row r from the bottom of this picture takes the source row that lies r
    // rows above the rectangle's bottom edge. Nothing is read outside the
    // source or past the rectangle.
    const int rows = std::min(h, rect.Height());
    const int columns = std::min(w, rect.Width());
    const qsizetype stride = GetStride();
    for (int r = 0; r < rows; ++r) {
        const int sourceRow = rect.bottom - 1 - r;
        if (sourceRow < 0 || sourceRow >= source->GetHeight())
            continue;
        BYTE* to = m_bits + r * stride;
        const BYTE* maskRow = mask->GetBits() + r * stride;
        for (int x = 0; x < columns; ++x) {
            if (maskRow[3 * x] != 0)
                continue;
            const BYTE* from = source->GetPixelAddress(rect.left + x, sourceRow);
            if (from)
                std::memcpy(to + 3 * x, from, 3);
        }
    }
}

void CDib::MaskBlend(const CDib* source, CDib* mask)
{
    if (!IsValid() || !source || !source->IsValid() || !mask || !mask->IsValid())
        return;
    if (mask->GetWidth() != source->GetWidth() || mask->GetHeight() != source->GetHeight())
        mask->Resize(source->GetWidth(), source->GetHeight());
    const DWORD n = std::min({GetImageSize(), source->GetImageSize(), mask->GetImageSize()});
    const BYTE* from = source->GetBits();
    const BYTE* m = mask->GetBits();
    for (DWORD i = 0; i < n; ++i) {
        if (m[i] == 0)
            m_bits[i] = from[i];
        else
            // Divided by 255, the full weight: a mask of 255 keeps this
            // picture's byte exactly instead of darkening it by one level.
            m_bits[i] = BYTE(((255 - m[i]) * from[i] + m[i] * m_bits[i]) / 255);
    }
}

void CDib::MakeColorKeyMask(CDib* mask, COLORREF key, int tolerance, BYTE other) const
{
    if (!Is24Bit() || !mask || mask == this)
        return;
    mask->Copy(this);
    if (!mask->Is24Bit())
        return;
    const int keyRed = int(key & 0xFF);
    const int keyGreen = int((key >> 8) & 0xFF);
    const int keyBlue = int((key >> 16) & 0xFF);
    auto near = [tolerance](int value, int keyValue) {
        return keyValue - tolerance <= value && value <= keyValue + tolerance;
    };
    const BYTE fill = GetFillValue();
    const int w = mask->GetWidth();
    const int h = std::abs(mask->GetHeight());
    const qsizetype stride = mask->GetStride();
    for (int y = 0; y < h; ++y) {
        BYTE* p = mask->GetBits() + y * stride;
        for (int x = 0; x < w; ++x, p += 3) {
            const bool keyed = near(p[2], keyRed) && near(p[1], keyGreen) && near(p[0], keyBlue);
            std::memset(p, keyed ? fill : other, 3);
        }
    }
}
