// SavetoJPEG: turns a BMP file into a JPEG file at the given quality. The
// thumbnail cache stores its small pictures through it. Paths are the
// file system's bytes; the fourth argument is reserved and passed as 0.
// Returns 1 when the JPEG file was written, 0 otherwise (a half-written
// file is removed).

#include "BmpReader.h"

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

namespace {

struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

bool writeJpeg(const RgbPicture& picture, const char* path, int quality)
{
    FILE* out = std::fopen(path, "wb");
    if (!out)
        return false;
    jpeg_compress_struct jpeg{};
    ErrorExit error{};
    jpeg.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&jpeg);
        std::fclose(out);
        std::remove(path);
        return false;
    }
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, out);
    jpeg.image_width = JDIMENSION(picture.width);
    jpeg.image_height = JDIMENSION(picture.height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.rgb.data() + size_t(jpeg.next_scanline) * size_t(picture.width) * 3);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    bool closed = std::fclose(out) == 0;
    if (!closed)
        std::remove(path);
    return closed;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SavetoJPEG(const char* bmpPath, const char* jpegPath, int quality,
                                                                 int /*reserved*/)
{
    if (!bmpPath || !jpegPath)
        return 0;
    RgbPicture picture;
    if (!ReadBmpFile(bmpPath, picture))
        return 0;
    return writeJpeg(picture, jpegPath, quality) ? 1 : 0;
}
