#include "document/UndoManager.h"

#include "common/ArchiveFile.h"
#include "common/FileHelpers.h"
#include "document/CsvMergeData.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PolyPaper.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <QBuffer>
#include <QFile>

namespace {

// Snapshot bodies are stored as the stickers of a document of this tag.
CDocumentHeader SnapshotHeader()
{
    CDocumentHeader header;
    header.product = QStringLiteral("NOLU");
    header.kind = QStringLiteral("NLQ");
    header.version = 13;
    return header;
}

// The least bytes a sticker record of a positions or properties step takes:
// its index (an object section adds its version and count).
constexpr quint64 kLeastPositionsRecord = 4;
constexpr quint64 kLeastPropertiesRecord = 4 + 4 + 4;

std::unique_ptr<CArchive> OpenStepForReading(int step)
{
    if (step < 1)
        return nullptr;
    return OpenArchive(CUndoManager::StepFileName(step), true);
}

int32_t ReadCheckedCount(CArchive& ar, quint64 leastBytesEach)
{
    const int32_t count = ar.Get<int32_t>();
    if (count < 0)
        throw CArchiveException(CArchiveException::badCount, QStringLiteral("undo step count"));
    ar.CheckRemaining(quint64(count), leastBytesEach);
    return count;
}

// An object of the same kind as `live`, for reading a record without touching `live`.
std::unique_ptr<CNolObject> ScratchObjectLike(CNolObject* live)
{
    std::unique_ptr<CNolObject> scratch = CObjectList::CreateObjectByTag(live->GetTypeTag());
    if (!scratch) {
        CNolObject* copy = nullptr;
        live->Clone(copy);
        scratch.reset(copy);
    }
    if (!scratch)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("object kind ") + live->GetTypeTag());
    return scratch;
}

// Gives `to` the record that `from` read, through the record's own form.
void CopyCurrentRecord(CNolObject* from, CNolObject* to)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        from->SerializeCurrent(ar);
        ar.Flush();
    }
    if (bytes.isEmpty())
        return;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    to->SerializeCurrent(ar);
}

} // namespace

// What a step file holds, read in full before the document changes.
struct CUndoManager::ParsedStep {
    int type = -1;
    // The document indexes of the stickers the step names, in file order.
    std::vector<int> indexes;

    // snapshot: the loaded stickers, one per index (kNoSticker for none)
    std::vector<uint16_t> listA;
    std::vector<std::unique_ptr<CSheel>> stickers;

    // positions: for each live object, its rectangle and a scratch object
    // that holds the record it gets back
    struct Position {
        CNolObject* live;
        Rect rect;
        std::unique_ptr<CNolObject> record;
    };
    std::vector<Position> positions;

    // properties: the live lists and the objects they get back
    struct Section {
        CObjectList* list;
        std::vector<std::unique_ptr<CNolObject>> objects;
    };
    std::vector<Section> sections;
};

// ---- borrowed stickers ----------------------------------------------------------

CUndoManager::BorrowedStickers::BorrowedStickers() : m_pArray(std::make_unique<CSheelArray>()) {}

CUndoManager::BorrowedStickers::~BorrowedStickers()
{
    while (m_pArray->GetSize() > 0)
        m_pArray->Detach(m_pArray->GetSize() - 1);
}

void CUndoManager::BorrowedStickers::Add(CSheel* sticker)
{
    if (sticker)
        m_pArray->Add(sticker);
}

int CUndoManager::BorrowedStickers::GetSize() const
{
    return m_pArray->GetSize();
}

// ---- the manager ----------------------------------------------------------------

CUndoManager::CUndoManager(CNoluDoc* doc) : m_pDoc(doc) {}

CUndoManager::~CUndoManager() = default;

QString CUndoManager::StepFileName(int step)
{
    return GetAppFilePath(QStringLiteral("NoluUndoFile%1.tmp").arg(step), true);
}

QString CUndoManager::StepFilePattern()
{
    return GetAppFilePath(QStringLiteral("NoluUndoFile*.tmp"), true);
}

QString CUndoManager::GetStepFileName() const
{
    return StepFileName(m_pDoc->m_nUndoStep);
}

void CUndoManager::WriteIndexList(CArchive& ar, const std::vector<uint16_t>& indexes)
{
    ar.WriteCount(quint32(indexes.size()));
    for (uint16_t index : indexes)
        ar << index;
}

