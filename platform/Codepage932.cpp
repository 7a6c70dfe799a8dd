#include "platform/Codepage932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace {

// iconv descriptors keep shift state, so each conversion resets before use;
// one lock keeps the two shared descriptors safe for the preview worker.
struct Converters {
    iconv_t toSjis = iconv_open("CP932", "UTF-8");
    iconv_t fromSjis = iconv_open("UTF-8", "CP932");
    std::mutex lock;
};

Converters& converters()
{
    static Converters c;
    return c;
}

// Converts `in` one step at a time so that an unmappable or invalid sequence
// is replaced instead of ending the conversion.
QByteArray convert(iconv_t cd, const QByteArray& in, int badStep, const QByteArray& replacement, bool* lossy)
{
    QByteArray out;
    out.reserve(in.size() * 2 + 8);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, int(dst - buffer));
        if (rc != size_t(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip one unit of the source and put the replacement.
        size_t skip = 1;
        if (badStep == 0) {
            // UTF-8 source: skip the whole character.
            unsigned char c = static_cast<unsigned char>(*src);
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (skip > srcLeft)
                skip = srcLeft;
        } else if (srcLeft >= 2 && Codepage932::IsLeadByte(static_cast<unsigned char>(*src))) {
            skip = 2;
        }
        src += skip;
        srcLeft -= skip;
        out.append(replacement);
        if (lossy)
            *lossy = true;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace

QByteArray Codepage932::FromUnicode(const QString& text, bool* lossy)
{
    if (lossy)
        *lossy = false;
    if (text.isEmpty())
        return {};
    Converters& c = converters();
    std::lock_guard guard(c.lock);
    return convert(c.toSjis, text.toUtf8(), 0, "?", lossy);
}

QString Codepage932::ToUnicode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    Converters& c = converters();
    std::lock_guard guard(c.lock);
    return QString::fromUtf8(convert(c.fromSjis, bytes, 1, "\xEF\xBF\xBD", nullptr));
}

bool Codepage932::IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

int Codepage932::ByteLength(const QString& text)
{
    return FromUnicode(text).size();
}
