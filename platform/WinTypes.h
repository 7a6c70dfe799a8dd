#pragma once
// Fixed-width stand-ins for the integer kinds the stored files use.
// `long` is 8 bytes here, so nothing that reaches a file may use it.

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using BOOL = int32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR: red in the lowest byte

constexpr BOOL TRUE_ = 1;
constexpr BOOL FALSE_ = 0;

// Windows-style point, size and rectangle: right and bottom are exclusive,
// unlike QRect::right(). Convert to Qt types only at the painter.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // Computed wide and kept to the int range (less its lowest value, so that
    // the size can always be negated): a rectangle from a damaged file may
    // span more than an int holds.
    int32_t Width() const { return Saturated(int64_t(right) - left); }
    int32_t Height() const { return Saturated(int64_t(bottom) - top); }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;

    static constexpr int32_t Saturated(int64_t v)
    {
        return v > INT32_MAX ? INT32_MAX : v < -INT32_MAX ? -INT32_MAX : int32_t(v);
    }
};
