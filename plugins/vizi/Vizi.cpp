// VIZI, the GIF plug-in shipped with nolu: the first picture of a GIF file
// as an 8-bit picture with its palette, on the file's logical screen.

#include "imaging/BitmapInfo.h"
#include "imaging/ImagePluginApi.h"
#include "imaging/PictureLimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#define VIZI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Largest file the plug-in reads.
constexpr long kMaxFileBytes = 256L << 20;

const char* const kInfo[] = {"00IN", "VIZI GIF plug-in for nolu", "*.gif", "GIF"};

bool hasGifSignature(const void* data)
{
    return data && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

struct Source {
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

int readSource(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* source = static_cast<Source*>(gif->UserData);
    if (length <= 0)
        return 0;
    const size_t count = std::min(size_t(length), source->size - source->position);
    std::memcpy(buffer, source->data + source->position, count);
    source->position += count;
    return int(count);
}

bool readFile(const char* fileName, intptr_t offset, std::vector<unsigned char>& bytes)
{
    if (!fileName || offset < 0)
        return false;
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(fileName, "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    if (size < 0 || size > kMaxFileBytes || offset > size || std::fseek(file.get(), long(offset), SEEK_SET) != 0)
        return false;
    bytes.resize(size_t(size - offset));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

struct Decoded {
    int width = 0;
    int height = 0;
    size_t stride = 0;
    // Bottom-up palette indexes, in the block handed to the caller.
    std::unique_ptr<unsigned char, decltype(&std::free)> rows{nullptr, &std::free};
    size_t rowBytes = 0;
    RGBQUAD palette[256] = {};
};

void takePalette(const ColorMapObject* map, RGBQUAD* palette)
{
    if (!map || !map->Colors) {
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
        return;
    }
    const int count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < count; ++i)
        palette[i] = RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
}

// Reads records up to the first picture and decodes it onto the screen.
int decodeFirstFrame(GifFileType* gif, Decoded& out)
{
    if (gif->SWidth <= 0 || gif->SHeight <= 0)
        return SPI_OUT_OF_ORDER;
    // The logical screen is what the picture is made of: a few bytes can
    // announce any size, so the size is checked before anything is decoded.
    if (!PictureLimits::Fits(gif->SWidth, gif->SHeight))
        return SPI_NO_MEMORY;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.stride = (size_t(out.width) + 3) / 4 * 4;
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return SPI_OUT_OF_ORDER;
        if (type == TERMINATE_RECORD_TYPE)
            return SPI_OUT_OF_ORDER;  // no picture in the file
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return SPI_OUT_OF_ORDER;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
                transparent = block[4];
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    return SPI_OUT_OF_ORDER;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return SPI_OUT_OF_ORDER;
        const GifImageDesc& frame = gif->Image;
        if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0)
            return SPI_OUT_OF_ORDER;
        takePalette(frame.ColorMap ? frame.ColorMap : gif->SColorMap, out.palette);
        const int background = std::clamp(gif->SBackGroundColor, 0, 255);
        out.rowBytes = out.stride * size_t(out.height);
        out.rows.reset(static_cast<unsigned char*>(std::malloc(out.rowBytes)));
        if (!out.rows)
            return SPI_NO_MEMORY;
        for (int y = 0; y < out.height; ++y) {
            unsigned char* row = out.rows.get() + size_t(y) * out.stride;
            std::memset(row, background, size_t(out.width));
            std::memset(row + out.width, 0, out.stride - size_t(out.width));
        }
        std::vector<GifPixelType> line(size_t(frame.Width));
        // Interlaced pictures store every 8th row from 0, every 8th from 4,
        // every 4th from 2 and every 2nd from 1.
        static const int starts[] = {0, 4, 2, 1};
        static const int steps[] = {8, 8, 4, 2};
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = frame.Interlace ? starts[pass] : 0;
            const int step = frame.Interlace ? steps[pass] : 1;
            for (int y = start; y < frame.Height; y += step) {
                if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                    return SPI_OUT_OF_ORDER;
                const long screenY = long(frame.Top) + y;
                if (screenY >= out.height)
                    continue;
                unsigned char* row = out.rows.get() + size_t(out.height - 1 - screenY) * out.stride;
                for (int x = 0; x < frame.Width && long(frame.Left) + x < out.width; ++x) {
                    const GifPixelType index = line[size_t(x)];
                    row[frame.Left + x] = int(index) == transparent ? BYTE(background) : index;
                }
            }
        }
        return SPI_ALL_RIGHT;
    }
}

} // namespace

VIZI_EXPORT int GetPluginInfo(int infoNumber, char* buffer, int bufferLength)
{
    if (!buffer || bufferLength <= 0 || infoNumber < 0 || infoNumber >= int(std::size(kInfo)))
        return 0;
    const size_t length = std::min(std::strlen(kInfo[infoNumber]), size_t(bufferLength - 1));
    std::memcpy(buffer, kInfo[infoNumber], length);
    buffer[length] = '\0';
    return int(length);
}

VIZI_EXPORT int IsSupported(const char* /*fileName*/, const void* data)
{
    return hasGifSignature(data) ? 1 : 0;
}

VIZI_EXPORT int GetPicture(const char* fileName, intptr_t offset, unsigned int flag, SPI_HLOCAL* info,
                           SPI_HLOCAL* bits, SPI_PROGRESS /*progress*/, intptr_t /*userValue*/)
{
    if (!info || !bits)
        return SPI_OTHER_ERROR;
    std::vector<unsigned char> file;
    Source source;
    if ((flag & 7) == 0) {
        if (!readFile(fileName, offset, file))
            return SPI_FILE_READ_ERROR;
        source.data = file.data();
        source.size = file.size();
    } else if ((flag & 7) == 1) {
        // The picture is in memory: the first argument points to it, the
        // second is its length.
        if (!fileName || offset <= 0)
            return SPI_OTHER_ERROR;
        source.data = reinterpret_cast<const unsigned char*>(fileName);
        source.size = size_t(offset);
    } else {
        return SPI_NO_FUNCTION;
    }
    if (source.size < 6 || !hasGifSignature(source.data))
        return SPI_NOT_SUPPORTED;

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readSource, &error));
    if (!gif)
        return SPI_OUT_OF_ORDER;
    Decoded decoded;
    const int result = decodeFirstFrame(gif.get(), decoded);
    if (result != SPI_ALL_RIGHT)
        return result;

    BITMAPINFOHEADER header;
    header.biWidth = decoded.width;
    header.biHeight = decoded.height;
    header.biBitCount = 8;
    header.biSizeImage = DWORD(decoded.rowBytes);
    header.biXPelsPerMeter = 72;
    header.biYPelsPerMeter = 72;
    auto* headerBlock = static_cast<unsigned char*>(std::malloc(sizeof header + sizeof decoded.palette));
    if (!headerBlock)
        return SPI_NO_MEMORY;
    std::memcpy(headerBlock, &header, sizeof header);
    std::memcpy(headerBlock + sizeof header, decoded.palette, sizeof decoded.palette);
    *info = headerBlock;
    *bits = decoded.rows.release();
    return SPI_ALL_RIGHT;
}
