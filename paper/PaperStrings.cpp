#include "paper/PaperStrings.h"

#include "platform/Codepage932.h"

#include <cstring>

namespace {

thread_local CPaperStringScope* innermost = nullptr;

bool isAsciiBytes(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAsciiText(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The archive's string form (length, then bytes) put through the archive as
// one piece: cheaper than a write for the length and one for the bytes.
void writeStringRun(CArchive& ar, const char* data, qsizetype size)
{
    char run[7 + 256];
    qsizetype head = 0;
    auto put = [&](auto value) {
        std::memcpy(run + head, &value, sizeof value);
        head += qsizetype(sizeof value);
    };
    if (size < 0xFF) {
        put(uint8_t(size));
    } else if (size < 0xFFFE) {
        put(uint8_t(0xFF));
        put(uint16_t(size));
    } else {
        put(uint8_t(0xFF));
        put(uint16_t(0xFFFF));
        put(uint32_t(size));
    }
    if (size <= 256) {
        std::memcpy(run + head, data, size_t(size));
        ar.Write(run, head + size);
        return;
    }
    ar.Write(run, head);
    ar.Write(data, size);
}

}  // namespace

CPaperStringScope::CPaperStringScope(CArchive& ar) : m_archive(&ar), m_outer(innermost)
{
    innermost = this;
}

CPaperStringScope::~CPaperStringScope()
{
    innermost = m_outer;
}

CPaperStringScope* CPaperStringScope::For(const CArchive& ar)
{
    for (CPaperStringScope* scope = innermost; scope; scope = scope->m_outer)
        if (scope->m_archive == &ar)
            return scope;
    return nullptr;
}

namespace {

QString textOf(CArchive& ar, const QByteArray& bytes)
{
    if (isAsciiBytes(bytes))
        return QString::fromLatin1(bytes);  // code page 932 keeps ASCII as it is
    CPaperStringScope* scope = CPaperStringScope::For(ar);
    if (!scope)
        return Codepage932::ToUnicode(bytes);
    auto known = scope->loaded.constFind(bytes);
    if (known != scope->loaded.constEnd())
        return *known;
    QString text = Codepage932::ToUnicode(bytes);
    scope->loaded.insert(bytes, text);
    return text;
}

}  // namespace

namespace {

// The length after a 0xFF byte: a 16-bit one, or 0xFFFF and a 32-bit one;
// 0xFFFE announces 16-bit characters (wide).
quint32 longLength(CArchive& ar, bool& wide)
{
    uint16_t word = ar.Get<uint16_t>();
    if (word == 0xFFFE) {
        if (wide)
            throw CArchiveException(CArchiveException::badFormat, QStringLiteral("nested wide-string marker"));
        wide = true;
        uint8_t small = ar.Get<uint8_t>();
        return small < 0xFF ? small : longLength(ar, wide);
    }
    if (word < 0xFFFF)
        return word;
    return ar.Get<uint32_t>();
}

}  // namespace

QString ReadPaperString(CArchive& ar)
{
    // The short form, by far the most common, is read here in one piece.
    uint8_t small = ar.Get<uint8_t>();
    if (small < 0xFF) {
        char bytes[0xFF];
        ar.Read(bytes, small);
        if (isAsciiBytes(QByteArrayView(bytes, small)))
            return QString::fromLatin1(bytes, small);
        return textOf(ar, QByteArray(bytes, small));
    }
    bool wide = false;
    quint32 length = longLength(ar, wide);
    if (!wide)
        return textOf(ar, ar.ReadBytes(qint64(length)));
    // Text stored as 16-bit characters reads as its code page 932 form would.
    ar.CheckRemaining(length, 2);
    QByteArray utf16 = ar.ReadBytes(qint64(length) * 2);
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), qsizetype(length));
    return textOf(ar, Codepage932::FromUnicode(text));
}

void WritePaperString(CArchive& ar, const QString& text)
{
    if (isAsciiText(text)) {
        // Code page 932 keeps ASCII as it is.
        if (text.size() <= 256) {
            char bytes[256];
            for (qsizetype i = 0; i < text.size(); ++i)
                bytes[i] = char(text[i].unicode());
            writeStringRun(ar, bytes, text.size());
        } else {
            QByteArray bytes = text.toLatin1();
            writeStringRun(ar, bytes.constData(), bytes.size());
        }
        return;
    }
    CPaperStringScope* scope = CPaperStringScope::For(ar);
    if (!scope) {
        ar.WriteString(text);
        return;
    }
    auto known = scope->stored.constFind(text);
    if (known != scope->stored.constEnd()) {
        writeStringRun(ar, known->constData(), known->size());  // the archive noted any loss the first time
        return;
    }
    bool lossy = false;
    QByteArray bytes = Codepage932::FromUnicode(text, &lossy);
    if (lossy)
        ar.WriteString(text);  // so that the archive notes the loss
    else
        writeStringRun(ar, bytes.constData(), bytes.size());
    scope->stored.insert(text, bytes);
}
