#include "document/DocumentPicture.h"

#include "imaging/PictureLimits.h"
#include "platform/Archive.h"

#include <QIODevice>

#include <cstring>

namespace DocumentPicture {

bool IsAcceptableHeader(const BYTE* header, quint64 headerSize, quint64 imageSize)
{
    if (headerSize < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER info;
    std::memcpy(&info, header, sizeof info);
    if (info.biSize != sizeof(BITMAPINFOHEADER) || info.biCompression != BI_RGB)
        return false;
    if (!PictureLimits::Fits(info.biWidth, info.biHeight))
        return false;
    switch (info.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    const quint64 tableBytes = quint64(CDib::ColorsForBitCount(info.biBitCount)) * sizeof(RGBQUAD);
    if (headerSize < sizeof(BITMAPINFOHEADER) + tableBytes)
        return false;
    const quint64 needed = CDib::CalcStride(info.biBitCount, info.biWidth) * quint64(info.biHeight);
    return needed > 0 && needed <= imageSize && needed <= CDib::kMaxImageBytes;
}

namespace {

CDib::Block ReadBlock(CArchive& ar, quint64 size)
{
    CDib::Block block = CDib::AllocBlock(size);
    if (!block)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("picture too large"));
    ar.Read(block.get(), qint64(size));
    return block;
}

} // namespace

void WriteBlock(CArchive& ar, const void* data, qint64 size)
{
    if (size <= 0)
        return;
    if (size < 65536) {
        ar.Write(data, size);
        return;
    }
    ar.Flush();
    QIODevice* device = ar.GetDevice();
    if (!device || device->write(static_cast<const char*>(data), size) != size)
        throw CArchiveException(CArchiveException::writeFailed);
}

Blocks ReadBlocks(CArchive& ar, int32_t headerSize, int32_t imageSize)
{
    if (headerSize <= 0 || imageSize <= 0 || quint64(headerSize) > 0x10000
        || quint64(imageSize) > CDib::kMaxImageBytes)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("picture sizes"));
    ar.CheckRemaining(quint64(headerSize) + quint64(imageSize));
    Blocks blocks;
    blocks.header = ReadBlock(ar, quint64(headerSize));
    if (!IsAcceptableHeader(blocks.header.get(), quint64(headerSize), quint64(imageSize)))
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("picture header"));
    blocks.bits = ReadBlock(ar, quint64(imageSize));
    return blocks;
}

} // namespace DocumentPicture
