#include "document/MultiLineFile.h"

#include "common/ArchiveFile.h"
#include "common/HistoryFile.h"
#include "objects/NolText.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"

namespace MultiLineFile {

QString Tag()
{
    return QStringLiteral("NOLU_MLH_%1").arg(kVersion);
}

QString HistoryPath()
{
    return HistoryFilePath(QStringLiteral("MultiLine.hst"));
}

void Store(CArchive& ar, const QStringList& paragraphs, CNolText& templateText)
{
    ar << Tag();
    ar << int32_t(paragraphs.size());
    for (const QString& text : paragraphs)
        ar << text;
    templateText.Serialize(ar, 0, 0);
}

void Load(CArchive& ar, QStringList& paragraphs, std::unique_ptr<CNolText>& templateText)
{
    QString tag;
    ar >> tag;
    int32_t count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::badCount);
    // Every string takes at least its one length byte.
    ar.CheckRemaining(quint64(count), 1);
    QStringList texts;
    texts.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        QString text;
        ar >> text;
        texts << text;
    }
    auto text = std::make_unique<CNolText>();
    text->Serialize(ar, 0, 0);
    paragraphs = texts;
    templateText = std::move(text);
}

bool ReadFile(const QString& path, QStringList& paragraphs, std::unique_ptr<CNolText>& templateText)
{
    std::unique_ptr<CArchive> ar = OpenArchive(path, true);
    if (!ar)
        return false;
    try {
        Load(*ar, paragraphs, templateText);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

bool WriteFile(const QString& path, const QStringList& paragraphs, CNolText& templateText)
{
    std::unique_ptr<CArchive> ar = OpenArchive(path, false);
    if (!ar)
        return false;
    try {
        Store(*ar, paragraphs, templateText);
    } catch (const CArchiveException&) {
        return false;
    }
    return CloseArchive(std::move(ar));
}

}  // namespace MultiLineFile
