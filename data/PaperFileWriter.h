#pragma once
// Writing the shipped papers as a paper-information file (the layout of
// default.kem and template.knw, current version).

#include "data/PaperCatalog.h"

#include <QString>

#include <vector>

namespace catalog {

// False with a message when the file could not be written; an older file
// at the path then stays as it was.
bool WritePaperFile(const QString& path, const std::vector<Paper>& papers, QString& error);

}   // namespace catalog
