#include "paper/PaperSet.h"

#include "common/ArchiveFile.h"
#include "paper/PaperArchiveIO.h"
#include "paper/PaperStrings.h"
#include "common/FileHelpers.h"
#include "common/FileTag.h"
#include "platform/Archive.h"

#include <QHash>

namespace {

const QString kemTagFormat = QStringLiteral("NOLU_KEM_%d");

// The fewest bytes one entry of the set record takes, by version: what the
// count is checked against before anything is read.
quint64 smallestEntry(int version)
{
    constexpr quint64 tenValues = 40;
    constexpr quint64 emptyString = 1;
    switch (version) {
    case 1: return tenValues + emptyString;
    case 2: return 2 + tenValues + emptyString;
    case 3: return tenValues + emptyString + 16;
    default: return 4 + emptyString;
    }
}

std::unique_ptr<CPaperInfo> readOldObjectBlock(CArchive& ar)
{
    CArchive::ClassTag tag = ar.ReadObjectTag();
    bool isClass = tag.kind == CArchive::ClassTag::newClass || tag.kind == CArchive::ClassTag::knownClass;
    if (!isClass || tag.className != CPaperInfo::className || tag.schema != 0)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("not a block object"));
    auto block = std::make_unique<CPaperInfo>();
    block->Serialize(ar);
    return block;
}

}  // namespace

CPaperSet::CPaperSet(Ownership ownership) : m_owning(ownership == owning) {}

CPaperSet::~CPaperSet()
{
    RemoveAll(true);
}

void CPaperSet::Swap(CPaperSet& other)
{
    m_papers.swap(other.m_papers);
    std::swap(m_owning, other.m_owning);
}

CPolyPaper* CPaperSet::GetAt(int32_t i) const
{
    if (i < 0 || i >= GetCount())
        return nullptr;
    return m_papers[i];
}

int32_t CPaperSet::IndexOf(const CPolyPaper* paper) const
{
    if (!paper)
        return -1;
    return int32_t(m_papers.indexOf(const_cast<CPolyPaper*>(paper)));
}

void CPaperSet::Remove(const CPolyPaper* paper)
{
    int32_t i = IndexOf(paper);
    if (i >= 0)
        m_papers.removeAt(i);
}

int32_t CPaperSet::Add(CPolyPaper* paper)
{
    if (!paper)
        return -1;
    m_papers.append(paper);
    return GetCount() - 1;
}

int32_t CPaperSet::Add(std::unique_ptr<CPolyPaper> paper)
{
    return Add(paper.release());
}

CPolyPaper* CPaperSet::SetAt(int32_t i, CPolyPaper* paper)
{
    if (i < 0 || i >= GetCount())
        return nullptr;
    CPolyPaper* old = m_papers[i];
    m_papers[i] = paper;
    return old;
}

void CPaperSet::RemoveAll(bool deletePapers)
{
    // A view never deletes: its papers belong to another set.
    if (deletePapers && m_owning)
        qDeleteAll(m_papers);
    m_papers.clear();
}

std::vector<std::unique_ptr<CPolyPaper>> CPaperSet::TakeAll()
{
    std::vector<std::unique_ptr<CPolyPaper>> taken;
    if (m_owning)
        for (CPolyPaper* paper : m_papers)
            taken.emplace_back(paper);
    m_papers.clear();
    return taken;
}

bool CPaperSet::FindIndexByName(const QString& name, int32_t& index) const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (m_papers[i]->m_strName == name) {
            index = i;
            return true;
        }
    return false;
}

CPolyPaper* CPaperSet::FindByName(const QString& text, bool partial) const
{
    for (CPolyPaper* paper : m_papers) {
        bool hit = partial ? paper->m_strName.contains(text, Qt::CaseSensitive) : paper->m_strName == text;
        if (hit)
            return paper;
    }
    return nullptr;
}

int32_t CPaperSet::FilterByName(const QString& text, CPaperSet& target) const
{
    if (&target == this)
        return GetCount();
    if (target.m_owning) {
        if (!target.IsEmpty())
            return target.GetCount();
        target.m_owning = false;
    }
    // Full-width letters upper-case as well as the single-byte ones.
    QString wanted = text.toUpper();
    for (CPolyPaper* paper : m_papers)
        if (paper->m_strName.toUpper().contains(wanted))
            target.Add(paper);
    return target.GetCount();
}

bool CPaperSet::FindSame(const CPolyPaper* paper, int32_t& index) const
{
    if (!paper)
        return false;
    for (int32_t i = 0; i < GetCount(); ++i)
        if (m_papers[i]->m_strName == paper->m_strName && paper->HasSameLayout(m_papers[i])) {
            index = i;
            return true;
        }
    return false;
}

