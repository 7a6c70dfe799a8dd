#pragma once
// Reads an uncompressed BMP file (1, 4, 8, 24 or 32 bits per pixel) into
// top-down rows of RGB bytes. Everything the file says is checked against
// its size before it is used.

#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * 3 bytes a row, top row first
};

bool ReadBmpFile(const std::string& path, RgbPicture& picture);
