#include "imaging/ImagePlugin.h"
#include "imaging/DibBlocks.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <malloc.h>

namespace {

template <typename Entry>
Entry lookUp(void* module, const char* name)
{
    return module ? reinterpret_cast<Entry>(dlsym(module, name)) : nullptr;
}

// Bytes that can be read from a block the plug-in allocated with malloc().
quint64 readableBytes(void* block)
{
    return block ? quint64(malloc_usable_size(block)) : 0;
}

} // namespace

CImagePlugin::CImagePlugin(void* module)
    : m_getPicture(lookUp<SPI_GetPicture>(module, "GetPicture"))
    , m_isSupported(lookUp<SPI_IsSupported>(module, "IsSupported"))
    , m_getPluginInfo(lookUp<SPI_GetPluginInfo>(module, "GetPluginInfo"))
    , m_module(module)
{
}

CImagePlugin::~CImagePlugin() = default;

bool CImagePlugin::IsValid() const
{
    return m_getPicture && m_isSupported && m_getPluginInfo;
}

void CImagePlugin::LoadInfo()
{
    if (!IsValid())
        return;
    char buffer[SPI_INFO_BUFFER_SIZE] = {};
    GetPluginInfo(buffer);
    m_pattern = QString::fromLocal8Bit(buffer);
}

int CImagePlugin::GetPicture(const char* fileName, intptr_t offset, unsigned int flag, SPI_HLOCAL* info,
                             SPI_HLOCAL* bits, SPI_PROGRESS progress, intptr_t userValue) const
{
    if (!m_getPicture)
        return SPI_NO_FUNCTION;
    return m_getPicture(fileName, offset, flag, info, bits, progress, userValue);
}

int CImagePlugin::IsSupported(const char* fileName, const void* data) const
{
    return m_isSupported ? m_isSupported(fileName, data) : 0;
}

int CImagePlugin::GetPluginInfo(char* buffer) const
{
    if (!m_getPluginInfo || !buffer)
        return 0;
    const int written = m_getPluginInfo(2, buffer, SPI_INFO_BUFFER_SIZE);
    // A plug-in that fills the buffer to the end leaves no terminator of its own.
    buffer[SPI_INFO_BUFFER_SIZE - 1] = '\0';
    return written;
}

bool CImagePlugin::TakeBlocks(SPI_HLOCAL info, SPI_HLOCAL bits, CDib::Block& outBits, CDib::Block& outHeader)
{
    // Whatever happens below, the plug-in's blocks are ours to release.
    std::unique_ptr<void, decltype(&std::free)> heldInfo(info, &std::free);
    std::unique_ptr<void, decltype(&std::free)> heldBits(bits, &std::free);
    if (!info || !bits)
        return false;
    quint64 storedBytes = 0;
    const char* why = nullptr;
    CDib::Block header =
        DibBlocks::WidenHeader(static_cast<const BYTE*>(info), readableBytes(info), true, storedBytes, why);
    if (!header)
        return false;
    const DWORD imageSize = reinterpret_cast<const BITMAPINFO*>(header.get())->bmiHeader.biSizeImage;
    if (readableBytes(bits) < imageSize)
        return false;
    CDib::Block rows = CDib::AllocBlock(imageSize);
    if (!rows)
        return false;
    std::memcpy(rows.get(), bits, imageSize);
    outBits = std::move(rows);
    outHeader = std::move(header);
    return true;
}

bool CImagePlugin::DecodeFile(const QString& path, CDib::Block& bits, CDib::Block& header) const
{
    if (!m_getPicture)
        return false;
    const QByteArray name = QFile::encodeName(path);
    for (const intptr_t offset : {intptr_t(0), intptr_t(128)}) {
        SPI_HLOCAL info = nullptr;
        SPI_HLOCAL rows = nullptr;
        const int result = GetPicture(name.constData(), offset, 0, &info, &rows, nullptr, 0);
        // What a failing plug-in left in the two handles is not trusted,
        // not even to be released.
        if (result == SPI_ALL_RIGHT)
            return TakeBlocks(info, rows, bits, header);
    }
    return false;
}
