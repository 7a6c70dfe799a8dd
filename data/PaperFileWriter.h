#pragma once
// Turning the shipped papers into the paper model and writing them as a
// paper-information file (the layout of default.kem and template.knw).

#include "data/PaperCatalog.h"

#include <QString>

#include <memory>
#include <vector>

class CPaperSet;
class CPolyPaper;

namespace catalog {

// The paper with its blocks, each on the paper's sheet; the category path
// is "@@@" + maker + "@@@" + use.
std::unique_ptr<CPolyPaper> MakePolyPaper(const Paper& paper);
void FillPaperSet(const std::vector<Paper>& papers, CPaperSet& set);

// False with a message when the file could not be written; an older file
// at the path then stays as it was.
bool WritePaperFile(const QString& path, const std::vector<Paper>& papers, QString& error);

}   // namespace catalog
