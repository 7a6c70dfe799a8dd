#pragma once
// The sticker's object list. Until the object list of the objects library is
// in the tree, a minimal owning list with the same operations stands in; it
// stores and reads the empty object section only.

#if __has_include("objects/ObjectList.h")
#include "objects/ObjectList.h"
#else

#include "objects/NolObject.h"
#include "platform/Archive.h"

#include <vector>

class CObjectList {
public:
    explicit CObjectList(bool owning = true) : m_owning(owning) {}
    ~CObjectList()
    {
        if (m_owning)
            DeleteAll();
    }
    CObjectList(const CObjectList&) = delete;
    CObjectList& operator=(const CObjectList&) = delete;

    int GetSize() const { return int(m_objects.size()); }
    CNolObject* GetAt(int i) const { return i >= 0 && i < GetSize() ? m_objects[size_t(i)] : nullptr; }
    int Add(CNolObject* object)
    {
        if (!object)
            return -1;
        m_objects.push_back(object);
        return GetSize() - 1;
    }
    void RemoveAt(int i)
    {
        if (i < 0 || i >= GetSize())
            return;
        if (m_owning)
            delete m_objects[size_t(i)];
        m_objects.erase(m_objects.begin() + i);
    }
    void DeleteAll()
    {
        if (m_owning)
            for (CNolObject* object : m_objects)
                delete object;
        m_objects.clear();
    }
    void DetachAll() { m_objects.clear(); }
    int FindMarked(CNolObject*& found) const
    {
        for (int i = 0; i < GetSize(); ++i)
            if (m_objects[size_t(i)]->m_bMergeMark) {
                found = m_objects[size_t(i)];
                return i;
            }
        found = nullptr;
        return -1;
    }
    void Draw(QPainter* painter, CViewContext* context)
    {
        for (CNolObject* object : m_objects)
            object->Draw(painter, context);
    }
    void Serialize(CArchive& ar, int value, int flag)
    {
        if (ar.IsStoring()) {
            ar << int32_t(2) << int32_t(GetSize());
            for (CNolObject* object : m_objects) {
                ar << object->GetTypeTag();
                object->Serialize(ar, value, flag);
            }
            return;
        }
        DeleteAll();
        ar.Get<int32_t>();
        const int32_t count = ar.Get<int32_t>();
        if (count != 0)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("object section"));
    }

private:
    std::vector<CNolObject*> m_objects;
    bool m_owning;
};

#endif
