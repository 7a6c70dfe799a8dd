// CDib: the raw archive form, BMP files and the clipboard.

#include "imaging/ClipboardDib.h"
#include "imaging/Dib.h"
#include "imaging/DibBlocks.h"
#include "platform/Archive.h"
#include "platform/UserPrompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace DibBlocks;

namespace {

[[noreturn]] void rejectRawForm(const char* why)
{
    throw CArchiveException(CArchiveException::badFormat, QStringLiteral("picture: %1").arg(QLatin1String(why)));
}

bool isKnownBitCount(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// The stored header turned into a 40-byte header with a four-byte colour
// table. A core header (12 bytes, three-byte colours) is widened on the way.
CDib::Block readRawHeader(CArchive& ar, DWORD headerSize)
{
    if (headerSize < sizeof(BITMAPCOREHEADER) || headerSize > sizeof(BITMAPINFOHEADER) + 4 * 256)
        rejectRawForm("header size");
    ar.CheckRemaining(headerSize);
    const QByteArray stored = ar.ReadBytes(headerSize);
    DWORD ownSize = 0;
    std::memcpy(&ownSize, stored.constData(), sizeof ownSize);

    BITMAPINFOHEADER info;
    std::vector<RGBQUAD> colors;
    if (ownSize == sizeof(BITMAPINFOHEADER)) {
        if (headerSize < sizeof info)
            rejectRawForm("header size");
        std::memcpy(&info, stored.constData(), sizeof info);
        if (!isKnownBitCount(info.biBitCount))
            rejectRawForm("bit count");
        if (headerSize != sizeof info + 4 * DWORD(CDib::ColorsForBitCount(info.biBitCount)))
            rejectRawForm("header size against the bit count");
        if (info.biCompression != BI_RGB)
            rejectRawForm("compression");
        colors.resize(CDib::ColorsForBitCount(info.biBitCount));
        std::memcpy(colors.data(), stored.constData() + sizeof info, colors.size() * sizeof(RGBQUAD));
    } else if (ownSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER core;
        std::memcpy(&core, stored.constData(), sizeof core);
        if (!isKnownBitCount(core.bcBitCount) || core.bcBitCount == 16 || core.bcBitCount == 32)
            rejectRawForm("bit count");
        const int colorCount = CDib::ColorsForBitCount(core.bcBitCount);
        if (headerSize != sizeof core + 3 * DWORD(colorCount))
            rejectRawForm("header size against the bit count");
        info.biWidth = core.bcWidth;
        info.biHeight = core.bcHeight;
        info.biBitCount = core.bcBitCount;
        info.biXPelsPerMeter = 72;
        info.biYPelsPerMeter = 72;
        colors.resize(colorCount);
        for (int i = 0; i < colorCount; ++i) {
            const char* entry = stored.constData() + sizeof core + 3 * i;
            colors[i] = RGBQUAD{BYTE(entry[0]), BYTE(entry[1]), BYTE(entry[2]), 0};
        }
    } else {
        rejectRawForm("header kind");
    }
    if (info.biWidth <= 0 || info.biHeight <= 0 || info.biWidth > CDib::kMaxSide || info.biHeight > CDib::kMaxSide)
        rejectRawForm("picture size");
    info.biSize = sizeof info;
    info.biSizeImage = CDib::CalcImageSize(info);

    CDib::Block header = CDib::AllocBlock(sizeof info + colors.size() * sizeof(RGBQUAD));
    if (!header)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("picture header"));
    std::memcpy(header.get(), &info, sizeof info);
    if (!colors.empty())
        std::memcpy(header.get() + sizeof info, colors.data(), colors.size() * sizeof(RGBQUAD));
    return header;
}

} // namespace

void CDib::WriteRaw(CArchive& ar) const
{
    if (!IsValid()) {
        ar << uint32_t(0) << uint32_t(0) << uint32_t(0) << uint32_t(0);
        return;
    }
    const DWORD headerSize = GetHeaderSize();
    const DWORD imageSize = GetImageSize();
    ar << uint32_t(headerSize) << uint32_t(imageSize);
    ar.Write(m_header, headerSize);
    ar.Write(m_bits, imageSize);
}

void CDib::ReadRaw(CArchive& ar)
{
    const DWORD headerSize = ar.Get<uint32_t>();
    const DWORD imageSize = ar.Get<uint32_t>();
    if (headerSize == 0) {
        ar.Get<uint32_t>();
        ar.Get<uint32_t>();
        Free();
        return;
    }
    Block header = readRawHeader(ar, headerSize);
    const auto& info = reinterpret_cast<const BITMAPINFO*>(header.get())->bmiHeader;
    if (imageSize != info.biSizeImage)
        rejectRawForm("pixel byte count against the picture size");
    if (imageSize > kMaxImageBytes)
        rejectRawForm("picture too large");
    ar.CheckRemaining(imageSize);
    Block bits = CDib::AllocBlock(imageSize);
    if (!bits)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("picture rows"));
    ar.Read(bits.get(), imageSize);
    adopt(std::move(bits), std::move(header));
}

bool CDib::SaveBmp(const QString& path) const
{
    if (!IsValid())
        return false;
    const DWORD headerSize = GetHeaderSize();
    const DWORD imageSize = GetImageSize();
    BITMAPFILEHEADER fileHeader;
    fileHeader.bfSize = DWORD(sizeof fileHeader) + headerSize + imageSize;
    fileHeader.bfOffBits = DWORD(sizeof fileHeader) + headerSize;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    file.write(reinterpret_cast<const char*>(m_header), headerSize);
    file.write(reinterpret_cast<const char*>(m_bits), imageSize);
    return file.commit();
}

void CDib::CopyToClipboard(const Rect& rect) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !IsValid())
        return;
    Rect part{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
              std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    if (part.Width() == 0 || part.Height() == 0)
        part = Rect{0, 0, GetWidth(), std::abs(GetHeight())};
    // Pixels outside the picture come out black, as on a fresh drawing surface.
    const QImage image = ToQImage().copy(part.left, part.top, part.Width(), part.Height());
    if (image.isNull()) {
        UserPrompt::MessageBox(QStringLiteral("画像がありません"), MB_OK);
        return;
    }
    clipboard->setImage(image);
}

bool CDib::PasteFromClipboard()
{
    Block bits;
    Block header;
    GetClipboardDib(bits, header);
    const bool pasted = bits && header;
    if (pasted)
        Attach(std::move(bits), std::move(header));
    ConvertTo24Bit();
    return pasted;
}
