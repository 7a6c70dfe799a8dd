/*
 * Manages the numbered sticker slots, where a slot may hold null. Links between stickers are slot
 * numbers, not pointers, and GetEffective resolves them at the moment of use. MakeLinkCopy keeps
 * links one level deep during editing, and LinksAreSound checks the same rule for an array that
 * Load has just read. Load fills a separate array and exchanges it with this one through Swap, so
 * the stickers, paper name, rotation and CSV data change together.
 */
#include "document/SheelArray.h"

#include "document/CsvMergeData.h"
#include "document/DocumentHost.h"
#include "document/Sheel.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "platform/UserPrompt.h"

#include <algorithm>

CSheelArray::CSheelArray()
    : m_pCsv(std::make_unique<CCsvMergeData>()), m_pEmptyObjects(std::make_unique<CObjectList>())
{
}

CSheelArray::~CSheelArray()
{
    // The vector holds raw pointers and would not delete the stickers itself.
    RemoveAll();
}

void CSheelArray::RemoveAll()
{
    for (CSheel* sticker : m_stickers)
        delete sticker;
    m_stickers.clear();
}

CSheel* CSheelArray::GetAt(int i) const
{
    return IsValidIndex(i) ? m_stickers[size_t(i)] : nullptr;
}

void CSheelArray::SetAt(int i, CSheel* sticker, bool deleteOld)
{
    if (i < 0)
        return;
    // Growing fills the gap with null: storing at 5 in an array of 3 leaves slots 3 and 4 empty.
    if (i >= GetSize())
        m_stickers.resize(size_t(i) + 1, nullptr);
    CSheel*& slot = m_stickers[size_t(i)];
    // Storing the sticker that already stands here must not delete it. With deleteOld false the
    // old pointer is simply overwritten, so the caller must already hold it.
    if (deleteOld && slot != sticker)
        delete slot;
    slot = sticker;
    if (sticker)
        sticker->SetIndex(i);
}

// Unlike SetAt, this leaves the sticker's own index alone; the loaders and Replicate set it before
// adding.
void CSheelArray::Add(CSheel* sticker)
{
    m_stickers.push_back(sticker);
}

CSheel* CSheelArray::Detach(int i)
{
    if (!IsValidIndex(i))
        return nullptr;
    CSheel* sticker = m_stickers[size_t(i)];
    m_stickers.erase(m_stickers.begin() + i);
    return sticker;
}

BOOL CSheelArray::ResetAt(int i)
{
    CSheel* sticker = GetAt(i);
    if (!sticker)
        return 0;
    sticker->Reset();
    return 1;
}

void CSheelArray::ResetAll()
{
    for (CSheel* sticker : m_stickers) {
        if (sticker)
            sticker->Reset();
    }
}

CObjectList* CSheelArray::GetObjectsOf(int i) const
{
    if (CSheel* sticker = GetAt(i))
        return sticker->GetObjects();
    // One list serves every invalid index, so it is emptied on each such call; objects put into it
    // by an earlier caller do not survive.
    m_pEmptyObjects->DeleteAll();
    return m_pEmptyObjects.get();
}

CSheel* CSheelArray::GetEffective(int i) const
{
    CSheel* sticker = GetAt(i);
    if (sticker && sticker->IsLinked())
        return GetAt(sticker->GetLink());
    return sticker;
}

// Compares pointers, not contents. A null argument would match the first empty slot, so callers
// here rule out null first.
int CSheelArray::IndexOf(const CSheel* sticker) const
{
    const auto it = std::find(m_stickers.begin(), m_stickers.end(), sticker);
    return it == m_stickers.end() ? -1 : int(it - m_stickers.begin());
}

// Appends to the vector without clearing it. Empty slots add no entry, so the result can be
// shorter than this array.
void CSheelArray::GetIndicesIn(const CSheelArray& other, std::vector<uint16_t>& indices) const
{
    for (const CSheel* sticker : m_stickers) {
        if (sticker)
            indices.push_back(uint16_t(other.IndexOf(sticker)));
    }
}

void CSheelArray::DeleteByIndices(const std::vector<uint16_t>& indices)
{
    for (uint16_t index : indices) {
        // The slots stay, so other stickers keep their numbers. A repeated index finds null the
        // second time and is skipped.
        if (index < m_stickers.size() && m_stickers[index]) {
            delete m_stickers[index];
            m_stickers[index] = nullptr;
        }
    }
}

void CSheelArray::Swap(CSheelArray& other) noexcept
{
    // The empty list for invalid indexes is not exchanged, since it holds no document data.
    m_stickers.swap(other.m_stickers);
    m_strPaperName.swap(other.m_strPaperName);
    std::swap(m_nRotationRecord, other.m_nRotationRecord);
    m_pCsv.swap(other.m_pCsv);
}

