// The JPEG form of a picture. The converter works on files, so the picture
// passes through two files of the private temporary folder, one picture at a
// time (everything here runs on the UI thread).

#include "imaging/Dib.h"

#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/ProgramPaths.h"

#include <QFile>

namespace {

CDib::JpegConverter s_jpegConverter = nullptr;

constexpr int kJpegQuality = 90;

QString TempBmpPath() { return ProgramPaths::TempFolder() + QStringLiteral("temp.bmp"); }
QString TempJpegPath() { return ProgramPaths::TempFolder() + QStringLiteral("temp.jpg"); }

// The JPEG file of the picture; empty when it cannot be made.
QByteArray EncodeJpeg(const CDib& picture)
{
    const CDib::JpegConverter convert = s_jpegConverter;
    if (!picture.IsValid() || !convert)
        return {};
    const QString bmpPath = TempBmpPath(), jpegPath = TempJpegPath();
    QFile::remove(jpegPath);  // a leftover must never pass for this picture's JPEG
    if (!picture.SaveBmp(bmpPath))
        return {};
    convert(QFile::encodeName(bmpPath).constData(), QFile::encodeName(jpegPath).constData(), kJpegQuality, 0);
    QFile::remove(bmpPath);
    QFile jpeg(jpegPath);
    QByteArray bytes;
    if (jpeg.open(QIODevice::ReadOnly))
        bytes = jpeg.readAll();
    jpeg.close();
    QFile::remove(jpegPath);
    return bytes;
}

}  // namespace

void CDib::SetJpegConverter(JpegConverter converter)
{
    s_jpegConverter = converter;
}

CDib::JpegConverter CDib::GetJpegConverter()
{
    return s_jpegConverter;
}

void CDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const QByteArray jpeg = EncodeJpeg(*this);
        ar << qint32(jpeg.size());
        if (!jpeg.isEmpty()) {
            ar << m_fileName;
            ar.Write(jpeg.constData(), jpeg.size());
        }
        return;
    }
    qint32 length = 0;
    ar >> length;
    if (length <= 0) {
        Free();
        return;
    }
    QString name;
    ar >> name;
    ar.CheckRemaining(quint64(length));
    QByteArray jpeg(length, Qt::Uninitialized);
    ar.Read(jpeg.data(), length);

    Free();
    const QString jpegPath = TempJpegPath();
    QFile file(jpegPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(jpeg) != jpeg.size()) {
        file.close();
        QFile::remove(jpegPath);
        return;
    }
    file.close();
    if (LoadFile(jpegPath))
        m_fileName = name;
    QFile::remove(jpegPath);
}