std::vector<uint16_t> CUndoManager::ReadIndexList(CArchive& ar)
{
    const quint32 count = ar.ReadCount();
    ar.CheckRemaining(count, 2);
    std::vector<uint16_t> indexes(count);
    for (uint16_t& index : indexes)
        ar >> index;
    return indexes;
}

int CUndoManager::ReadStepType() const
{
    std::unique_ptr<CArchive> ar = OpenStepForReading(m_pDoc->m_nUndoStep);
    if (!ar)
        return stepSnapshot;
    try {
        return ar->Get<int32_t>();
    } catch (const CArchiveException&) {
        return stepSnapshot;
    }
}

void CUndoManager::DeleteStepFile()
{
    const QString path = GetStepFileName();
    if (FileExists(path))
        QFile::remove(path);
    --m_pDoc->m_nUndoStep;
}

// ---- writing --------------------------------------------------------------------------

std::unique_ptr<CArchive> CUndoManager::beginStep(int32_t type)
{
    // The number is taken only by a step that is really there: a later undo
    // of a number without a file would change nothing while the counters
    // moved as if it had.
    std::unique_ptr<CArchive> ar = OpenArchive(StepFileName(m_pDoc->m_nUndoStep + 1), false);
    if (!ar) {
        reportUnwritableStep();
        return nullptr;
    }
    ++m_pDoc->m_nUndoStep;
    *ar << type;
    return ar;
}

BOOL CUndoManager::endStep(std::unique_ptr<CArchive> ar)
{
    if (!CloseArchive(std::move(ar)))
        abandonStep();
    return 1;
}

void CUndoManager::abandonStep()
{
    // The unfinished file was never put in place (the archive writes through a save file).
    --m_pDoc->m_nUndoStep;
    reportUnwritableStep();
}

void CUndoManager::reportUnwritableStep()
{
    // Once for the document: every later edit would fail the same way.
    if (m_pDoc->m_bUndoFailureReported)
        return;
    m_pDoc->m_bUndoFailureReported = true;
    UserPrompt::MessageBox(QStringLiteral("元に戻すための記録を一時フォルダに書き込めませんでした。\n"
                                          "このあとの操作は元に戻せないことがあります。"),
                           MB_OK | MB_ICONEXCLAMATION);
}

BOOL CUndoManager::SaveSnapshot(const CSheelArray& stickers)
{
    // The previous snapshot's sticker list travels along when it named several.
    std::vector<uint16_t> listB;
    if (std::unique_ptr<CArchive> previous = OpenStepForReading(m_pDoc->m_nUndoStep)) {
        try {
            if (previous->Get<int32_t>() == stepSnapshot) {
                listB = ReadIndexList(*previous);
                if (listB.size() < 2)
                    listB.clear();
            }
        } catch (const CArchiveException&) {
            listB.clear();
        }
    }

    std::unique_ptr<CArchive> ar = beginStep(stepSnapshot);
    if (!ar)
        return 1;
    try {
        std::vector<uint16_t> listA;
        stickers.GetIndicesIn(m_pDoc->m_dNol, listA);
        WriteIndexList(*ar, listA);
        WriteIndexList(*ar, listB);
        stickers.Store(*ar, SnapshotHeader());
    } catch (const CArchiveException&) {
        abandonStep();
        return 1;
    }
    return endStep(std::move(ar));
}

BOOL CUndoManager::SavePositions(const CSheelArray& stickers)
{
    std::unique_ptr<CArchive> ar = beginStep(stepPositions);
    if (!ar)
        return 1;
    BOOL complete = 1;
    try {
        *ar << int32_t(stickers.GetSize());
        for (int i = 0; i < stickers.GetSize() && complete; ++i) {
            const CSheel* sticker = stickers.GetAt(i);
            *ar << int32_t(m_pDoc->m_dNol.IndexOf(sticker));
            const CObjectList* objects = sticker ? sticker->GetObjects() : nullptr;
            if (!objects) {
                complete = 0;
                break;
            }
            for (int k = 0; k < objects->GetSize(); ++k) {
                if (CNolObject* object = objects->GetAt(k)) {
                    *ar << object->m_rcPosition;
                    object->SerializeCurrent(*ar);
                }
            }
        }
    } catch (const CArchiveException&) {
        abandonStep();
        return 1;
    }
    endStep(std::move(ar));
    return complete;
}

