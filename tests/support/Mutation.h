#pragma once
// Damage for the fuzz tests of the readers: a few bytes changed at random,
// a 32-bit or 64-bit value that readers and drawing find hard written over
// any place (huge and negative sizes, the ends of the int range, NaN), and
// sometimes the end cut off; and for texts, characters replaced by the ones
// that markup finds hard.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <cstdint>
#include <cstring>
#include <limits>

namespace Mutation {

inline void Overwrite(QByteArray& bytes, qsizetype at, const void* value, qsizetype size)
{
    if (bytes.size() >= size)
        std::memcpy(bytes.data() + std::min(at, bytes.size() - size), value, size_t(size));
}

inline QByteArray Damage(const QByteArray& good, QRandomGenerator& random)
{
    static const int32_t hardInts[] = {
        0, -1, 1, 2, 255, 256, 0x7FFF, 0x8000, 0xFFFF, 0x10000, -70000, 70000, 100000, -100000,
        1 << 20, 1 << 24, 1 << 30, -(1 << 30), std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() - 1,
        std::numeric_limits<int32_t>::min() + 1};
    static const double hardDoubles[] = {std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(), -1e300, 1e300, 1e9};
    QByteArray bytes = good;
    if (bytes.isEmpty())
        return bytes;
    const int changes = 1 + int(random.bounded(4));
    for (int c = 0; c < changes; ++c) {
        const qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
        switch (random.bounded(4)) {
        case 0:
        case 1:
            bytes[at] = char(random.bounded(256));
            break;
        case 2: {
            const int32_t v = hardInts[random.bounded(quint32(std::size(hardInts)))];
            Overwrite(bytes, at, &v, sizeof v);
            break;
        }
        default: {
            const double v = hardDoubles[random.bounded(quint32(std::size(hardDoubles)))];
            Overwrite(bytes, at, &v, sizeof v);
            break;
        }
        }
    }
    if (random.bounded(5) == 0)
        bytes.truncate(qsizetype(random.bounded(quint32(bytes.size()))));
    return bytes;
}

// `changes` characters of a non-empty `text` replaced, at places a small
// linear congruential generator picks from `seed` (which it advances), by
// characters of `alphabet`, whose closing NUL is one of them.
template <size_t N>
void ScrambleCharacters(QString& text, uint32_t& seed, int changes, const char (&alphabet)[N])
{
    for (int k = 0; k < changes; ++k) {
        seed = seed * 1103515245u + 12345u;
        const int at = int((seed >> 8) % uint32_t(text.size()));
        seed = seed * 1103515245u + 12345u;
        text[at] = QChar(char16_t(alphabet[(seed >> 16) % N]));
    }
}

} // namespace Mutation
