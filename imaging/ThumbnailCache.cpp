#include "imaging/ThumbnailCache.h"

#include "common/ArchiveFile.h"
#include "common/ProfileHelper.h"
#include "imaging/DibList.h"
#include "platform/UserPrompt.h"

#include <QDir>

namespace ThumbnailCache {

namespace {
constexpr int kNotAsked = -2;
}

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

}  // namespace ThumbnailCache
