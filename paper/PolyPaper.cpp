#include "paper/PolyPaper.h"

#include "common/ArchiveFile.h"
#include "paper/PaperArchiveIO.h"
#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "common/StringHelpers.h"
#include "paper/PaperStrings.h"
#include "platform/Archive.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString categoryMark = QStringLiteral("@@@");
constexpr int currentVersion = 11;

}  // namespace

CPolyPaper::CPolyPaper() = default;
CPolyPaper::~CPolyPaper() = default;

CPaperInfo* CPolyPaper::GetBlock(int32_t i) const
{
    if (i < 0 || i >= GetBlockCount())
        return nullptr;
    return m_blocks[size_t(i)].get();
}

int32_t CPolyPaper::IndexOfBlock(const CPaperInfo* block) const
{
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i].get() == block)
            return int32_t(i);
    return -1;
}

void CPolyPaper::takeSheetSize(const CPaperInfo& block, bool widen)
{
    if (widen) {
        m_fSheetWidth = std::max(m_fSheetWidth, block.m_fSheetWidth);
        m_fSheetHeight = std::max(m_fSheetHeight, block.m_fSheetHeight);
    } else {
        m_fSheetWidth = block.m_fSheetWidth;
        m_fSheetHeight = block.m_fSheetHeight;
    }
}

void CPolyPaper::AddBlock(std::unique_ptr<CPaperInfo> block, const QString& name, bool widen)
{
    if (!block)
        return;
    m_nStickerCount += block->GetStickerCount();
    takeSheetSize(*block, widen);
    if (!name.isEmpty())
        m_strName = name;
    else if (m_strName.isEmpty())
        m_strName = block->m_strName;
    m_blocks.push_back(std::move(block));
}

void CPolyPaper::SetBlock(std::unique_ptr<CPaperInfo> block, int32_t i, bool widen)
{
    if (!block || i < 0 || i > GetBlockCount())
        return;
    takeSheetSize(*block, widen);
    if (i == GetBlockCount()) {
        m_nStickerCount += block->GetStickerCount();
        m_blocks.push_back(std::move(block));
        return;
    }
    std::unique_ptr<CPaperInfo>& slot = m_blocks[size_t(i)];
    m_nStickerCount += block->GetStickerCount() - slot->GetStickerCount();
    slot = std::move(block);
}

void CPolyPaper::RemoveBlockAt(int32_t i)
{
    if (i < 0 || i >= GetBlockCount())
        return;
    m_nStickerCount -= m_blocks[size_t(i)]->GetStickerCount();
    m_blocks.erase(m_blocks.begin() + i);
}

void CPolyPaper::RemoveBlock(const CPaperInfo* block)
{
    RemoveBlockAt(IndexOfBlock(block));
}

void CPolyPaper::RemoveAllBlocks()
{
    m_blocks.clear();
    m_nStickerCount = 0;
    m_strName.clear();
    m_fSheetWidth = 0;
    m_fSheetHeight = 0;
}

std::vector<std::unique_ptr<CPaperInfo>> CPolyPaper::DetachBlocks()
{
    std::vector<std::unique_ptr<CPaperInfo>> blocks;
    blocks.swap(m_blocks);
    m_nStickerCount = 0;
    return blocks;
}

void CPolyPaper::CreateBlocks(int32_t n, bool clear)
{
    if (clear) {
        m_blocks.clear();
        m_nStickerCount = 0;
    }
    for (int32_t k = 0; k < n; ++k)
        AddBlock(std::make_unique<CPaperInfo>(0, 0, 0, 0, 1, 1, 0, 0, m_fSheetWidth, m_fSheetHeight, QString(), 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, CPaperInfo::RectangleShape(), 0),
                 QString(), true);
}