BOOL CUndoManager::SaveProperties(const CSheelArray& stickers)
{
    std::unique_ptr<CArchive> ar = beginStep(stepProperties);
    if (!ar)
        return 1;
    BOOL complete = 1;
    try {
        *ar << int32_t(stickers.GetSize());
        for (int i = 0; i < stickers.GetSize(); ++i) {
            const CSheel* sticker = stickers.GetAt(i);
            *ar << int32_t(m_pDoc->m_dNol.IndexOf(sticker));
            CObjectList* objects = sticker ? sticker->GetObjects() : nullptr;
            if (!objects) {
                complete = 0;
                break;
            }
            objects->Serialize(*ar, 0, 0);
        }
    } catch (const CArchiveException&) {
        abandonStep();
        return 1;
    }
    endStep(std::move(ar));
    return complete;
}

BOOL CUndoManager::SaveMarker()
{
    std::unique_ptr<CArchive> ar = beginStep(stepMarker);
    if (!ar)
        return 1;
    return endStep(std::move(ar));
}

// ---- reading --------------------------------------------------------------------------

void CUndoManager::parseSnapshot(CArchive& ar, ParsedStep& step) const
{
    step.listA = ReadIndexList(ar);
    ReadIndexList(ar);  // the previous snapshot's list: nothing needs it
    // The body is that of an .nlq document, read here sticker by sticker:
    // the stickers' links point into the document, not into this body.
    const int version = SnapshotHeader().version;
    const int32_t count = ReadCheckedCount(ar, 1);
    if (quint64(count) != step.listA.size())
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("snapshot sticker count"));
    for (int32_t i = 0; i < count; ++i) {
        auto sticker = std::make_unique<CSheel>();
        sticker->Load(ar, version);
        step.stickers.push_back(std::move(sticker));
    }
    ar.ReadString();      // paper name of the temporary array
    ar.Get<int32_t>();    // its rotation record
    CCsvMergeData csv;    // and its CSV binding
    csv.Serialize(ar);
    for (uint16_t index : step.listA)
        step.indexes.push_back(index);
}

void CUndoManager::parsePositions(CArchive& ar, ParsedStep& step) const
{
    const int32_t count = ReadCheckedCount(ar, kLeastPositionsRecord);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = ar.Get<int32_t>();
        const CSheel* sticker = m_pDoc->m_dNol.GetAt(index);
        const CObjectList* objects = sticker ? sticker->GetObjects() : nullptr;
        if (!objects)
            return;
        step.indexes.push_back(index);
        for (int k = 0; k < objects->GetSize(); ++k) {
            CNolObject* live = objects->GetAt(k);
            if (!live)
                continue;
            // A damaged step's rectangle is kept to the range a record may hold.
            const Rect rect = CNolObject::ClampRecordRect(ar.Get<Rect>());
            ParsedStep::Position position{live, rect, ScratchObjectLike(live)};
            position.record->SerializeCurrent(ar);
            step.positions.push_back(std::move(position));
        }
    }
    // The records carry no object count: bytes left over mean the lists no
    // longer have the objects the step was written for.
    if (ar.BytesLeft() > 0)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("positions do not fit the objects"));
}

void CUndoManager::parseProperties(CArchive& ar, ParsedStep& step) const
{
    const int32_t count = ReadCheckedCount(ar, kLeastPropertiesRecord);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = ar.Get<int32_t>();
        const CSheel* sticker = m_pDoc->m_dNol.GetAt(index);
        CObjectList* objects = sticker ? sticker->GetObjects() : nullptr;
        if (!objects)
            break;
        step.indexes.push_back(index);
        step.sections.push_back({objects, CObjectList::ReadSection(ar, 0)});
    }
}

void CUndoManager::parseBody(CArchive& ar, int type, ParsedStep& step) const
{
    step.type = type;
    switch (type) {
    case stepSnapshot: parseSnapshot(ar, step); break;
    case stepPositions: parsePositions(ar, step); break;
    case stepProperties: parseProperties(ar, step); break;
    default: break;  // a marker, or a type this program does not write: nothing to put back
    }
}

void CUndoManager::apply(ParsedStep& step)
{
    switch (step.type) {
    case stepSnapshot: applySnapshot(step); break;
    case stepPositions: applyPositions(step); break;
    case stepProperties: applyProperties(step); break;
    default: break;
    }
}

