#pragma once
// Opening an archive on a file and closing it again.
//
// A storing archive writes into a temporary file beside the target, which
// replaces the target only when CloseArchive has written every byte: a save
// that fails halfway leaves the old file as it was.

#include "platform/Archive.h"

#include <functional>
#include <memory>

// Null when the file cannot be opened (or, for storing, created). Only a
// regular file is opened for loading: never a device or a pipe.
std::unique_ptr<CArchive> OpenArchive(const QString& path, bool load);
// Writes out a storing archive and replaces the target; false when that failed.
bool CloseArchive(std::unique_ptr<CArchive> archive);
// Writes a whole file through `write`; false, and the old file kept, when the
// file cannot be created or any part of the writing failed.
bool StoreArchiveFile(const QString& path, const std::function<void(CArchive&)>& write);
