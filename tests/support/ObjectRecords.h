#pragma once
// An object's record in and out of a byte buffer, as the object section of
// a file stores and reads it at the section's version.

#include "objects/NolObject.h"
#include "platform/Archive.h"

#include <QBuffer>
#include <QByteArray>

inline QByteArray StoreRecord(CNolObject& object, int sectionVersion = 2)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        object.Serialize(ar, sectionVersion, 0);
        ar.Close();
    }
    return buffer.data();
}

inline void LoadRecord(CNolObject& object, const QByteArray& bytes, int sectionVersion = 2)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    object.Serialize(ar, sectionVersion, 0);
}
