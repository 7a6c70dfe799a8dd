#include "paper/PaperComboBox.h"

#include "common/ArchiveFile.h"
#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "common/FileTag.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"

#include <QFileInfo>

namespace {

// A fresh set from the archive, or an empty one when the record is damaged.
void readPaperSet(CArchive& ar, int version, CPaperSet& into)
{
    if (version < 0 || version > CPaperSet::currentVersion)
        return;
    CPaperSet loaded;
    try {
        loaded.Serialize(ar, version);
    } catch (const CArchiveException&) {
        return;
    }
    into.Swap(loaded);
}

QString templateFilePath()
{
    const QString named = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("Template"),
                                                           QStringLiteral("template.knw"));
    return QFileInfo(named).isRelative() ? GetAppFilePath(named) : named;
}

}  // namespace

CPaperComboBox::CPaperComboBox(QWidget* parent) : QComboBox(parent) {}

CPaperComboBox::~CPaperComboBox()
{
    // The entries go before the papers they point to.
    clear();
}

void CPaperComboBox::clearEntries()
{
    clear();
    m_papers.RemoveAll(true);
}

bool CPaperComboBox::FillFromPaperFile(const QString& path)
{
    clearEntries();
    m_bListsBlocks = m_bBlockMode;
    auto ar = OpenArchive(path, true);
    if (!ar)
        return false;
    QString tag;
    try {
        *ar >> tag;
    } catch (const CArchiveException&) {
        return false;
    }
    if (tag.isEmpty())
        return false;
    QString prefix;
    QString kind;
    int version = -1;
    ParseTag(tag, prefix, kind, version);
    if (prefix == QLatin1String("NOLU") && kind == QLatin1String("KEM"))
        readPaperSet(*ar, version, m_papers);

    for (CPolyPaper* paper : m_papers) {
        if (!m_bBlockMode) {
            addItem(paper->GetName(), QVariant::fromValue(quintptr(paper)));
            continue;
        }
        for (int i = 0; i < paper->GetBlockCount(); ++i) {
            CPaperInfo* block = paper->GetBlock(i);
            addItem(block->m_strName, QVariant::fromValue(quintptr(block)));
        }
    }
    return true;
}

void CPaperComboBox::FillFromTemplateFile()
{
    FillFromPaperFile(templateFilePath());
    insertItem(0, QStringLiteral("自分で設定する"));
    setCurrentIndex(0);
}

CPolyPaper* CPaperComboBox::GetPaper(int index) const
{
    if (m_bListsBlocks || index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<CPolyPaper*>(itemData(index).value<quintptr>());
}

CPaperInfo* CPaperComboBox::GetBlock(int index) const
{
    if (!m_bListsBlocks || index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<CPaperInfo*>(itemData(index).value<quintptr>());
}
