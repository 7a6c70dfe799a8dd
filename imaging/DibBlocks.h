#pragma once
// Small internals shared by the picture code.

#include "imaging/Dib.h"

#include <cstring>
#include <new>

namespace DibBlocks {

// Clears the bytes between the end of a row's pixels and the row's stride,
// so that pictures we make are the same bytes every time they are saved.
inline void ZeroRowPadding(BYTE* row, qsizetype usedBytes, qsizetype stride)
{
    if (stride > usedBytes)
        std::memset(row + usedBytes, 0, stride - usedBytes);
}

// The picture as 24 bits for reading: a view of its own blocks when it is a
// 24-bit picture already, else a converted copy. Empty for an empty picture.
inline CDib Readable24(const CDib& dib)
{
    if (dib.Is24Bit() && dib.GetHeight() > 0)
        return CDib(const_cast<BYTE*>(dib.GetBits()), const_cast<BITMAPINFO*>(dib.GetBitmapInfo()));
    CDib copy(dib);
    copy.ConvertTo24Bit();
    return copy;
}

// A zeroed block of the rows a header describes.
inline CDib::Block AllocZeroedRows(DWORD imageSize)
{
    CDib::Block rows = CDib::AllocBlock(imageSize);
    if (rows)
        std::memset(rows.get(), 0, imageSize);
    return rows;
}

// A stored header (the 40-byte form with four-byte colours, or the 12-byte
// core form with three-byte ones) turned into the form the picture holds: a
// 40-byte header with as many four-byte colours as its depth asks, and
// biSizeImage computed from its size. The stored colour table holds every
// entry the depth asks, or, with `usedColors`, the used-colour count of a
// 40-byte header when that is not 0; entries it lacks are black.
// `storedBytes` receives the bytes of the stored header and its table.
// Null, with `why` set, when the header is not one the program can hold or
// needs more than `size` bytes; null with `why` unset when memory is short.
CDib::Block WidenHeader(const BYTE* stored, quint64 size, bool usedColors, quint64& storedBytes,
                        const char*& why);

} // namespace DibBlocks
