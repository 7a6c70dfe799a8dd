#include "common/CustomColors.h"

#include "common/ArchiveFile.h"
#include "platform/Archive.h"

void CCustomColors::Add(COLORREF color, const QString& name)
{
    m_colors << color;
    m_names << name;
}

bool CCustomColors::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_colors.removeAt(index);
    m_names.removeAt(index);
    return true;
}

void CCustomColors::Clear()
{
    m_colors.clear();
    m_names.clear();
}

void CCustomColors::Read(CArchive& ar)
{
    CCustomColors loaded;
    ar.Get<int32_t>();   // reserved
    int32_t count = ar.Get<int32_t>();
    if (count > 0) {
        // The smallest colour: an empty name's length byte and the DWORD.
        ar.CheckRemaining(quint64(count), 5);
        for (int32_t i = 0; i < count; ++i) {
            QString name = ar.ReadString();
            loaded.Add(ar.Get<uint32_t>(), name);
        }
    }
    *this = loaded;
}

void CCustomColors::Write(CArchive& ar) const
{
    ar << int32_t(0) << int32_t(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        ar << m_names.value(i) << uint32_t(m_colors[i]);
}

bool CCustomColors::LoadFile(const QString& path)
{
    Clear();
    std::unique_ptr<CArchive> ar = OpenArchive(path, true);
    if (!ar || ar->BytesLeft() == 0)
        return true;
    try {
        Read(*ar);
    } catch (const CArchiveException&) {
        Clear();
        return false;
    }
    return true;
}

bool CCustomColors::SaveFile(const QString& path) const
{
    return StoreArchiveFile(path, [&](CArchive& ar) {
        Write(ar);
    });
}
