#include "platform/Archive.h"

#include "platform/Codepage932.h"

#include <QSaveFile>

#include <bit>
#include <cstring>

namespace {
constexpr qint64 chunkSize = 64 * 1024;
constexpr quint16 newClassTag = 0xFFFF;
constexpr quint16 classTagBit = 0x8000;
constexpr quint16 bigObjectTag = 0x7FFF;
constexpr quint32 bigClassTagBit = 0x80000000u;
}  // namespace

static_assert(std::endian::native == std::endian::little, "the stored files are little-endian");

CArchive::CArchive(QIODevice* device, Mode mode) : m_device(device), m_mode(mode)
{
    m_loadMap.push_back({false, {}, 0});  // index 0 is the null object
    if (mode == load && device && !device->isSequential())
        m_deviceLeft = std::max<qint64>(0, device->size() - device->pos());
}

CArchive::CArchive(std::unique_ptr<QIODevice> device, Mode mode) : CArchive(device.get(), mode)
{
    m_owned = std::move(device);
}

CArchive::~CArchive()
{
    // An archive dropped without Close() keeps its bytes away from the target:
    // a QSaveFile that is never committed leaves the old file as it was.
    if (IsStoring() && !m_closed && !m_owned)
        try {
            Flush();
        } catch (const CArchiveException&) {
        }
}

qint64 CArchive::BytesLeft() const
{
    qint64 buffered = m_buffer.size() - m_bufferPos;
    if (!m_device)
        return buffered;
    if (m_deviceLeft >= 0)
        return buffered + m_deviceLeft;
    qint64 inDevice = m_device->isSequential() ? m_device->bytesAvailable()
                                               : m_device->size() - m_device->pos();
    return buffered + std::max<qint64>(0, inDevice);
}

void CArchive::CheckRemaining(quint64 count, quint64 itemSize) const
{
    quint64 left = quint64(BytesLeft());
    if (itemSize != 0 && count > left / itemSize)
        throw CArchiveException(CArchiveException::badCount,
                                QStringLiteral("%1 x %2 bytes wanted, %3 left").arg(count).arg(itemSize).arg(left));
}

void CArchive::fill(qint64 wanted)
{
    qint64 have = m_buffer.size() - m_bufferPos;
    if (have >= wanted)
        return;
    if (m_bufferPos > 0) {
        m_buffer.remove(0, int(m_bufferPos));
        m_bufferPos = 0;
    }
    while (m_buffer.size() < wanted) {
        if (!m_device)
            throw CArchiveException(CArchiveException::endOfFile);
        qint64 ask = std::max(chunkSize, wanted - m_buffer.size());
        QByteArray more = m_device->read(ask);
        if (more.isEmpty())
            throw CArchiveException(CArchiveException::endOfFile);
        if (m_deviceLeft >= 0)
            m_deviceLeft = std::max<qint64>(0, m_deviceLeft - more.size());
        m_buffer.append(more);
    }
}

void CArchive::Read(void* data, qint64 size)
{
    if (size <= 0)
        return;
    CheckRemaining(quint64(size));
    fill(size);
    std::memcpy(data, m_buffer.constData() + m_bufferPos, size_t(size));
    m_bufferPos += size;
}

QByteArray CArchive::ReadBytes(qint64 size)
{
    if (size < 0)
        throw CArchiveException(CArchiveException::badCount);
    CheckRemaining(quint64(size));
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    Read(bytes.data(), size);
    return bytes;
}

void CArchive::Write(const void* data, qint64 size)
{
    if (size <= 0)
        return;
    m_buffer.append(static_cast<const char*>(data), int(size));
    if (m_buffer.size() >= chunkSize)
        Flush();
}

void CArchive::Flush()
{
    if (!IsStoring() || m_buffer.isEmpty())
        return;
    QByteArray pending;
    pending.swap(m_buffer);
    if (!m_device || m_device->write(pending) != pending.size()) {
        m_failed = true;
        throw CArchiveException(CArchiveException::writeFailed);
    }
}

bool CArchive::Close()
{
    if (m_closed)
        return !m_failed;
    m_closed = true;
    if (IsStoring()) {
        try {
            Flush();
        } catch (const CArchiveException&) {
            m_failed = true;
        }
        if (auto* saveFile = dynamic_cast<QSaveFile*>(m_owned.get())) {
            if (m_failed)
                saveFile->cancelWriting();
            if (!saveFile->commit())
                m_failed = true;
        } else if (m_owned) {
            m_owned->close();
        }
    } else if (m_owned) {
        m_owned->close();
    }
    return !m_failed;
}

template <typename T>
void CArchive::putLe(T value)
{
    Write(&value, sizeof value);
}

template <typename T>
T CArchive::getLe()
{
    T value;
    Read(&value, sizeof value);
    return value;
}