void CPolyPaper::CopyFrom(const CPolyPaper& other)
{
    if (&other == this)
        return;
    m_blocks.clear();
    m_nStickerCount = 0;
    for (const auto& block : other.m_blocks) {
        m_nStickerCount += block->GetStickerCount();
        m_blocks.push_back(std::make_unique<CPaperInfo>(*block));
    }
    m_strName = other.m_strName;
    m_fSheetWidth = other.m_fSheetWidth;
    m_fSheetHeight = other.m_fSheetHeight;
    m_strMaker = other.m_strMaker;
    m_strUse = other.m_strUse;
}

std::unique_ptr<CPolyPaper> CPolyPaper::Clone() const
{
    auto copy = std::make_unique<CPolyPaper>();
    copy->CopyFrom(*this);
    copy->m_strCategory = m_strCategory;
    return copy;
}

std::unique_ptr<CPolyPaper> CPolyPaper::ExactCopy() const
{
    std::unique_ptr<CPolyPaper> copy = Clone();
    copy->KeepFileValuesOf(*this);
    return copy;
}

void CPolyPaper::KeepFileValuesOf(const CPolyPaper& other)
{
    m_strCategory = other.m_strCategory;
    m_nOffered = other.m_nOffered;
    for (size_t i = 0; i < m_blocks.size() && i < other.m_blocks.size(); ++i)
        m_blocks[i]->m_strReserved = other.m_blocks[i]->m_strReserved;
}

bool CPolyPaper::HasSameContent(const CPolyPaper& other) const
{
    if (m_strMaker != other.m_strMaker || m_strUse != other.m_strUse || m_fSheetWidth != other.m_fSheetWidth
        || m_fSheetHeight != other.m_fSheetHeight || m_blocks.size() != other.m_blocks.size())
        return false;
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (!m_blocks[i]->HasSameValues(*other.m_blocks[i]))
            return false;
    return true;
}

void CPolyPaper::RecountStickers()
{
    m_nStickerCount = 0;
    for (const auto& block : m_blocks)
        m_nStickerCount += block->GetStickerCount();
}

void CPolyPaper::SetSheetSize(float widthMm, float heightMm)
{
    m_fSheetWidth = widthMm;
    m_fSheetHeight = heightMm;
    for (auto& block : m_blocks) {
        block->m_fSheetWidth = widthMm;
        block->m_fSheetHeight = heightMm;
    }
}

void CPolyPaper::ClearBlockSheetSizes()
{
    for (auto& block : m_blocks) {
        block->m_fSheetWidth = 0;
        block->m_fSheetHeight = 0;
    }
}

Size CPolyPaper::GetSheetSize(int32_t scale) const
{
    auto scaled = [scale](float mm) {
        return int32_t(std::clamp<int64_t>(int64_t(TruncToInt(mm)) * scale, INT32_MIN, INT32_MAX));
    };
    return {scaled(m_fSheetWidth), scaled(m_fSheetHeight)};
}

CPaperInfo* CPolyPaper::GetBlockOfSticker(int32_t n) const
{
    if (n < 0 || m_blocks.empty())
        return nullptr;
    int64_t end = 0;
    for (const auto& block : m_blocks) {
        end += block->GetStickerCount();
        if (n < end)
            return block.get();
    }
    return m_blocks.back().get();
}

bool CPolyPaper::HasSameLayout(const CPolyPaper* other) const
{
    if (!other || other->m_nStickerCount == 0)
        return false;
    const CPaperInfo* a = GetBlock(0);
    const CPaperInfo* b = other->GetBlock(0);
    if (!a || !b)
        return false;
    return a->m_fTop == b->m_fTop && a->m_fLeft == b->m_fLeft && a->m_fGapV == b->m_fGapV && a->m_fGapH == b->m_fGapH &&
           a->m_nCols == b->m_nCols && a->m_nRows == b->m_nRows && a->m_strShape == b->m_strShape &&
           a->m_fWidth == b->m_fWidth && a->m_fHeight == b->m_fHeight;
}

