#pragma once
// The archive encoding of every stored file: little-endian primitives with no
// padding, BOOL as 4 bytes, strings behind one of three length forms, and the
// class-tag form of the old persistent-object records (reading only).
//
// Reading never trusts the file: a length or count is checked against the
// bytes that remain before anything is allocated, and any shortfall raises
// CArchiveException.

#include "platform/ArchiveException.h"
#include "platform/WinTypes.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <vector>

class CArchive {
public:
    enum Mode { load, store };

    // The archive reads from or writes to `device`, which it does not own.
    CArchive(QIODevice* device, Mode mode);
    // The archive owns `device`; Close() commits a QSaveFile.
    CArchive(std::unique_ptr<QIODevice> device, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    QIODevice* GetDevice() const { return m_device; }

    // Bytes that can still be read (loading only).
    qint64 BytesLeft() const;
    // Raises badCount when `count` items of `itemSize` bytes cannot fit in
    // what is left: the guard every reader puts before an allocation.
    void CheckRemaining(quint64 count, quint64 itemSize = 1) const;

    void Write(const void* data, qint64 size);
    void Read(void* data, qint64 size);
    QByteArray ReadBytes(qint64 size);

    CArchive& operator<<(uint8_t v);
    CArchive& operator<<(int8_t v);
    CArchive& operator<<(uint16_t v);
    CArchive& operator<<(int16_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const Point& v);
    CArchive& operator<<(const Size& v);
    CArchive& operator<<(const Rect& v);
    CArchive& operator<<(const QString& v) { WriteString(v); return *this; }

    CArchive& operator>>(uint8_t& v);
    CArchive& operator>>(int8_t& v);
    CArchive& operator>>(uint16_t& v);
    CArchive& operator>>(int16_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(Point& v);
    CArchive& operator>>(Size& v);
    CArchive& operator>>(Rect& v);
    CArchive& operator>>(QString& v) { v = ReadString(); return *this; }

    template <typename T>
    T Get()
    {
        T v{};
        *this >> v;
        return v;
    }

    // Strings: the text is stored as code page 932 bytes.
    void WriteString(const QString& text);
    QString ReadString();
    // The same length forms around raw bytes (text already in code page 932).
    void WriteStringBytes(const QByteArray& bytes);
    QByteArray ReadStringBytes();
    static QByteArray EncodeStringLength(quint32 length);

    // Element counts of the framework's collections: a WORD, or 0xFFFF and a DWORD.
    void WriteCount(quint32 count);
    quint32 ReadCount();

    // One persistent-object reference of an old record.
    struct ClassTag {
        enum Kind { nullObject, newClass, knownClass, objectReference };
        Kind kind = nullObject;
        QByteArray className;   // for newClass and knownClass
        quint16 schema = 0;     // for newClass and knownClass
        quint32 index = 0;      // map index of the class or the referenced object
    };
    // Reads the tag in front of a persistent object. For a class tag the
    // object that follows is entered in the load map, as the framework does.
    ClassTag ReadObjectTag();

    // True once a string held a character that code page 932 cannot store.
    bool HadUnmappableText() const { return m_unmappable; }

    // Writes out what is buffered (storing).
    void Flush();
    // Flushes and, for an owned QSaveFile, replaces the target. False when
    // any byte could not be written; the old file then stays as it was.
    bool Close();

private:
    void fill(qint64 wanted);
    quint32 readStringLength(bool* wide);
    template <typename T>
    void putLe(T value);
    template <typename T>
    T getLe();

    std::unique_ptr<QIODevice> m_owned;
    QIODevice* m_device;
    Mode m_mode;
    QByteArray m_buffer;    // loading: bytes read ahead; storing: bytes not yet written
    qint64 m_bufferPos = 0;
    // Loading from a file: its bytes not yet read ahead, so that the check
    // in front of every value does not ask the file for its size.
    qint64 m_deviceLeft = -1;
    bool m_unmappable = false;
    bool m_closed = false;
    bool m_failed = false;

    struct MapEntry {
        bool isClass;
        QByteArray className;
        quint16 schema;
    };
    std::vector<MapEntry> m_loadMap;
};
