#pragma once
// CDibList: the thumbnails of one folder, in the order the view shows them.
// With auto-delete on (the default) the list owns its pictures.

#include <QString>
#include <QStringList>

#include <vector>

class CArchive;
class CDib;

class CDibList {
public:
    CDibList() = default;
    ~CDibList();
    CDibList(const CDibList&) = delete;
    CDibList& operator=(const CDibList&) = delete;

    bool GetAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(bool autoDelete) { m_bAutoDelete = autoDelete; }

    int GetSize() const { return int(m_items.size()); }
    // Index of the new entry.
    int Add(CDib* picture);
    // Null outside 0..size - 1.
    CDib* GetAt(int index) const;
    // Nothing outside the list.
    void RemoveAt(int index, bool deletePicture);
    void RemoveAll();

    // The first picture whose file name is exactly the name; null if none.
    CDib* FindByName(const QString& name) const;
    // Deletes every picture whose file name is none of the names; the rest keep their order.
    void Prune(const QStringList& names);

    // Storing: 0, the count and one JPEG record per picture. Loading appends
    // the pictures of the records; a damaged list raises CArchiveException
    // with the pictures read before the damage appended.
    void Serialize(CArchive& ar);

private:
    std::vector<CDib*> m_items;
    bool m_bAutoDelete = true;
};
