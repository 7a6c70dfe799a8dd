#include "imaging/DibList.h"

#include "imaging/Dib.h"
#include "platform/Archive.h"

#include <QSet>

#include <algorithm>
#include <memory>

CDibList::~CDibList()
{
    RemoveAll();
}

int CDibList::Add(CDib* picture)
{
    m_items.push_back(picture);
    return GetSize() - 1;
}

CDib* CDibList::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_items[size_t(index)];
}

void CDibList::RemoveAt(int index, bool deletePicture)
{
    if (index < 0 || index >= GetSize())
        return;
    CDib* picture = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    if (deletePicture)
        delete picture;
}

void CDibList::RemoveAll()
{
    if (m_bAutoDelete) {
        for (CDib* picture : m_items)
            delete picture;
    }
    m_items.clear();
}

CDib* CDibList::FindByName(const QString& name) const
{
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [&](const CDib* picture) { return picture && picture->GetFileName() == name; });
    return found == m_items.end() ? nullptr : *found;
}

void CDibList::Prune(const QStringList& names)
{
    const QSet<QString> keep(names.begin(), names.end());
    std::vector<CDib*> kept;
    kept.reserve(m_items.size());
    for (CDib* picture : m_items) {
        if (picture && keep.contains(picture->GetFileName()))
            kept.push_back(picture);
        else
            delete picture;
    }
    m_items.swap(kept);
}

void CDibList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << qint32(0) << qint32(GetSize());
        for (CDib* picture : m_items) {
            if (picture) {
                picture->Serialize(ar);
            } else {
                CDib empty;
                empty.Serialize(ar);
            }
        }
        return;
    }
    qint32 reserved = 0, count = 0;
    ar >> reserved >> count;
    if (count <= 0)
        return;
    ar.CheckRemaining(quint64(count), 4);  // every record holds at least its length
    for (qint32 i = 0; i < count; ++i) {
        auto picture = std::make_unique<CDib>();
        picture->Serialize(ar);
        Add(picture.release());
    }
}
