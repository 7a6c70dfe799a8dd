#include "imaging/ThumbnailCache.h"

#include "common/ArchiveFile.h"
#include "common/ProfileHelper.h"
#include "imaging/Dib.h"
#include "imaging/DibList.h"
#include "platform/UserPrompt.h"

#include <QDir>
#include <QFileInfo>

namespace ThumbnailCache {

namespace {

constexpr int kNotAsked = -2;

}  // namespace

QString CachePath(const QString& folder)
{
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QLatin1String(kFileName);
}

int CanSave()
{
    const QString section = QStringLiteral("Thum"), entry = QStringLiteral("CanSave");
    int allowed = CProfileHelper::GetProfileInt(section, entry, kNotAsked);
    if (allowed != kNotAsked)
        return allowed == 1 ? 1 : 0;
    const int answer = UserPrompt::MessageBox(
        QStringLiteral("サムネイル表示を次回から高速行うために、プレビューファイルを各フォルダに作成しても構いませんか?"),
        MB_YESNO);
    allowed = answer == IDYES ? 1 : 0;
    CProfileHelper::WriteProfileInt(section, entry, allowed);
    return allowed;
}

bool Write(const QString& folder, CDibList& list)
{
    return StoreArchiveFile(CachePath(folder), [&](CArchive& ar) { list.Serialize(ar); });
}

bool Read(const QString& folder, CDibList& list)
{
    std::unique_ptr<CArchive> ar = OpenArchive(CachePath(folder), true);
    if (!ar)
        return false;
    list.Serialize(*ar);
    return true;
}

bool WriteRecords(const QString& folder, const std::vector<Record>& records)
{
    return StoreArchiveFile(CachePath(folder), [&](CArchive& ar) {
        ar << qint32(0) << qint32(records.size());
        for (const Record& record : records)
            CDib::WriteJpegRecord(ar, record.name, record.jpeg);
    });
}

bool ReadRecords(const QString& folder, std::vector<Record>& records, QDateTime& written, bool& damaged)
{
    damaged = false;
    const QString path = CachePath(folder);
    std::unique_ptr<CArchive> ar = OpenArchive(path, true);
    if (!ar)
        return false;
    written = QFileInfo(path).lastModified();
    try {
        qint32 reserved = 0, count = 0;
        *ar >> reserved >> count;
        if (count > 0)
            ar->CheckRemaining(quint64(count), 4);  // every record holds at least its length
        for (qint32 i = 0; i < count; ++i) {
            Record record;
            CDib::ReadJpegRecord(*ar, record.name, record.jpeg);
            records.push_back(std::move(record));
        }
    } catch (const CArchiveException&) {
        damaged = true;
    }
    return true;
}

}  // namespace ThumbnailCache
