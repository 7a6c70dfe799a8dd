#pragma once
// The picture operations a sticker needs (loading a file, quarter turns,
// canvas expansion, box blur), in one place so that the sticker code does not
// care where the imaging library keeps them.

#include "imaging/Dib.h"

#include <QString>

namespace SheelPicture {

// Replaces the picture by the file's, as 24 bits; false (picture empty) when
// the file cannot be decoded.
bool LoadFile(CDib& picture, const QString& path);
// The picture turned by 90 (clockwise on the screen), 180 or 270 degrees.
CDib Rotated(const CDib& picture, int degrees);
// The picture put at (x, y) on a width x height canvas of the colour; false,
// and the picture kept, when the canvas cannot be made.
bool Expand(CDib& picture, int width, int height, COLORREF color, int x, int y);
// The n x n box blur of a 24-bit picture; empty when it cannot be made.
CDib Blurred(const CDib& picture, int n);

} // namespace SheelPicture
