#pragma once
// The font record the files store: the Windows LOGFONT layout, 60 bytes,
// with the face name as 32 bytes of code page 932. It maps to a QFont in
// pixel sizes; the Windows Japanese faces are drawn with the IPA faces, and
// a face written with a leading "@" asks for vertical writing.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QFont>
#include <QString>

struct LOGFONT {
    static constexpr int kFaceSize = 32;
    static constexpr int kByteSize = 60;

    LONG lfHeight = 0;        // negative: character height; positive: cell height
    LONG lfWidth = 0;
    LONG lfEscapement = 0;    // tenths of a degree
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[kFaceSize] = {};
};
static_assert(sizeof(LOGFONT) == LOGFONT::kByteSize);

// The height of a new text, and of one whose stored height is unusable.
constexpr LONG kDefaultFontHeight = -14;
// Largest character height, in pixels, that a text keeps and that a font
// is made in. The text dialog offers up to 500 points (667 pixels) and a
// text grows beyond that when it is enlarged on the sticker or drawn at a
// high zoom, but the font engine refuses sizes from 65536 pixels on (Qt then
// hands back a font that crashes when it is used), and a stored height
// beyond this comes only from a damaged file.
constexpr LONG kMaxFontHeight = 32767;

// The stored height when its size is at most kMaxFontHeight, else the
// default height. Applied wherever a height is read from outside.
LONG UsableFontHeight(LONG height);
// The height truncated, its size cut to kMaxFontHeight, its sign kept: for
// heights computed by enlarging, zooming or fitting a text.
LONG ClampFontHeight(double height);

// The 60 stored bytes, little-endian.
QByteArray LogFontToBytes(const LOGFONT& font);
// From 60 stored bytes (shorter input is padded with zeros); the height is
// made usable (UsableFontHeight).
LOGFONT LogFontFromBytes(const QByteArray& bytes);

// The face name up to its terminator, or all 32 bytes when a stored record
// has none.
QString GetFaceName(const LOGFONT& font);
// At most 31 bytes of code page 932 and the terminator; a double-byte
// character that does not fit whole is left out.
void SetFaceName(LOGFONT& font, const QString& face);
// The face name starts with "@".
bool IsVerticalFace(const LOGFONT& font);

// The installed face that stands in for a face name ("ＭＳ Ｐゴシック" ->
// "IPAPGothic"); other names come back as they are.
QString SubstituteFaceName(const QString& face);
// The QFont of the record, its size in pixels (at most kMaxFontHeight);
// `heightOverride` (when not 0) takes the place of lfHeight. The escapement
// is not part of a QFont.
QFont LogFontToQFont(const LOGFONT& font, LONG heightOverride = 0);
