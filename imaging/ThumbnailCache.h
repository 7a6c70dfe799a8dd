#pragma once
// The per-folder thumbnail cache file "nolupre.thm": a reserved word, a count
// and the thumbnails' JPEG records. Writing it needs the user's leave, asked
// once per installation and kept in the settings.

#include <QString>

class CDibList;

namespace ThumbnailCache {

inline constexpr const char* kFileName = "nolupre.thm";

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

}  // namespace ThumbnailCache
