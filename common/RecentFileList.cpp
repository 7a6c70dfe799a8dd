#include "common/RecentFileList.h"

#include "common/ProfileHelper.h"

#include <algorithm>

namespace {

const QString presentCountEntry = QStringLiteral("PresentFileNum");
const QString documentTag = QStringLiteral("NOLU_NOL");

// The settings dialog offers up to 16; a hand-edited value far beyond that
// must not make start-up write millions of entries.
constexpr int slotLimit = 1024;

int clampSlots(int count)
{
    return std::clamp(count, 0, slotLimit);
}

bool isDocumentTag(const QString& tag)
{
    return tag == QLatin1String("NOLU_NOL") || tag == QLatin1String("NOLU_NLQ");
}

QString slotEntry(const QString& prefix, int position)
{
    return prefix + QString::number(position);
}

// The entries of the first `count` slots, empty ones left out.
QStringList readSlots(const QString& section, const QString& prefix, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QString path = CProfileHelper::GetProfileString(section, slotEntry(prefix, i));
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

int presentCount(const QString& section)
{
    return clampSlots(CProfileHelper::GetProfileInt(section, presentCountEntry, 0));
}

}  // namespace

int GetRecentKeysForList(int list, QString& section, QString& prefix)
{
    if (list == recentPictureList) {
        section = QStringLiteral("RecentPic");
        prefix = QStringLiteral("MRUPic");
        return recentPictureCommandBase;
    }
    section = QStringLiteral("RecentNolu");
    prefix = QStringLiteral("MRUNolu");
    return recentDocumentCommandBase;
}

void GetRecentKeysForTag(const QString& tag, QString& section, QString& prefix)
{
    GetRecentKeysForList(isDocumentTag(tag) ? recentDocumentList : recentPictureList, section, prefix);
}

int GetRecentMaximum(int list)
{
    QString entry = list == recentPictureList ? QStringLiteral("recentImage") : QStringLiteral("recentNolu");
    return clampSlots(CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), entry, 16));
}

int GetRecentMaximumForTag(const QString& tag)
{
    return GetRecentMaximum(isDocumentTag(tag) ? recentDocumentList : recentPictureList);
}

void LoadRecentFileLists()
{
    const struct {
        int list;
        QString tag;
    } lists[] = {{recentPictureList, QString()}, {recentDocumentList, documentTag}};
    for (const auto& l : lists) {
        QString section, prefix;
        GetRecentKeysForList(l.list, section, prefix);
        SaveRecentFileList(readSlots(section, prefix, GetRecentMaximum(l.list)), l.tag);
    }
}

void SaveRecentFileList(const QStringList& paths, const QString& tag)
{
    QString section, prefix;
    GetRecentKeysForTag(tag, section, prefix);
    int maximum = GetRecentMaximumForTag(tag);
    // Every slot is written, the ones past the list as blanks.
    const int slotCount = std::max(maximum, int(paths.size()));
    for (int i = 0; i < slotCount; ++i)
        CProfileHelper::WriteProfileString(section, slotEntry(prefix, i), i < paths.size() ? paths[i] : QString());
    CProfileHelper::WriteProfileInt(section, presentCountEntry, int(paths.size()));
}

int FindRecentFile(const QString& path, const QString& tag)
{
    QString section, prefix;
    GetRecentKeysForTag(tag, section, prefix);
    int count = presentCount(section);
    for (int i = 0; i < count; ++i)
        if (CProfileHelper::GetProfileString(section, slotEntry(prefix, i)) == path)
            return i;
    return -1;
}

QStringList ReadRecentFileEntries(int list)
{
    QString section, prefix;
    GetRecentKeysForList(list, section, prefix);
    return readSlots(section, prefix, presentCount(section));
}
