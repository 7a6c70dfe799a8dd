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

} // namespace DibBlocks
