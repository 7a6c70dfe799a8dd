#include "BmpReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

constexpr int64_t maxPixels = int64_t(1) << 28;

}  // namespace

bool ReadBmpFile(const std::string& path, RgbPicture& picture)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M')
        return false;
    const uint8_t* info = file.data() + 14;
    uint32_t headerSize = le32(info);
    if (headerSize < 40 || 14 + uint64_t(headerSize) > file.size())
        return false;
    int32_t width = int32_t(le32(info + 4));
    int32_t height = int32_t(le32(info + 8));
    int bits = le16(info + 14);
    uint32_t compression = le32(info + 16);
    uint32_t colorsUsed = le32(info + 32);
    if (width <= 0 || height == 0 || height == INT32_MIN || compression != 0)
        return false;
    bool topDown = height < 0;
    int64_t rows = topDown ? -int64_t(height) : height;
    if (int64_t(width) * rows > maxPixels)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;

    uint32_t paletteSize = bits <= 8 ? (colorsUsed ? colorsUsed : (1u << bits)) : 0;
    if (paletteSize > 256)
        return false;
    uint64_t paletteAt = 14 + uint64_t(headerSize);
    if (paletteAt + uint64_t(paletteSize) * 4 > file.size())
        return false;
    uint64_t pixelsAt = le32(file.data() + 10);
    uint64_t stride = ((uint64_t(width) * uint64_t(bits) + 31) / 32) * 4;
    if (pixelsAt > file.size() || stride * uint64_t(rows) > file.size() - pixelsAt)
        return false;

    picture.width = width;
    picture.height = int(rows);
    picture.rgb.assign(size_t(width) * 3 * size_t(rows), 0);
    const uint8_t* palette = file.data() + paletteAt;
    for (int64_t y = 0; y < rows; ++y) {
        const uint8_t* src = file.data() + pixelsAt + stride * uint64_t(topDown ? y : rows - 1 - y);
        uint8_t* dst = picture.rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x, dst += 3) {
            uint32_t index = 0;
            switch (bits) {
            case 1: index = (src[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: index = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15; break;
            case 8: index = src[x]; break;
            case 24:
            case 32: {
                const uint8_t* p = src + size_t(x) * size_t(bits / 8);
                dst[0] = p[2];
                dst[1] = p[1];
                dst[2] = p[0];
                continue;
            }
            }
            if (index < paletteSize) {
                dst[0] = palette[index * 4 + 2];
                dst[1] = palette[index * 4 + 1];
                dst[2] = palette[index * 4];
            }
        }
    }
    return true;
}