void CPaperSet::GetMakers(QStringList& list) const
{
    list.clear();
    for (const CPolyPaper* paper : m_papers)
        if (!list.contains(paper->m_strMaker))
            list.append(paper->m_strMaker);
}

void CPaperSet::GetUses(QStringList& list) const
{
    list.clear();
    for (const CPolyPaper* paper : m_papers)
        if (!list.contains(paper->m_strUse))
            list.append(paper->m_strUse);
}

int32_t CPaperSet::Merge(const CPaperSet* other, QString& report)
{
    report.clear();
    if (!other)
        return 0;
    // First index of each name, as FindIndexByName would find it.
    QHash<QString, int32_t> firstByName;
    for (int32_t i = GetCount() - 1; i >= 0; --i)
        firstByName.insert(m_papers[i]->m_strName, i);
    int32_t count = 0;
    // A set merged into itself would grow while it is walked: walk a snapshot.
    const QList<CPolyPaper*> incoming = other->m_papers;
    for (const CPolyPaper* paper : incoming) {
        auto known = firstByName.constFind(paper->m_strName);
        if (known != firstByName.constEnd()) {
            m_papers[*known]->CopyFrom(*paper);
        } else {
            firstByName.insert(paper->m_strName, Add(paper->Clone()));
            report += paper->m_strName + u'\n';
        }
        ++count;
    }
    return count;
}

void CPaperSet::AddMissing(CPaperSet* source, const CPaperSet* exclude, int32_t mark)
{
    if (!source || !exclude)
        return;
    const QList<CPolyPaper*> papers = source->m_papers;
    for (CPolyPaper* paper : papers) {
        int32_t index = 0;
        if (paper->m_nOffered != 0 || exclude->FindIndexByName(paper->m_strName, index))
            continue;
        Add(paper->Clone());
        paper->m_nOffered = mark;
    }
}

void CPaperSet::Store(CArchive& ar) const
{
    CPaperStringScope strings(ar);
    ar << int32_t(m_papers.size());
    for (const CPolyPaper* paper : m_papers)
        paper->Store(ar);
}

void CPaperSet::loadEntries(CArchive& ar, int version)
{
    CPaperStringScope strings(ar);
    int32_t count = ar.Get<int32_t>();
    if (version < 1)
        return;
    if (count < 0)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("negative paper count"));
    ar.CheckRemaining(quint64(count), smallestEntry(version));
    for (int32_t i = 0; i < count; ++i) {
        if (version >= 4) {
            auto paper = std::make_unique<CPolyPaper>();
            paper->Serialize(ar, version);
            Add(std::move(paper));
            continue;
        }
        // The oldest files hold one block per entry; each becomes a paper named after it.
        std::unique_ptr<CPaperInfo> block;
        if (version == 2) {
            block = readOldObjectBlock(ar);
        } else {
            block = std::make_unique<CPaperInfo>();
            block->SerializeVersion(ar, version);
        }
        auto paper = std::make_unique<CPolyPaper>();
        paper->AddBlock(std::move(block), QString(), true);
        Add(std::move(paper));
    }
}

void CPaperSet::Serialize(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    CPaperSet loaded;
    loaded.loadEntries(ar, version);
    RemoveAll(true);
    Swap(loaded);
}

PaperFileStatus CPaperSet::LoadFile(const QString& path)
{
    auto ar = OpenPaperFileForLoad(path);
    if (!ar)
        return PaperFileStatus::cannotOpen;
    try {
        QString prefix, kind;
        int version = -1;
        ReadTagHeader(*ar, prefix, kind, version);
        // Any other file read as a paper set would replace the papers with rubbish.
        if (prefix != QLatin1String("NOLU") || kind != QLatin1String("KEM") || version < 0 || version > currentVersion)
            return PaperFileStatus::notPaperFile;
        Serialize(*ar, version);
    } catch (const CArchiveException&) {
        return PaperFileStatus::damaged;
    }
    return PaperFileStatus::ok;
}

bool CPaperSet::SaveFile(const QString& path) const
{
    return StoreArchiveFile(path, [&](CArchive& ar) {
        ar << MakeTag(kemTagFormat, currentVersion);
        Store(ar);
    });
}

QString CPaperSet::ClipFilePath()
{
    return GetAppFilePath(QStringLiteral("paperclip.tmp"));
}

bool CPaperSet::CopyToClipFile() const
{
    return StoreArchiveFile(ClipFilePath(), [&](CArchive& ar) {
        Store(ar);
    });
}

bool CPaperSet::PasteFromClipFile()
{
    auto ar = OpenPaperFileForLoad(ClipFilePath());
    if (!ar)
        return false;
    try {
        Serialize(*ar, currentVersion);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}