void CUndoManager::applySnapshot(ParsedStep& step)
{
    CSheelArray& stickers = m_pDoc->m_dNol;
    stickers.DeleteByIndices(step.listA);
    for (size_t i = 0; i < step.stickers.size(); ++i) {
        std::unique_ptr<CSheel> sticker = std::move(step.stickers[i]);
        // A sticker the document did not hold when it was saved has no place to go back to.
        if (step.listA[i] != kNoSticker)
            stickers.SetAt(step.listA[i], sticker.release(), true);
    }
    repairStickers();
}

void CUndoManager::applyPositions(ParsedStep& step)
{
    for (ParsedStep::Position& position : step.positions) {
        position.live->m_rcPosition = position.rect;
        try {
            CopyCurrentRecord(position.record.get(), position.live);
        } catch (const CArchiveException&) {
            // The record was read once already; its own form reads back.
        }
    }
}

void CUndoManager::applyProperties(ParsedStep& step)
{
    for (ParsedStep::Section& section : step.sections) {
        section.list->DeleteAll();
        for (std::unique_ptr<CNolObject>& object : section.objects)
            section.list->Add(object.release());
    }
}

void CUndoManager::repairStickers()
{
    CSheelArray& stickers = m_pDoc->m_dNol;
    CPolyPaper* paper = m_pDoc->GetCurrentPaper() ? m_pDoc->GetOrientedPaper() : nullptr;
    const int paperCount = paper ? paper->GetStickerCount() : 0;
    const auto giveBackground = [&](int i) {
        if (i < paperCount)
            stickers.GetAt(i)->InitBlankBackground(paper->GetBlockOfSticker(i), 0xFFFFFF);
    };
    // A snapshot put back beyond the end leaves slots between that no step fills.
    for (int i = 0; i < stickers.GetSize(); ++i) {
        if (!stickers.GetAt(i)) {
            auto* empty = new CSheel;
            empty->Reset();
            stickers.SetAt(i, empty, true);
            giveBackground(i);
        }
    }
    // A link shows a sticker with its own data; one that no longer finds such
    // a sticker becomes an empty sticker of its own.
    for (int i = 0; i < stickers.GetSize(); ++i) {
        const CSheel* sticker = stickers.GetAt(i);
        if (!sticker->IsLinked())
            continue;
        const CSheel* source = stickers.GetAt(sticker->GetLink());
        if (sticker->GetLink() == i || !source || source->IsLinked()) {
            stickers.Unlink(i);
            stickers.GetAt(i)->SetIndex(i);
            giveBackground(i);
        }
    }
}

BOOL CUndoManager::Restore(int step)
{
    ParsedStep parsed;
    {
        std::unique_ptr<CArchive> ar = OpenStepForReading(step);
        if (!ar)
            return 1;
        try {
            parseBody(*ar, ar->Get<int32_t>(), parsed);
        } catch (const CArchiveException&) {
            return 1;  // a damaged step puts nothing back
        }
    }

    // The stickers as they are now become the step the opposite command
    // restores; the counter itself does not move.
    {
        BorrowedStickers present;
        for (int index : parsed.indexes)
            present.Add(m_pDoc->m_dNol.GetAt(index));
        const int counter = m_pDoc->m_nUndoStep;
        SaveSnapshot(present.Array());
        m_pDoc->m_nUndoStep = counter;
    }

    apply(parsed);
    switch (parsed.type) {
    case stepSnapshot:
        // The current sticker may have a new picture: the canvas follows it.
        m_pDoc->UpdateCanvasSize();
        m_pDoc->m_bPreviewFullRedraw = 1;
        m_pDoc->m_bEditFullRedraw = 1;
        m_pDoc->RedrawAll(1);
        break;
    case stepPositions:
    case stepProperties:
        m_pDoc->m_bObjectFullRedraw = 1;
        m_pDoc->RedrawAll(0);
        break;
    default:
        break;
    }
    return 1;
}

void CUndoManager::RestoreSnapshot(CArchive& ar)
{
    ParsedStep step;
    parseBody(ar, stepSnapshot, step);
    apply(step);
}

void CUndoManager::RestorePositions(CArchive& ar)
{
    ParsedStep step;
    parseBody(ar, stepPositions, step);
    apply(step);
}

void CUndoManager::RestoreProperties(CArchive& ar)
{
    ParsedStep step;
    parseBody(ar, stepProperties, step);
    apply(step);
}
