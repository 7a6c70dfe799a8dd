// A plug-in for tests. Its pattern is "*." and the name of its own file
// without ".spi" (a copy named png.spi answers "*.png"). It accepts files
// that start with "PROBE"; the byte after that says what GetPicture hands
// back, so that the tests can feed the program every kind of wrong answer.

#include "imaging/BitmapInfo.h"
#include "imaging/ImagePluginApi.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool isProbeFile(const void* data)
{
    return data && std::memcmp(data, "PROBE", 5) == 0;
}

// The byte after "PROBE" at the offset of the file, or 0.
char modeOf(const char* fileName, intptr_t offset)
{
    FILE* file = std::fopen(fileName, "rb");
    if (!file)
        return 0;
    char head[6] = {};
    const bool read = std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(head, 1, 6, file) == 6;
    std::fclose(file);
    return read && isProbeFile(head) ? head[5] : 0;
}

void* blockOf(const void* bytes, size_t size, size_t allocated)
{
    void* block = std::malloc(allocated);
    if (block)
        std::memcpy(block, bytes, std::min(size, allocated));
    return block;
}

BITMAPINFOHEADER header(int width, int height, int bitCount)
{
    BITMAPINFOHEADER info;
    info.biWidth = width;
    info.biHeight = height;
    info.biBitCount = WORD(bitCount);
    return info;
}

} // namespace

PROBE_EXPORT int GetPluginInfo(int infoNumber, char* buffer, int bufferLength)
{
    if (infoNumber != 2 || !buffer || bufferLength <= 0)
        return 0;
    Dl_info self{};
    std::string name = "probe";
    if (dladdr(reinterpret_cast<void*>(&GetPluginInfo), &self) && self.dli_fname) {
        name = self.dli_fname;
        name = name.substr(name.find_last_of('/') + 1);
        name = name.substr(0, name.rfind(".spi"));
    }
    const std::string pattern = "*." + name;
    std::snprintf(buffer, size_t(bufferLength), "%s", pattern.c_str());
    return int(pattern.size());
}

#ifndef PROBE_WITHOUT_IS_SUPPORTED
PROBE_EXPORT int IsSupported(const char* /*fileName*/, const void* data)
{
    return isProbeFile(data) ? 1 : 0;
}
#endif

PROBE_EXPORT int GetPicture(const char* fileName, intptr_t offset, unsigned int /*flag*/, SPI_HLOCAL* info,
                            SPI_HLOCAL* bits, SPI_PROGRESS, intptr_t)
{
    // A 3 x 2 picture of 24 bits: two rows of 9 pixel bytes and 3 fill bytes.
    unsigned char rows[24];
    for (int i = 0; i < 24; ++i)
        rows[i] = (i % 12) < 9 ? (unsigned char)(10 + i) : 0;
    BITMAPINFOHEADER good = header(3, 2, 24);
    switch (modeOf(fileName, offset)) {
    case 'g':  // a sound picture
        *info = blockOf(&good, sizeof good, sizeof good);
        *bits = blockOf(rows, sizeof rows, sizeof rows);
        return SPI_ALL_RIGHT;
    case 's': {  // far fewer row bytes than the header says
        BITMAPINFOHEADER large = header(30, 20, 24);
        *info = blockOf(&large, sizeof large, sizeof large);
        *bits = blockOf(rows, sizeof rows, sizeof rows);
        return SPI_ALL_RIGHT;
    }
    case 'h': {  // a header size no header has
        BITMAPINFOHEADER odd = good;
        odd.biSize = 99;
        *info = blockOf(&odd, sizeof odd, sizeof odd);
        *bits = blockOf(rows, sizeof rows, sizeof rows);
        return SPI_ALL_RIGHT;
    }
    case 'w': {  // a width past what any picture may have
        BITMAPINFOHEADER wide = header(70000, 1, 24);
        *info = blockOf(&wide, sizeof wide, sizeof wide);
        *bits = blockOf(rows, sizeof rows, sizeof rows);
        return SPI_ALL_RIGHT;
    }
    case 'z': {  // a negative height
        BITMAPINFOHEADER flipped = header(3, -2, 24);
        *info = blockOf(&flipped, sizeof flipped, sizeof flipped);
        *bits = blockOf(rows, sizeof rows, sizeof rows);
        return SPI_ALL_RIGHT;
    }
    case 'n':  // success without blocks
        *info = nullptr;
        *bits = nullptr;
        return SPI_ALL_RIGHT;
    case 't': {  // an 8-bit header whose colour table is cut short
        BITMAPINFOHEADER indexed = header(3, 2, 8);
        *info = blockOf(&indexed, sizeof indexed, sizeof indexed + 8);
        *bits = blockOf(rows, sizeof rows, 8);
        return SPI_ALL_RIGHT;
    }
    case 'u': {  // an 8-bit picture with two used colours: red and blue
        unsigned char block[sizeof(BITMAPINFOHEADER) + 8] = {};
        BITMAPINFOHEADER indexed = header(3, 2, 8);
        indexed.biClrUsed = 2;
        std::memcpy(block, &indexed, sizeof indexed);
        const RGBQUAD table[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};
        std::memcpy(block + sizeof indexed, table, sizeof table);
        const unsigned char indexes[8] = {0, 1, 0, 0, 1, 0, 1, 0};
        *info = blockOf(block, sizeof block, sizeof block);
        *bits = blockOf(indexes, sizeof indexes, sizeof indexes);
        return SPI_ALL_RIGHT;
    }
    case 'c': {  // an old core header: 1 bit, black and white in three-byte colours
        unsigned char block[12 + 6] = {};
        BITMAPCOREHEADER core;
        core.bcWidth = 3;
        core.bcHeight = 2;
        core.bcBitCount = 1;
        std::memcpy(block, &core, sizeof core);
        std::memset(block + 15, 255, 3);
        const unsigned char bitRows[8] = {0xA0, 0, 0, 0, 0x40, 0, 0, 0};
        *info = blockOf(block, sizeof block, sizeof block);
        *bits = blockOf(bitRows, sizeof bitRows, sizeof bitRows);
        return SPI_ALL_RIGHT;
    }
    case '4': {  // a block of four bytes that names the 12-byte core header
        const DWORD coreSize = sizeof(BITMAPCOREHEADER);
        *info = blockOf(&coreSize, sizeof coreSize, sizeof coreSize);
        *bits = blockOf(rows, sizeof rows, sizeof rows);
        return SPI_ALL_RIGHT;
    }
    case 'b': {  // a 1-bit picture of 16000 x 16000: few row bytes, many pixels
        BITMAPINFOHEADER huge = header(16000, 16000, 1);
        unsigned char block[sizeof huge + 8] = {};
        std::memcpy(block, &huge, sizeof huge);
        *info = blockOf(block, sizeof block, sizeof block);
        *bits = std::calloc(size_t(16000) / 8 * 16000, 1);
        return SPI_ALL_RIGHT;
    }
    case 'x':  // a failure that leaves rubbish in the handles
        *info = reinterpret_cast<SPI_HLOCAL>(intptr_t(0x1));
        *bits = reinterpret_cast<SPI_HLOCAL>(intptr_t(0x1));
        return SPI_OUT_OF_ORDER;
    default:
        return SPI_NOT_SUPPORTED;
    }
}
