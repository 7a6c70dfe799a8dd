#pragma once
// The calling interface of image plug-ins: shared objects (named *.spi) that
// export three C functions. The program and its own plug-ins both include
// this header; plug-ins from elsewhere follow it as a contract.
//
//   GetPluginInfo(info number, buffer, buffer length) -> characters written.
//     Info number 2 asks for the zero-terminated file pattern of the
//     plug-in's first format (for example "*.gif").
//   IsSupported(file name, data) -> 1 when the plug-in decodes the file.
//     `data` points to a 2048-byte block read from the file (zero past its end).
//   GetPicture(file name, offset, flag, info, bits, progress, user value) -> 0 on success.
//     Flag 0: the first argument is a file name and the offset a byte offset
//     into the file where the picture starts. On success the plug-in stores
//     two blocks allocated with malloc(): a BITMAPINFO (40-byte header and
//     colour table, or a 12-byte core header with three-byte colours) and the
//     bottom-up pixel rows, each padded to a multiple of 4 bytes. Both blocks
//     become the caller's, which releases them with free(). The caller checks
//     every size the plug-in gives before it trusts the blocks (through
//     malloc_usable_size, so the blocks must come from malloc itself). After
//     a failure the handles are neither read nor released.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* SPI_HLOCAL;
// Progress callback; a non-zero result asks the plug-in to stop. The program passes none.
typedef int (*SPI_PROGRESS)(int done, int total, intptr_t userValue);

typedef int (*SPI_GetPluginInfo)(int infoNumber, char* buffer, int bufferLength);
typedef int (*SPI_IsSupported)(const char* fileName, const void* data);
typedef int (*SPI_GetPicture)(const char* fileName, intptr_t offset, unsigned int flag, SPI_HLOCAL* info,
                              SPI_HLOCAL* bits, SPI_PROGRESS progress, intptr_t userValue);

#ifdef __cplusplus
}
#endif

// Results of GetPicture.
enum {
    SPI_ALL_RIGHT = 0,
    SPI_NO_FUNCTION = -1,
    SPI_ABORT = 1,
    SPI_NOT_SUPPORTED = 2,
    SPI_OUT_OF_ORDER = 3,
    SPI_NO_MEMORY = 4,
    SPI_MEMORY_ERROR = 5,
    SPI_FILE_READ_ERROR = 6,
    SPI_OTHER_ERROR = 8
};

// Bytes of the data block handed to IsSupported.
#define SPI_CHECK_BLOCK_SIZE 2048
// Length of the buffer handed to GetPluginInfo.
#define SPI_INFO_BUFFER_SIZE 256
