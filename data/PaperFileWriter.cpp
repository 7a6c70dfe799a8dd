#include "data/PaperFileWriter.h"

#include "paper/PaperSet.h"
#include "platform/Codepage932.h"

namespace catalog {

std::unique_ptr<CPolyPaper> MakePolyPaper(const Paper& paper)
{
    auto poly = std::make_unique<CPolyPaper>();
    constexpr float none = 0;
    for (const Block& b : paper.blocks) {
        auto block = std::make_unique<CPaperInfo>(b.topMm, b.leftMm, b.gapVMm, b.gapHMm, b.cols, b.rows, b.widthMm,
                                                  b.heightMm, paper.sheetWidthMm, paper.sheetHeightMm, b.name, none,
                                                  none, none, none, none, none, none, none, none, b.shape, b.holeMm);
        poly->AddBlock(std::move(block), paper.name, true);
    }
    poly->SetName(paper.name);
    poly->SetSheetSize(paper.sheetWidthMm, paper.sheetHeightMm);
    poly->m_strMaker = paper.maker;
    poly->m_strUse = paper.use;
    poly->m_strCategory = QStringLiteral("@@@") + paper.maker + QStringLiteral("@@@") + paper.use;
    return poly;
}

void FillPaperSet(const std::vector<Paper>& papers, CPaperSet& set)
{
    for (const Paper& paper : papers)
        set.Add(MakePolyPaper(paper));
}

bool WritePaperFile(const QString& path, const std::vector<Paper>& papers, QString& error)
{
    for (const Paper& paper : papers) {
        bool lossy = false;
        Codepage932::FromUnicode(paper.name + paper.maker + paper.use, &lossy);
        if (lossy) {
            error = QStringLiteral("%1: characters that Shift-JIS cannot store").arg(paper.name);
            return false;
        }
    }
    CPaperSet set;
    FillPaperSet(papers, set);
    if (!set.SaveFile(path)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}   // namespace catalog
