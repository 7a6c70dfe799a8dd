#pragma once
// The two recent-file lists, of label documents and of pictures, as they
// live in the settings store: entries "<prefix><position>" in the list's
// section plus "PresentFileNum", the count written last. A file tag without
// its version ("NOLU_NOL") or a list number selects the list.

#include <QString>
#include <QStringList>

enum RecentList : int {
    recentPictureList = 1,
    recentDocumentList = 2,   // any number other than 1 means the documents
};

enum : int {
    recentDocumentCommandBase = 15000,
    recentPictureCommandBase = 15100,
};

// Section and entry prefix of a list; returns the list's first command id.
int GetRecentKeysForList(int list, QString& section, QString& prefix);
// Section and entry prefix of the list a file tag selects: "NOLU_NOL" and
// "NOLU_NLQ" the documents, anything else the pictures.
void GetRecentKeysForTag(const QString& tag, QString& section, QString& prefix);

// How many entries the list may hold (settings Nolu / recentNolu, recentImage).
int GetRecentMaximum(int list);
int GetRecentMaximumForTag(const QString& tag);

// At start-up: reads both lists, drops the empty slots and writes them back.
void LoadRecentFileLists();
// Clears the first maximum slots of the tag's list, writes `paths` from
// position 0 and sets PresentFileNum to their number.
void SaveRecentFileList(const QStringList& paths, const QString& tag);
// Position of `path` among the first PresentFileNum entries (exact,
// case-sensitive); -1 when absent.
int FindRecentFile(const QString& path, const QString& tag);
// The non-empty entries among the first PresentFileNum of the list, in order.
QStringList ReadRecentFileEntries(int list);
