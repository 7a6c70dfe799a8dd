// The recent-file lists the document feeds: documents under a document key,
// pictures under the empty key.

#include "document/NoluDoc.h"

#include "common/ProfileHelper.h"
#include "common/RecentFileList.h"

BOOL CNoluDoc::OnOpenRecentFile(int command)
{
    const bool document = command < recentPictureCommandBase;
    const QString key = document ? QStringLiteral("NOLU_NOL") : QString();
    const int position = command - (document ? recentDocumentCommandBase : recentPictureCommandBase);
    const QStringList shown = ReadRecentFileEntries(document ? recentDocumentList : recentPictureList);
    if (position < 0 || position >= shown.size())
        return 0;
    const QString path = shown[position];
    if (OnOpenDocument(path))
        return 1;
    // A file that no longer opens leaves the list.
    QString section;
    QString prefix;
    GetRecentKeysForTag(key, section, prefix);
    const int slot = FindRecentFile(path, key);
    if (slot >= 0)
        CProfileHelper::WriteProfileString(section, prefix + QString::number(slot), QString());
    QStringList list;
    LoadRecentList(list, key);
    list.removeAll(QString());
    SaveRecentFileList(list, key);
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->RebuildRecentMenu(document ? recentDocumentList : recentPictureList);
    return 0;
}

void CNoluDoc::LoadRecentList(QStringList& list, const QString& key)
{
    QString section;
    QString prefix;
    GetRecentKeysForTag(key, section, prefix);
    const int count = CProfileHelper::GetProfileInt(section, QStringLiteral("PresentFileNum"), 0);
    for (int i = 0; i < count; ++i)
        list.append(CProfileHelper::GetProfileString(section, QStringLiteral("%1%2").arg(prefix).arg(i), QString()));
}

int CNoluDoc::FindInList(const QString& path, const QStringList& list)
{
    return int(list.lastIndexOf(path));
}

void CNoluDoc::AddToRecentList(const QString& path, const QString& key)
{
    QStringList list;
    LoadRecentList(list, key);
    const int found = FindInList(path, list);
    if (found >= 0)
        list.removeAt(found);
    list.prepend(path);
    const int maximum = CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("recentNolu"), 16);
    while (list.size() > maximum && !list.isEmpty())
        list.removeLast();
    SaveRecentFileList(list, key);
}

void CNoluDoc::OnUpdateRecentDocuments()
{
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->RebuildRecentMenu(recentDocumentList);
}

void CNoluDoc::OnUpdateRecentPictures()
{
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->RebuildRecentMenu(recentPictureList);
}
