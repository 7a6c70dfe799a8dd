#include "objects/LogFont.h"

#include "platform/Codepage932.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

void PutLong(QByteArray& out, LONG value)
{
    const auto v = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

LONG GetLong(const QByteArray& bytes, int at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return LONG(v);
}

const QHash<QString, QString>& FaceTable()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MS Shell Dlg"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("System"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("Terminal"), QStringLiteral("IPAGothic")},
        {QStringLiteral("FixedSys"), QStringLiteral("IPAGothic")},
    };
    return table;
}

}  // namespace

LONG UsableFontHeight(LONG height)
{
    return std::abs(int64_t(height)) <= kMaxFontHeight ? height : kDefaultFontHeight;
}

LONG ClampFontHeight(double height)
{
    if (std::isnan(height))
        return kDefaultFontHeight;
    return LONG(std::clamp(std::trunc(height), -double(kMaxFontHeight), double(kMaxFontHeight)));
}

QByteArray LogFontToBytes(const LOGFONT& font)
{
    QByteArray out;
    out.reserve(LOGFONT::kByteSize);
    PutLong(out, font.lfHeight);
    PutLong(out, font.lfWidth);
    PutLong(out, font.lfEscapement);
    PutLong(out, font.lfOrientation);
    PutLong(out, font.lfWeight);
    for (BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                   font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        out.append(char(b));
    out.append(font.lfFaceName, LOGFONT::kFaceSize);
    return out;
}

LOGFONT LogFontFromBytes(const QByteArray& input)
{
    QByteArray bytes = input.left(LOGFONT::kByteSize);
    bytes.append(QByteArray(LOGFONT::kByteSize - int(bytes.size()), '\0'));
    LOGFONT font;
    font.lfHeight = UsableFontHeight(GetLong(bytes, 0));
    font.lfWidth = GetLong(bytes, 4);
    font.lfEscapement = GetLong(bytes, 8);
    font.lfOrientation = GetLong(bytes, 12);
    font.lfWeight = GetLong(bytes, 16);
    BYTE* fields[] = {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet,
                      &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *fields[i] = BYTE(bytes[20 + i]);
    std::memcpy(font.lfFaceName, bytes.constData() + 28, LOGFONT::kFaceSize);
    return font;
}

QString GetFaceName(const LOGFONT& font)
{
    const void* end = std::memchr(font.lfFaceName, 0, LOGFONT::kFaceSize);
    const int length = end ? int(static_cast<const char*>(end) - font.lfFaceName) : LOGFONT::kFaceSize;
    return Codepage932::ToUnicode(QByteArray(font.lfFaceName, length));
}

void SetFaceName(LOGFONT& font, const QString& face)
{
    const QByteArray bytes = Codepage932::FromUnicode(face);
    int length = 0;
    while (length < bytes.size()) {
        const int step = Codepage932::IsLeadByte(static_cast<unsigned char>(bytes[length])) ? 2 : 1;
        if (length + step > LOGFONT::kFaceSize - 1)
            break;
        length += step;
    }
    std::memset(font.lfFaceName, 0, LOGFONT::kFaceSize);
    std::memcpy(font.lfFaceName, bytes.constData(), size_t(std::min<qsizetype>(length, bytes.size())));
}

bool IsVerticalFace(const LOGFONT& font)
{
    return font.lfFaceName[0] == '@';
}

QString SubstituteFaceName(const QString& face)
{
    return FaceTable().value(face, face);
}

QFont LogFontToQFont(const LOGFONT& font, LONG heightOverride)
{
    QString face = GetFaceName(font);
    if (face.startsWith(u'@'))
        face.remove(0, 1);
    QFont qfont;
    // An unknown face still finds the Japanese glyphs.
    qfont.setFamilies({SubstituteFaceName(face), QStringLiteral("IPAPGothic")});
    const LONG height = ClampFontHeight(heightOverride != 0 ? heightOverride : font.lfHeight);
    int pixels = 12;
    if (height < 0) {
        pixels = -height;
    } else if (height > 0) {
        // A positive height is the cell height: ascent plus descent.
        QFont probe = qfont;
        probe.setPixelSize(1000);
        const double cell = QFontMetricsF(probe).height();
        pixels = cell > 0 ? ClampFontHeight(double(height) * 1000.0 / cell) : height;
    }
    qfont.setPixelSize(std::clamp(pixels, 1, int(kMaxFontHeight)));
    if (font.lfWeight > 0)
        qfont.setWeight(QFont::Weight(std::clamp<int>(font.lfWeight, 1, 1000)));
    qfont.setItalic(font.lfItalic != 0);
    qfont.setUnderline(font.lfUnderline != 0);
    qfont.setStrikeOut(font.lfStrikeOut != 0);
    if (font.lfWidth > 0) {
        const double average = QFontMetricsF(qfont).averageCharWidth();
        if (average > 0)
            qfont.setStretch(int(std::clamp(font.lfWidth * 100.0 / average, 1.0, 4000.0)));
    }
    if (font.lfQuality == 3)  // non-antialiased quality
        qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}
