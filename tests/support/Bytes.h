#pragma once
// A tiny builder for the byte fixtures of the file-format tests: values are
// appended little-endian exactly as the archive stores them.

#include "platform/Codepage932.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>

class Bytes {
public:
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& u32(uint32_t v) { return raw(&v, 4); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& f64(double v) { return raw(&v, 8); }
    Bytes& boolean(bool v) { return i32(v ? 1 : 0); }
    Bytes& rect(int32_t l, int32_t t, int32_t r, int32_t b) { return i32(l).i32(t).i32(r).i32(b); }
    Bytes& bytes(const QByteArray& b) { m_data += b; return *this; }
    Bytes& list(std::initializer_list<uint8_t> values)
    {
        for (uint8_t v : values)
            u8(v);
        return *this;
    }
    // An archive string: the short, word or double-word length form, then the bytes.
    Bytes& str(const QByteArray& b)
    {
        uint32_t n = uint32_t(b.size());
        if (n < 0xFF) {
            u8(uint8_t(n));
        } else if (n < 0xFFFE) {
            u8(0xFF).u16(uint16_t(n));
        } else {
            u8(0xFF).u16(0xFFFF).u32(n);
        }
        return bytes(b);
    }
    // The same for text, stored as code page 932.
    Bytes& sjis(const QString& text) { return str(Codepage932::FromUnicode(text)); }

    QByteArray data() const { return m_data; }
    operator QByteArray() const { return m_data; }

private:
    Bytes& raw(const void* p, int n)
    {
        m_data.append(static_cast<const char*>(p), n);
        return *this;
    }
    QByteArray m_data;
};
