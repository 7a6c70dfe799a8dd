// The JPEG form of a picture, the thumbnail cache's record. The converter of
// the JPEG library works on files, so a picture passes through two files of
// the private temporary folder on its way to JPEG bytes; each conversion has
// names of its own, because the thumbnail view encodes on its worker thread
// while the UI thread may encode too. Records are decoded from memory.

#include "imaging/Dib.h"

#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/ProgramPaths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <atomic>

namespace {

std::atomic<CDib::JpegConverter> s_jpegConverter{nullptr};
std::atomic<unsigned> s_conversionNumber{0};

constexpr int kJpegQuality = 90;

// The two file names of one conversion.
struct ConversionFiles {
    QString bmp;
    QString jpeg;
};

ConversionFiles NewConversionFiles()
{
    const QString stem = ProgramPaths::TempFolder() + QStringLiteral("temp%1").arg(s_conversionNumber.fetch_add(1));
    return {stem + QStringLiteral(".bmp"), stem + QStringLiteral(".jpg")};
}

}  // namespace

void CDib::SetJpegConverter(JpegConverter converter)
{
    s_jpegConverter.store(converter);
}

CDib::JpegConverter CDib::GetJpegConverter()
{
    return s_jpegConverter.load();
}

QByteArray CDib::EncodeJpeg() const
{
    const JpegConverter convert = s_jpegConverter.load();
    if (!IsValid() || !convert)
        return {};
    const ConversionFiles files = NewConversionFiles();
    QFile::remove(files.jpeg);  // a leftover must never pass for this picture's JPEG
    if (!SaveBmp(files.bmp))
        return {};
    convert(QFile::encodeName(files.bmp).constData(), QFile::encodeName(files.jpeg).constData(), kJpegQuality, 0);
    QFile::remove(files.bmp);
    QFile jpeg(files.jpeg);
    QByteArray bytes;
    if (jpeg.open(QIODevice::ReadOnly))
        bytes = jpeg.readAll();
    jpeg.close();
    QFile::remove(files.jpeg);
    return bytes;
}

void CDib::WriteJpegRecord(CArchive& ar, const QString& name, const QByteArray& jpeg)
{
    ar << qint32(jpeg.size());
    if (!jpeg.isEmpty()) {
        ar << name;
        ar.Write(jpeg.constData(), jpeg.size());
    }
}

bool CDib::ReadJpegRecord(CArchive& ar, QString& name, QByteArray& jpeg)
{
    qint32 length = 0;
    ar >> length;
    if (length <= 0)
        return false;
    QString readName;
    ar >> readName;
    ar.CheckRemaining(quint64(length));
    jpeg = ar.ReadBytes(length);
    name = readName;
    return true;
}

bool CDib::DecodeJpegRecord(const QByteArray& jpeg, const QString& name)
{
    Free();
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    // A record holds a thumbnail: a few bytes that announce a picture larger
    // than the thumbnail box are not decoded at all, whatever they claim.
    const QSize announced = reader.size();
    auto fitsTheBox = [this](const QSize& size) {
        return size.width() > 0 && size.height() > 0 && size.width() <= m_fitWidth && size.height() <= m_fitHeight;
    };
    if (!fitsTheBox(announced))
        return false;
    const QImage image = reader.read();
    if (image.isNull() || !fitsTheBox(image.size()))
        return false;
    CDib decoded = FromQImage(image);
    decoded.ConvertTo24Bit();
    if (!decoded.IsValid())
        return false;
    adopt(std::move(decoded.m_bitsBlock), std::move(decoded.m_headerBlock));
    m_fileName = name;
    return true;
}

void CDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteJpegRecord(ar, m_fileName, EncodeJpeg());
        return;
    }
    QString name;
    QByteArray jpeg;
    if (!ReadJpegRecord(ar, name, jpeg)) {
        Free();
        return;
    }
    DecodeJpegRecord(jpeg, name);
}