CArchive& CArchive::operator<<(uint8_t v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(int8_t v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(uint16_t v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(int16_t v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(uint32_t v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(int32_t v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(float v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(double v) { putLe(v); return *this; }
CArchive& CArchive::operator<<(const Point& v) { return *this << v.x << v.y; }
CArchive& CArchive::operator<<(const Size& v) { return *this << v.cx << v.cy; }
CArchive& CArchive::operator<<(const Rect& v) { return *this << v.left << v.top << v.right << v.bottom; }

CArchive& CArchive::operator>>(uint8_t& v) { v = getLe<uint8_t>(); return *this; }
CArchive& CArchive::operator>>(int8_t& v) { v = getLe<int8_t>(); return *this; }
CArchive& CArchive::operator>>(uint16_t& v) { v = getLe<uint16_t>(); return *this; }
CArchive& CArchive::operator>>(int16_t& v) { v = getLe<int16_t>(); return *this; }
CArchive& CArchive::operator>>(uint32_t& v) { v = getLe<uint32_t>(); return *this; }
CArchive& CArchive::operator>>(int32_t& v) { v = getLe<int32_t>(); return *this; }
CArchive& CArchive::operator>>(float& v) { v = getLe<float>(); return *this; }
CArchive& CArchive::operator>>(double& v) { v = getLe<double>(); return *this; }
CArchive& CArchive::operator>>(Point& v) { return *this >> v.x >> v.y; }
CArchive& CArchive::operator>>(Size& v) { return *this >> v.cx >> v.cy; }
CArchive& CArchive::operator>>(Rect& v) { return *this >> v.left >> v.top >> v.right >> v.bottom; }

QByteArray CArchive::EncodeStringLength(quint32 length)
{
    QByteArray out;
    auto put = [&out](auto value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); };
    if (length < 0xFF) {
        put(uint8_t(length));
    } else if (length < 0xFFFE) {
        put(uint8_t(0xFF));
        put(uint16_t(length));
    } else {
        put(uint8_t(0xFF));
        put(uint16_t(0xFFFF));
        put(uint32_t(length));
    }
    return out;
}

void CArchive::WriteStringBytes(const QByteArray& bytes)
{
    QByteArray length = EncodeStringLength(quint32(bytes.size()));
    Write(length.constData(), length.size());
    Write(bytes.constData(), bytes.size());
}

void CArchive::WriteString(const QString& text)
{
    bool lossy = false;
    WriteStringBytes(Codepage932::FromUnicode(text, &lossy));
    m_unmappable = m_unmappable || lossy;
}

quint32 CArchive::readStringLength(bool* wide)
{
    uint8_t small = getLe<uint8_t>();
    if (small < 0xFF)
        return small;
    uint16_t word = getLe<uint16_t>();
    if (word == 0xFFFE) {
        // A string of 16-bit characters follows, behind a length of its own.
        if (*wide)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("nested wide-string marker"));
        *wide = true;
        return readStringLength(wide);
    }
    if (word < 0xFFFF)
        return word;
    return getLe<uint32_t>();
}

QByteArray CArchive::ReadStringBytes()
{
    bool wide = false;
    quint32 length = readStringLength(&wide);
    if (!wide)
        return ReadBytes(qint64(length));
    CheckRemaining(length, 2);
    QByteArray utf16 = ReadBytes(qint64(length) * 2);
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), qsizetype(length));
    return Codepage932::FromUnicode(text);
}

QString CArchive::ReadString()
{
    return Codepage932::ToUnicode(ReadStringBytes());
}

void CArchive::WriteCount(quint32 count)
{
    if (count < 0xFFFF) {
        *this << uint16_t(count);
    } else {
        *this << uint16_t(0xFFFF) << uint32_t(count);
    }
}

quint32 CArchive::ReadCount()
{
    uint16_t word = getLe<uint16_t>();
    if (word != 0xFFFF)
        return word;
    return getLe<uint32_t>();
}

CArchive::ClassTag CArchive::ReadObjectTag()
{
    ClassTag tag;
    uint16_t word = getLe<uint16_t>();
    quint32 objectTag;
    if (word == bigObjectTag)
        objectTag = getLe<uint32_t>();
    else
        objectTag = (quint32(word & classTagBit) << 16) | (word & ~classTagBit);

    if (word == newClassTag) {
        tag.kind = ClassTag::newClass;
        tag.schema = getLe<uint16_t>();
        uint16_t nameLength = getLe<uint16_t>();
        if (nameLength == 0 || nameLength > 64)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("bad class name length"));
        tag.className = ReadBytes(nameLength);
        tag.index = quint32(m_loadMap.size());
        m_loadMap.push_back({true, tag.className, tag.schema});
    } else if (objectTag & bigClassTagBit) {
        tag.kind = ClassTag::knownClass;
        tag.index = objectTag & ~bigClassTagBit;
        if (tag.index == 0 || tag.index >= m_loadMap.size() || !m_loadMap[tag.index].isClass)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("bad class reference"));
        tag.className = m_loadMap[tag.index].className;
        tag.schema = m_loadMap[tag.index].schema;
    } else {
        tag.index = objectTag;
        if (objectTag == 0)
            return tag;
        if (objectTag >= m_loadMap.size() || m_loadMap[objectTag].isClass)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("bad object reference"));
        tag.kind = ClassTag::objectReference;
        return tag;
    }
    // The object that follows takes the next map index, as the framework counts.
    m_loadMap.push_back({false, tag.className, tag.schema});
    return tag;
}
