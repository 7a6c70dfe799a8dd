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

// The stored header (40 bytes with four-byte colours, or the 12-byte core
// form with three-byte ones), checked against the stored size and the bit count.
CDib::Block readRawHeader(CArchive& ar, DWORD headerSize)
{
    if (headerSize < sizeof(BITMAPCOREHEADER) || headerSize > sizeof(BITMAPINFOHEADER) + 4 * 256)
        rejectRawForm("header size");
    ar.CheckRemaining(headerSize);
    const QByteArray stored = ar.ReadBytes(headerSize);
    quint64 storedBytes = 0;
    const char* why = nullptr;
    CDib::Block header =
        WidenHeader(reinterpret_cast<const BYTE*>(stored.constData()), headerSize, false, storedBytes, why);
    if (!header) {
        if (why)
            rejectRawForm(why);
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("picture header"));
    }
    if (storedBytes != headerSize)
        rejectRawForm("header size against the bit count");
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
