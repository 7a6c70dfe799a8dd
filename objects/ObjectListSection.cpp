// The object section of the sticker records (and of objectclip.tmp): the
// version, the count, then each object's type tag and its own record.

#include "objects/ObjectList.h"

#include "common/ArchiveFile.h"
#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "objects/ObjectFactory.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

namespace {

QString NewerVersionMessage()
{
    return QStringLiteral("サポートしていないバージョンのファイルです。　最新版ノルクをダウンロードしてください。");
}

QString DamagedClipMessage()
{
    return QStringLiteral("オブジェクトのクリップボードが壊れているため、貼り付けできません。");
}

// The least a stored object takes: an empty tag's length byte and its record version.
constexpr quint64 kLeastObjectBytes = 1 + 4;

} // namespace

std::unique_ptr<CNolObject> CObjectList::CreateObjectByTag(const QString& tag) { return CObjectFactory::Create(tag); }

void CObjectList::WriteSection(CArchive& ar, const std::vector<CNolObject*>& objects, int value, int flag)
{
    ar << int32_t(kSectionVersion) << int32_t(objects.size());
    for (CNolObject* object : objects) {
        ar << object->m_strType;
        object->Serialize(ar, value, flag);
    }
}

std::vector<std::unique_ptr<CNolObject>> CObjectList::ReadSection(CArchive& ar, int flag)
{
    int32_t version = 0, count = 0;
    ar >> version >> count;
    if (version < 0 || count < 0)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("object section header"));
    ar.CheckRemaining(quint64(count), kLeastObjectBytes);
    if (version > kSectionVersion)
        UserPrompt::MessageBox(NewerVersionMessage(), MB_OK);
    std::vector<std::unique_ptr<CNolObject>> objects;
    objects.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        QString tag;
        ar >> tag;
        std::unique_ptr<CNolObject> object = CreateObjectByTag(tag);
        // Without its kind the record cannot be skipped: the rest would be misread.
        if (!object)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("unknown object kind ") + tag);
        object->Serialize(ar, version, flag);
        objects.push_back(std::move(object));
    }
    return objects;
}

void CObjectList::AddLoaded(std::vector<std::unique_ptr<CNolObject>> objects)
{
    for (std::unique_ptr<CNolObject>& object : objects)
        Add(object.release());
}

void CObjectList::Serialize(CArchive& ar, int value, int flag)
{
    if (ar.IsStoring()) {
        WriteSection(ar, m_objects, value, flag);
        return;
    }
    // Everything is read before the list changes: a damaged section leaves it as it was.
    std::vector<std::unique_ptr<CNolObject>> loaded = ReadSection(ar, flag);
    DeleteAll();
    AddLoaded(std::move(loaded));
}

bool CObjectList::CopyToClipFile(const std::vector<int>& indexes) const
{
    std::vector<CNolObject*> objects;
    for (int index : indexes)
        if (CNolObject* object = GetAt(index))
            objects.push_back(object);
    const QString path = GetAppFilePath(ClipFileName());
    DeleteFileIfExists(path);
    return StoreArchiveFile(path, [&](CArchive& ar) {
        WriteSection(ar, objects, 0, 0);
    });
}

namespace {

// The clipboard's objects; none when the file is missing, none and `damaged`
// when it cannot be read.
std::vector<std::unique_ptr<CNolObject>> ReadClipFile(bool& damaged)
{
    damaged = false;
    std::unique_ptr<CArchive> ar = OpenArchive(GetAppFilePath(CObjectList::ClipFileName()), true);
    if (!ar)
        return {};
    try {
        return CObjectList::ReadSection(*ar, 0);
    } catch (const CArchiveException&) {
        damaged = true;
        return {};
    }
}

} // namespace

int CObjectList::PasteFromClipFile(const Point* point)
{
    bool damaged = false;
    std::vector<std::unique_ptr<CNolObject>> objects = ReadClipFile(damaged);
    if (damaged) {
        UserPrompt::MessageBox(DamagedClipMessage(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    const int count = int(objects.size());
    for (std::unique_ptr<CNolObject>& object : objects) {
        if (point)
            object->MoveTo(point->x, point->y);
        Add(object.release());
    }
    return count;
}

Size CObjectList::GetClipFileExtent()
{
    bool damaged = false;
    std::vector<std::unique_ptr<CNolObject>> objects = ReadClipFile(damaged);
    if (objects.empty())
        return {};
    std::vector<Rect> rects;
    for (const std::unique_ptr<CNolObject>& object : objects)
        rects.push_back(object->m_rcPosition);
    const Rect u = UnionRects(rects);
    return {u.Width(), u.Height()};
}
