#include "common/HistoryFile.h"

#include "common/ArchiveFile.h"
#include "common/FileHelpers.h"
#include "common/FileTag.h"
#include "platform/Archive.h"

namespace {

const QString historyTagFormat = QStringLiteral("NOLU_NIH_%d");
constexpr int historyVersion = 1;

// The version is the digit value of the tag's last character alone; neither
// the product nor the kind of the tag is compared.
int versionOfTag(const QString& tag)
{
    return tag.isEmpty() ? 0 : tag.back().unicode() - u'0';
}

}  // namespace

QString HistoryFileName(int kind)
{
    switch (kind) {
    case historyNewImage: return QStringLiteral("NewImageHistory.hst");
    case historyObjectLocation: return QStringLiteral("ObjectLocation.hst");
    case historyCustomColor: return QStringLiteral("CustomColor.hst");
    case historyPaperFavorite: return QStringLiteral("PaperFavorite.hst");
    default: return {};
    }
}

QString HistoryFilePath(const QString& fileName)
{
    return GetAppFilePath(fileName);
}

QString HistoryFirstItemText(int kind)
{
    return kind == historyPaperFavorite ? QStringLiteral("お気に入りから選択") : QStringLiteral("手動設定");
}

std::vector<CHistoryEntry> ReadHistoryEntries(CArchive& ar)
{
    QString tag = ar.ReadString();
    bool withColor = versionOfTag(tag) > 0;
    int32_t count = ar.Get<int32_t>();
    std::vector<CHistoryEntry> entries;
    if (count <= 0)
        return entries;
    // The smallest entry: an empty name's length byte and the ints.
    ar.CheckRemaining(quint64(count), withColor ? 13 : 9);
    entries.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        CHistoryEntry entry;
        entry.m_strName = ar.ReadString();
        entry.m_nFirst = ar.Get<int32_t>();
        entry.m_nSecond = ar.Get<int32_t>();
        if (withColor)
            entry.m_crColor = ar.Get<uint32_t>();
        entries.push_back(entry);
    }
    return entries;
}

void WriteHistoryEntries(CArchive& ar, const std::vector<CHistoryEntry>& entries)
{
    ar << MakeTag(historyTagFormat, historyVersion);
    ar << int32_t(entries.size());
    for (const CHistoryEntry& entry : entries) {
        ar << entry.m_strName << int32_t(entry.m_nFirst) << int32_t(entry.m_nSecond) << uint32_t(entry.m_crColor);
    }
}

HistoryRead ReadHistoryFile(const QString& path, std::vector<CHistoryEntry>& entries)
{
    entries.clear();
    std::unique_ptr<CArchive> ar = OpenArchive(path, true);
    if (!ar || ar->BytesLeft() <= 0)
        return HistoryRead::missing;
    try {
        entries = ReadHistoryEntries(*ar);
        return HistoryRead::loaded;
    } catch (const CArchiveException&) {
        entries.clear();
        return HistoryRead::damaged;
    }
}

bool WriteHistoryFile(const QString& path, const std::vector<CHistoryEntry>& entries)
{
    return StoreArchiveFile(path, [&](CArchive& ar) {
        WriteHistoryEntries(ar, entries);
    });
}
