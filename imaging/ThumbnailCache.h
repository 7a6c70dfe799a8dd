#pragma once
// The per-folder thumbnail cache file "nolupre.thm": a reserved word, a count
// and the thumbnails' JPEG records. Writing it needs the user's leave, asked
// once per installation and kept in the settings.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

class CDibList;

namespace ThumbnailCache {

inline constexpr const char* kFileName = "nolupre.thm";

// One record as the file holds it: the full path of the picture file the
// thumbnail was made from and the thumbnail's JPEG (empty: a zero-length
// record, which names no file).
struct Record {
    QString name;
    QByteArray jpeg;
};

// The cache file of a folder.
QString CachePath(const QString& folder);

// 1 when cache files may be read and written, else 0; asks the user the
// first time and keeps the answer.
int CanSave();

// Writes the list as the folder's cache file (through a temporary file, so
// a failed write keeps the old cache); false when it could not be written.
bool Write(const QString& folder, CDibList& list);

// Appends the pictures of the folder's cache file to the list. False when
// there is no readable cache; a damaged file raises CArchiveException with
// the pictures read before the damage appended.
bool Read(const QString& folder, CDibList& list);

// Writes the records as the folder's cache file in the same way.
bool WriteRecords(const QString& folder, const std::vector<Record>& records);

// The records of the folder's cache file without decoding them, and the
// time the file was written (its modification time). False when there is no regular, readable cache
// file. A damaged file gives the records before the damage and sets `damaged`.
bool ReadRecords(const QString& folder, std::vector<Record>& records, QDateTime& written, bool& damaged);

}  // namespace ThumbnailCache
