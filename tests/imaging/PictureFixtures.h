#pragma once
// Small pictures and picture files built by the imaging tests themselves.

#include "imaging/Dib.h"
#include "support/Bytes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

namespace PictureFixtures {

// A 24-bit picture whose pixel (x, y) (from 1, y over the stored rows) is
// valueOf(x, y) as blue | green << 8 | red << 16.
inline CDib MakePicture(int width, int height, const std::function<DWORD(int, int)>& valueOf)
{
    CDib dib;
    dib.CreateBlank(width, height, 0);
    for (int y = 1; y <= height; ++y)
        for (int x = 1; x <= width; ++x)
            dib.SetPixel(valueOf(x, y), x, y);
    return dib;
}

// A picture whose every pixel tells where it stood: blue x, green y, red 7.
inline CDib MakeNumbered(int width, int height)
{
    return MakePicture(width, height, [](int x, int y) { return DWORD(x) | DWORD(y) << 8 | 7u << 16; });
}

// True when every byte past the pixels of every row is 0.
inline bool PaddingIsZero(const CDib& dib)
{
    const int used = dib.GetWidth() * dib.GetBitCount() / 8;
    for (int y = 0; y < dib.GetHeight(); ++y)
        for (int i = used; i < dib.GetStride(); ++i)
            if (dib.GetBits()[y * dib.GetStride() + i] != 0)
                return false;
    return true;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder the build puts the program's companion files into:
// NOLU_BIN_DIR, else bin/ beside the tests' own folder.
inline QString BinFolder()
{
    const QString folder = qEnvironmentVariable("NOLU_BIN_DIR");
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : folder;
}

// The plug-ins built for the tests only.
inline QString TestPluginFolder()
{
    return QDir(BinFolder() + QStringLiteral("/../testplugins")).absolutePath();
}

struct GifPicture {
    int screenWidth = 0;
    int screenHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int background = 0;
    int transparent = -1;  // -1: none
    bool interlace = false;
    std::vector<DWORD> palette;           // 0x00RRGGBB, up to 256 entries (a global table)
    std::vector<uint8_t> indexes;         // width x height, top row first
};

// A GIF file written by hand: the LZW stream sends every pixel as a literal
// 9-bit code and clears the table often enough that the code width never grows.
inline QByteArray MakeGif(const GifPicture& gif)
{
    Bytes out;
    out.bytes("GIF89a").u16(uint16_t(gif.screenWidth)).u16(uint16_t(gif.screenHeight));
    // A table of 256 entries always: the literal codes may name any index.
    out.u8(0x80 | 0x70 | 7).u8(uint8_t(gif.background)).u8(0);
    for (int i = 0; i < 256; ++i) {
        const DWORD c = i < int(gif.palette.size()) ? gif.palette[size_t(i)] : 0;
        out.u8(uint8_t(c >> 16)).u8(uint8_t(c >> 8)).u8(uint8_t(c));
    }
    if (gif.transparent >= 0)
        out.list({0x21, 0xF9, 4, 1, 0, 0}).u8(uint8_t(gif.transparent)).u8(0);
    out.u8(0x2C).u16(uint16_t(gif.left)).u16(uint16_t(gif.top)).u16(uint16_t(gif.width)).u16(uint16_t(gif.height));
    out.u8(gif.interlace ? 0x40 : 0);
    out.u8(8);  // minimum code size
    std::vector<int> rows;
    if (gif.interlace) {
        const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = starts[pass]; y < gif.height; y += steps[pass])
                rows.push_back(y);
    } else {
        for (int y = 0; y < gif.height; ++y)
            rows.push_back(y);
    }
    std::vector<int> codes{256};
    int sinceClear = 0;
    for (int y : rows) {
        for (int x = 0; x < gif.width; ++x) {
            if (sinceClear == 200) {
                codes.push_back(256);
                sinceClear = 0;
            }
            codes.push_back(gif.indexes[size_t(y * gif.width + x)]);
            ++sinceClear;
        }
    }
    codes.push_back(257);
    QByteArray packed;
    uint32_t buffer = 0;
    int bits = 0;
    for (int code : codes) {
        buffer |= uint32_t(code) << bits;
        bits += 9;
        while (bits >= 8) {
            packed.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        packed.append(char(buffer & 0xFF));
    for (qsizetype i = 0; i < packed.size(); i += 255) {
        const QByteArray block = packed.mid(i, 255);
        out.u8(uint8_t(block.size())).bytes(block);
    }
    out.u8(0).u8(0x3B);
    return out.data();
}

// A 3 x 2 GIF: top row red, green, blue; bottom row white, black, red.
inline GifPicture SmallGif()
{
    GifPicture gif;
    gif.screenWidth = gif.width = 3;
    gif.screenHeight = gif.height = 2;
    gif.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
    gif.indexes = {0, 1, 2, 3, 4, 0};
    return gif;
}

} // namespace PictureFixtures
