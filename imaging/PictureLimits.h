#pragma once
// The largest picture the program decodes, builds or takes from a file. The
// program and its own GIF plug-in share these limits, so that the plug-in
// refuses a larger picture before it decodes anything.

#include <cstdint>

namespace PictureLimits {

// Largest width or height.
constexpr int64_t kMaxSide = 65535;
// Largest number of pixels: more than a label design needs (a whole A4 sheet
// at 600 dpi is 35 million), and at most 300 MB as the 24-bit picture the
// program edits. A few bytes of a file can announce any size; the size is
// checked before the memory for it is taken.
constexpr int64_t kMaxPixels = 100'000'000;

// A picture of width x height pixels is one the program makes.
constexpr bool Fits(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

} // namespace PictureLimits
