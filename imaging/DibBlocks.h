#pragma once
// Small internals shared by the picture code: heap blocks that report a
// failed allocation as null instead of throwing, and row padding.

#include "imaging/Dib.h"

#include <cstring>
#include <new>

namespace DibBlocks {

// A block of `size` bytes, or null when the size is 0, beyond the program's
// limit or cannot be had. Allocation failures are not errors of the caller.
inline CDib::Block AllocBlock(quint64 size)
{
    if (size == 0 || size > CDib::kMaxImageBytes + 4096)
        return {};
    return CDib::Block(new (std::nothrow) BYTE[size]);
}

// Clears the bytes between the end of a row's pixels and the row's stride,
// so that pictures we make are the same bytes every time they are saved.
inline void ZeroRowPadding(BYTE* row, qsizetype usedBytes, qsizetype stride)
{
    if (stride > usedBytes)
        std::memset(row + usedBytes, 0, stride - usedBytes);
}

} // namespace DibBlocks