std::unique_ptr<CPolyPaper> CPolyPaper::CreateRotated(int type) const
{
    if (type < 0 || type > 2)
        return nullptr;
    auto turned = std::make_unique<CPolyPaper>();
    turned->CopyFrom(*this);
    Size sheet = turned->GetSheetSize(1);
    for (int32_t i = 0; i < turned->GetBlockCount(); ++i)
        turned->SetBlock(turned->GetBlock(i)->CreateRotated(type), i, false);
    if (type != 2)
        turned->SetSheetSize(float(sheet.cy), float(sheet.cx));
    return turned;
}

QString CPolyPaper::LogInfoLine() const
{
    return QStringLiteral("[%1] %2×%3 シール数%4")
        .arg(m_strName)
        .arg(TruncToInt(m_fSheetWidth))
        .arg(TruncToInt(m_fSheetHeight))
        .arg(m_nStickerCount);
}

void CPolyPaper::repairCategory()
{
    if (m_strCategory.isEmpty())
        m_strCategory = categoryMark + m_strMaker + categoryMark + m_strUse;
    if (!m_strUse.isEmpty() && !m_strMaker.isEmpty())
        return;
    QStringList parts;
    SplitString(parts, m_strCategory, categoryMark);
    // The splitter gives an empty field as the mark itself: such a part names nothing.
    auto named = [](const QString& part) { return part == categoryMark ? OtherName() : part; };
    if (parts.size() == 3) {
        m_strMaker = named(parts[1]);
        m_strUse = named(parts[2]);
    } else if (parts.size() == 2) {
        m_strMaker = OtherName();
        m_strUse = named(parts[1]);
    } else {
        m_strMaker = OtherName();
        m_strUse = OtherName();
    }
}

void CPolyPaper::Store(CArchive& ar) const
{
    ar << int32_t(m_blocks.size());
    WritePaperString(ar, m_strName);
    WritePaperString(ar, m_strCategory);
    WritePaperString(ar, m_strUse);
    WritePaperString(ar, m_strMaker);
    ar << m_nOffered;
    for (const auto& block : m_blocks)
        block->SerializeVersion(ar, currentVersion);
}

void CPolyPaper::Serialize(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    RemoveAllBlocks();
    m_strCategory.clear();
    m_strMaker = OtherName();
    m_strUse = OtherName();
    m_nOffered = 0;
    if (version < 4)
        return;
    int32_t blockCount = ar.Get<int32_t>();
    // Every block record holds at least its ten values, a name and four margins.
    constexpr quint64 smallestBlock = 10 * 4 + 1 + 4 * 4;
    if (blockCount < 0 || blockCount > maxBlocks)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("block count %1").arg(blockCount));
    ar.CheckRemaining(quint64(blockCount), smallestBlock);
    QString name = ReadPaperString(ar);
    if (version >= 5)
        m_strCategory = ReadPaperString(ar);
    if (version >= 10) {
        m_strUse = ReadPaperString(ar);
        m_strMaker = ReadPaperString(ar);
        repairCategory();
    }
    if (version >= 11)
        ar >> m_nOffered;
    for (int32_t i = 0; i < blockCount; ++i) {
        auto block = std::make_unique<CPaperInfo>();
        block->SerializeVersion(ar, version);
        if (int64_t(m_nStickerCount) + block->GetStickerCount() > maxStickers)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("too many stickers"));
        AddBlock(std::move(block), name, false);
    }
    if (blockCount == 0)
        m_strName = name;
}

QString CPolyPaper::ClipFilePath()
{
    return GetAppFilePath(QStringLiteral("sheelclip.tmp"));
}

bool CPolyPaper::CopyToClipFile() const
{
    return StoreArchiveFile(ClipFilePath(), [&](CArchive& ar) {
        Store(ar);
    });
}

bool CPolyPaper::PasteFromClipFile()
{
    auto ar = OpenPaperFileForLoad(ClipFilePath());
    if (!ar)
        return false;
    CPolyPaper clip;
    try {
        clip.Serialize(*ar, currentVersion);
    } catch (const CArchiveException&) {
        return false;
    }
    for (auto& block : clip.DetachBlocks())
        AddBlock(std::move(block), QString(), true);
    return true;
}
