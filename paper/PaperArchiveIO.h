#pragma once
// Opening a paper file for reading. The file is read whole into memory first
// (paper files are small): the archive then checks every count against the
// bytes left without asking the file system each time.

#include "platform/Archive.h"

#include <memory>

// Null when the file cannot be opened or is larger than any paper file can be.
std::unique_ptr<CArchive> OpenPaperFileForLoad(const QString& path);
