#include "paper/PaperFiles.h"

#include "common/ArchiveFile.h"
#include "paper/PaperArchiveIO.h"
#include "common/FileTag.h"
#include "platform/Archive.h"
#include "platform/UserPrompt.h"

#include <QFileInfo>

namespace {

const QString kwaTagFormat = QStringLiteral("NOLU_KWA_%d");
// Paper records exist from this version on; an older archive holds nothing to import.
constexpr int firstPaperRecordVersion = 4;

void tellOpenFailed()
{
    UserPrompt::MessageBox(PaperOpenFailedMessage(), MB_OK | MB_ICONSTOP);
}

}  // namespace

QString PaperOpenFailedMessage()
{
    return QStringLiteral("用紙ファイルのオープンに失敗しました。");
}

QString PaperCreateFailedMessage()
{
    return QStringLiteral("用紙ファイル作成に失敗しました。");
}

QString PaperMergedMessage(int32_t count, const QString& report)
{
    return QStringLiteral("以下の合計%1枚の用紙データを合成しました。Enterを押してください。\n\n%2").arg(count).arg(report);
}

bool IsPaperArchivePath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("kwa"), Qt::CaseInsensitive) == 0;
}

bool SavePaperArchive(const CPolyPaper& paper, const QString& path)
{
    return StoreArchiveFile(path, [&](CArchive& ar) {
        ar << MakeTag(kwaTagFormat, CPaperSet::currentVersion);
        paper.Store(ar);
    });
}

bool ExportPaperArchive(const CPolyPaper& paper, const QString& path)
{
    if (SavePaperArchive(paper, path))
        return true;
    UserPrompt::MessageBox(PaperCreateFailedMessage(), MB_OK | MB_ICONSTOP);
    return false;
}

PaperArchiveStatus LoadPaperArchive(const QString& path, std::unique_ptr<CPolyPaper>& paper)
{
    paper.reset();
    auto ar = OpenPaperFileForLoad(path);
    if (!ar)
        return PaperArchiveStatus::cannotOpen;
    try {
        QString prefix, kind;
        int version = -1;
        ReadTagHeader(*ar, prefix, kind, version);
        if (prefix != QLatin1String("NOLU") || kind != QLatin1String("KWA") || version < firstPaperRecordVersion ||
            version > CPaperSet::currentVersion)
            return PaperArchiveStatus::otherKind;
        auto read = std::make_unique<CPolyPaper>();
        read->Serialize(*ar, version);
        paper = std::move(read);
    } catch (const CArchiveException&) {
        return PaperArchiveStatus::damaged;
    }
    return PaperArchiveStatus::ok;
}

std::unique_ptr<CPolyPaper> ImportPaperArchive(const QString& path)
{
    std::unique_ptr<CPolyPaper> paper;
    switch (LoadPaperArchive(path, paper)) {
    case PaperArchiveStatus::ok: return paper;
    case PaperArchiveStatus::otherKind: return nullptr;
    case PaperArchiveStatus::cannotOpen:
    case PaperArchiveStatus::damaged: break;
    }
    tellOpenFailed();
    return nullptr;
}

std::unique_ptr<CPaperSet> ReadPaperFileForImport(const QString& path)
{
    auto set = std::make_unique<CPaperSet>();
    if (set->LoadFile(path) != PaperFileStatus::ok) {
        tellOpenFailed();
        return nullptr;
    }
    return set;
}
