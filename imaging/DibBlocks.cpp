#include "imaging/DibBlocks.h"

#include "imaging/PictureLimits.h"

#include <algorithm>
#include <vector>

namespace DibBlocks {

namespace {

bool isKnownBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

CDib::Block refuse(const char* reason, const char*& why)
{
    why = reason;
    return {};
}

} // namespace

CDib::Block WidenHeader(const BYTE* stored, quint64 size, bool usedColors, quint64& storedBytes,
                        const char*& why)
{
    why = nullptr;
    storedBytes = 0;
    if (!stored || size < sizeof(DWORD))
        return refuse("header size", why);
    DWORD ownSize = 0;
    std::memcpy(&ownSize, stored, sizeof ownSize);

    BITMAPINFOHEADER info;
    std::vector<RGBQUAD> colors;
    if (ownSize == sizeof(BITMAPINFOHEADER)) {
        if (size < sizeof info)
            return refuse("header size", why);
        std::memcpy(&info, stored, sizeof info);
        if (!isKnownBitCount(info.biBitCount))
            return refuse("bit count", why);
        if (info.biCompression != BI_RGB)
            return refuse("compression", why);
        colors.resize(CDib::ColorsForBitCount(info.biBitCount));
        quint64 entries = colors.size();
        if (usedColors && info.biClrUsed != 0)
            entries = std::min<quint64>(entries, info.biClrUsed);
        storedBytes = sizeof info + 4 * entries;
        if (storedBytes > size)
            return refuse("colour table past the header's bytes", why);
        if (entries > 0)
            std::memcpy(colors.data(), stored + sizeof info, entries * sizeof(RGBQUAD));
    } else if (ownSize == sizeof(BITMAPCOREHEADER)) {
        if (size < sizeof(BITMAPCOREHEADER))
            return refuse("header size", why);
        BITMAPCOREHEADER core;
        std::memcpy(&core, stored, sizeof core);
        if (!isKnownBitCount(core.bcBitCount) || core.bcBitCount == 16 || core.bcBitCount == 32)
            return refuse("bit count", why);
        const int colorCount = CDib::ColorsForBitCount(core.bcBitCount);
        storedBytes = sizeof core + 3 * quint64(colorCount);
        if (storedBytes > size)
            return refuse("colour table past the header's bytes", why);
        info.biWidth = core.bcWidth;
        info.biHeight = core.bcHeight;
        info.biBitCount = core.bcBitCount;
        info.biXPelsPerMeter = 72;
        info.biYPelsPerMeter = 72;
        colors.resize(colorCount);
        for (int i = 0; i < colorCount; ++i) {
            const BYTE* entry = stored + sizeof core + 3 * i;
            colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
        }
    } else {
        return refuse("header kind", why);
    }
    if (!PictureLimits::Fits(info.biWidth, info.biHeight))
        return refuse("picture size", why);
    info.biSize = sizeof info;
    if (usedColors)
        info.biClrUsed = 0;  // the table is now complete
    info.biSizeImage = CDib::CalcImageSize(info);
    if (info.biSizeImage == 0 || info.biSizeImage > CDib::kMaxImageBytes)
        return refuse("picture too large", why);

    CDib::Block header = CDib::AllocBlock(sizeof info + colors.size() * sizeof(RGBQUAD));
    if (!header)
        return {};
    std::memcpy(header.get(), &info, sizeof info);
    if (!colors.empty())
        std::memcpy(header.get() + sizeof info, colors.data(), colors.size() * sizeof(RGBQUAD));
    return header;
}

} // namespace DibBlocks
