#include "data/PaperFileWriter.h"

#include "common/ArchiveFile.h"
#include "common/FileTag.h"

namespace catalog {

namespace {

constexpr int kFileVersion = 11;

void writeBlock(CArchive& ar, const Block& block, const Paper& paper)
{
    ar << block.topMm << block.leftMm << block.gapVMm << block.gapHMm;
    ar << int32_t(block.cols) << int32_t(block.rows);
    ar << block.widthMm << block.heightMm << paper.sheetWidthMm << paper.sheetHeightMm;
    ar << block.name;
    const float noMargin = 0;
    ar << noMargin << noMargin << noMargin << noMargin;          // inner margins
    ar << noMargin << noMargin << noMargin << noMargin << noMargin;   // ruled lines
    ar << block.shape;
    ar << int32_t(0);   // rotation
    ar << block.holeMm;
    ar << QString();    // reserved
}

void writePaper(CArchive& ar, const Paper& paper)
{
    ar << int32_t(paper.blocks.size());
    ar << paper.name;
    ar << QStringLiteral("@@@") + paper.maker + QStringLiteral("@@@") + paper.use;
    ar << paper.use << paper.maker;
    ar << int32_t(0);   // not offered to anybody yet
    for (const Block& block : paper.blocks)
        writeBlock(ar, block, paper);
}

}   // namespace

bool WritePaperFile(const QString& path, const std::vector<Paper>& papers, QString& error)
{
    std::unique_ptr<CArchive> ar = OpenArchive(path, false);
    if (!ar) {
        error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    *ar << MakeTag(QStringLiteral("NOLU_KEM_%d"), kFileVersion);
    *ar << int32_t(papers.size());
    for (const Paper& paper : papers)
        writePaper(*ar, paper);
    if (ar->HadUnmappableText()) {
        error = QStringLiteral("a paper name holds characters that Shift-JIS cannot store");
        return false;
    }
    if (!CloseArchive(std::move(ar))) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}   // namespace catalog
