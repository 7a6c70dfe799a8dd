// The document body: the stickers of an .nol or .nlq file, then the paper
// name, the paper rotation and the CSV binding, each behind its version.

#include "document/SheelArray.h"

#include "document/CsvMergeData.h"
#include "document/Sheel.h"
#include "platform/Archive.h"

#include <QHash>

namespace {

// Load and Store ask this before touching the archive, so a refused kind such as KEM moves no
// bytes.
bool IsDocumentKind(const QString& kind)
{
    return kind == QLatin1String("NOL") || kind == QLatin1String("NLQ");
}

// A count of records that each take at least `minBytes` bytes.
int ReadStickerCount(CArchive& ar, quint64 minBytes)
{
    const int32_t count = ar.Get<int32_t>();
    if (count < 0)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("sticker count"));
    // Checks the count against the bytes left before any sticker is created. For example, 1000
    // records of at least 25 bytes need 25000 bytes.
    ar.CheckRemaining(quint64(count), minBytes);
    return count;
}

} // namespace

BOOL CSheelArray::Load(CArchive& ar, const CDocumentHeader& header)
{
    if (!IsDocumentKind(header.kind))
        return 0;
    // Everything is read into a local array. If a read throws, its destructor deletes the stickers
    // read so far and this array is untouched.
    CSheelArray loaded;
    if (header.kind == QLatin1String("NLQ"))
        loaded.loadNlq(ar, header.version);
    else
        loaded.loadNol(ar, header.version);
    loaded.loadTrailer(ar, header.version);
    // Links can be checked only now, since a sticker may link to one that comes later in the file.
    if (!loaded.LinksAreSound())
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("sticker link"));
    // After the exchange the local array holds the old stickers and deletes them on return.
    Swap(loaded);
    return 1;
}

void CSheelArray::loadNlq(CArchive& ar, int version)
{
    const int count = ReadStickerCount(ar, 1);
    for (int i = 0; i < count; ++i) {
        auto sticker = std::make_unique<CSheel>();
        sticker->Load(ar, version);
        // The record's position decides the index, whatever the record itself held.
        sticker->SetIndex(i);
        Add(sticker.release());
    }
}

void CSheelArray::loadNol(CArchive& ar, int version)
{
    // The smallest record is 25 bytes: number 4, path at least 1, placement 16, print flag 4. The
    // fields added by later versions are not counted, because version 1 records lack them.
    const int count = ReadStickerCount(ar, 4 + 1 + 16 + 4);
    // The first sticker of each picture path: later ones copy its picture
    // instead of reading the file again.
    QHash<QString, int> firstOfPath;
    for (int i = 0; i < count; ++i) {
        const int32_t number = ar.Get<int32_t>();
        const QString path = ar.ReadString();
        const Rect placement = ar.Get<Rect>();
        const int32_t printFlag = ar.Get<int32_t>();
        int32_t width = 0;
        int32_t height = 0;
        if (version >= 2) {
            ar.Get<int32_t>();  // legacy object count; its entries carry no bytes
            ar >> width >> height;
        }
        auto sticker = std::make_unique<CSheel>();
        // The tail comes before the background is chosen, because it supplies the link and the
        // back colour used below.
        if (version >= 3)
            sticker->SerializeTail(ar, version);
        if (sticker->IsLinked()) {
            // A link copy keeps no picture of its own: it shows its source's.
            sticker->SetBlankBackground(width, height, sticker->GetBackColor());
        } else if (!path.isEmpty()) {
            const auto known = firstOfPath.constFind(path);
            if (known != firstOfPath.cend()) {
                const CSheel* twin = GetAt(known.value());
                if (twin && twin->HasImage()) {
                    sticker->GetImage()->Copy(twin->GetImage());
                    sticker->FitToImage();
                    sticker->SetPictureTime(twin->GetPictureTime());
                }
            } else {
                // The path is noted even if loading then fails, so a missing file is tried once;
                // later stickers with this path find no picture in the first one and get a plain
                // background.
                firstOfPath.insert(path, number);
                if (number >= 0)
                    sticker->LoadImageFile(path);
            }
            // An unreadable picture is replaced by a white background of the stored size, which
            // keeps room for the sticker's objects.
            if (!sticker->HasImage())
                sticker->SetBlankBackground(width, height, 0xFFFFFF);
        } else {
            sticker->SetBlankBackground(width, height, sticker->GetBackColor());
        }
        sticker->SetPath(path);
        // Fitting to a picture sets the placement to the whole picture, so the stored rectangle
        // must be applied afterwards. An empty one is ignored and leaves the placement as it is.
        sticker->SetRect(placement);
        sticker->SetPrintFlag(printFlag);
        sticker->SetIndex(number);
        Add(sticker.release());
    }
}

// Fields that the version lacks keep their defaults: version 8 gives a paper name, but the
// rotation stays -1 and the CSV data stays as constructed.
void CSheelArray::loadTrailer(CArchive& ar, int version)
{
    if (version >= 7)
        ar >> m_strPaperName;
    if (version >= 9)
        m_nRotationRecord = ar.Get<int32_t>();
    if (version >= 12) {
        auto csv = std::make_unique<CCsvMergeData>();
        csv->Serialize(ar);
        m_pCsv = std::move(csv);
    }
}

// Writes each field without looking at header.version, so the header must carry version 12 or
// higher for loadTrailer to read all of it back.
BOOL CSheelArray::Store(CArchive& ar, const CDocumentHeader& header) const
{
    if (!IsDocumentKind(header.kind))
        return 0;
    const bool nol = header.kind == QLatin1String("NOL");
    ar << int32_t(GetSize());
    for (int i = 0; i < GetSize(); ++i) {
        const CSheel* sticker = GetAt(i);
        CSheel empty;
        // An empty slot is written as a default sticker, so the count holds and links, being slot
        // numbers, still point at the right records.
        if (!sticker)
            sticker = &empty;
        if (nol) {
            const Size size = sticker->GetImageSize();
            ar << int32_t(i) << sticker->GetPath() << sticker->GetRect() << int32_t(sticker->GetPrintFlag());
            ar << int32_t(0) << int32_t(size.cx) << int32_t(size.cy);
            sticker->StoreTail(ar);
        } else {
            sticker->Store(ar);
        }
    }
    ar << m_strPaperName << int32_t(m_nRotationRecord);
    m_pCsv->Serialize(ar);
    return 1;
}
