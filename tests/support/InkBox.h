#pragma once
// The bounding box of the pixels of a drawing that count as ink, for the
// tests that check where something was drawn.

#include "platform/WinTypes.h"

#include <QImage>

#include <algorithm>
#include <functional>

// Exclusive right and bottom; empty when no pixel is ink.
inline Rect InkBox(const QImage& image, const std::function<bool(QRgb)>& ink)
{
    Rect box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixel(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.right < 0 ? Rect{} : box;
}