int CSheelArray::MakeLinkCopy(int source, int target)
{
    if (source == target)
        return 0;
    CSheel* from = GetAt(source);
    CSheel* to = GetAt(target);
    if (!from || !to)
        return 0;
    // If sticker 2 links to 0, then MakeLinkCopy(2, 5) becomes MakeLinkCopy(0, 5). The recursion
    // goes one level at most, because it is entered only for an unlinked source.
    if (from->IsLinked()) {
        // A link always points at a sticker that holds its own data; a
        // source that pointed back at the target itself gives no link.
        if (from->GetLink() != target && IsValidIndex(from->GetLink()) && !GetAt(from->GetLink())->IsLinked())
            MakeLinkCopy(from->GetLink(), target);
        return 1;
    }
    to->Reset();
    to->CopyFrom(from, true);
    // Link and index are set after the copy, so that nothing taken over from the source can
    // replace them.
    to->SetLink(source);
    to->SetIndex(target);
    // Stickers that showed the target would now point at a link: they follow
    // the target to its new source (which, being unlinked, showed no one).
    for (int i = 0; i < GetSize(); ++i) {
        CSheel* other = GetAt(i);
        if (other && i != target && other->GetLink() == target)
            other->SetLink(source);
    }
    return 0;
}

int CSheelArray::Unlink(int i)
{
    CSheel* sticker = GetAt(i);
    if (!sticker || !sticker->IsLinked())
        return 0;
    // The sticker does not keep what it showed through the link; it becomes an empty plain one.
    sticker->Reset();
    return 1;
}

void CSheelArray::Transform(int i, int type, int angleType, int scope)
{
    if (!IsValidIndex(i))
        return;
    if (type == 1) {
        for (int k = 0; k < GetSize(); ++k) {
            // With i = 1 in an array of three, scope 0 turns sticker 1, scope 2 turns 0 and 2, and
            // other values turn all three.
            const bool selected = scope == 0 ? k == i : scope == 2 ? k != i : true;
            if (selected && GetAt(k))
                GetAt(k)->Rotate(angleType);
        }
    } else if (type == 2) {
        GetAt(i)->Blur(angleType);
    }
}

void CSheelArray::FlattenAllBackgroundObjects()
{
    for (CSheel* sticker : m_stickers) {
        if (sticker)
            sticker->FlattenMarkedObjects();
    }
}

QString CSheelArray::ImageInfoText(int i, const CPaperInfo* block) const
{
    const CSheel* sticker = GetAt(i);
    if (!sticker)
        return {};
    QString text;
    if (sticker->HasImage()) {
        const Size size = sticker->GetImageSize();
        text = QStringLiteral("シール番号 %1\n\n画像の場所 : %2\n\n画像サイズ : %3Pixel × %4Pixel\n\n使用色数 : %5bit\n\nサイズ : %6byte")
                   .arg(i)
                   .arg(sticker->GetPath())
                   .arg(size.cx)
                   .arg(size.cy)
                   .arg(sticker->GetImageBitCount())
                   .arg(sticker->GetImageByteSize());
    } else {
        text = QStringLiteral("シール番号 %1\n\n画像なし").arg(i);
    }
    if (block) {
        // Six significant digits without trailing zeros: 25.40 is shown as 25.4.
        const auto g = [](double v) { return QString::number(v, 'g', 6); };
        text += QStringLiteral("\n\n位置(%1mm,%2mm)\nサイズ(%3mm,%4mm)")
                    .arg(g(block->m_fLeft), g(block->m_fTop), g(block->m_fWidth), g(block->m_fHeight));
    }
    return text;
}

void CSheelArray::ShowPrintImage(int i, const CPolyPaper* paper) const
{
    if (i < 0 || i > GetSize()) {
        UserPrompt::MessageBox(QStringLiteral("画像がありません"), MB_OK);
        return;
    }
    if (!GetEffective(i))
        return;
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->ShowPrintImage(i, paper ? paper->GetBlockOfSticker(i) : nullptr);
}

void CSheelArray::ShowImageInfo(int i, const CPaperInfo* block) const
{
    const QString text = ImageInfoText(i, block);
    if (!text.isEmpty())
        UserPrompt::MessageBox(text, MB_OK);
}

bool CSheelArray::LinksAreSound() const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CSheel* sticker = GetAt(i);
        if (!sticker || !sticker->IsLinked())
            continue;
        const CSheel* source = GetAt(sticker->GetLink());
        // A null source covers both a link past the end and a link to an empty slot.
        if (sticker->GetLink() == i || !source || source->IsLinked())
            return false;
    }
    return true;
}
