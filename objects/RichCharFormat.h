#pragma once
// The character format of a rich-text selection in the terms of the Rich
// Edit control whose RTF the documents store: the mask tells which
// attributes are the same over the whole selection, the other fields hold
// their values (those of the first character), sizes in twips. Reading
// gives the format of the selection, or at a bare caret the format the next
// typed character takes; writing changes only the attributes in the mask.

#include "platform/WinTypes.h"

#include <QString>

class QTextCharFormat;
class QTextCursor;

struct CRichCharFormat {
    static constexpr DWORD CFM_BOLD = 0x00000001;
    static constexpr DWORD CFM_ITALIC = 0x00000002;
    static constexpr DWORD CFM_UNDERLINE = 0x00000004;
    static constexpr DWORD CFM_STRIKEOUT = 0x00000008;
    static constexpr DWORD CFM_FACE = 0x20000000;
    static constexpr DWORD CFM_COLOR = 0x40000000;
    static constexpr DWORD CFM_SIZE = 0x80000000;
    static constexpr DWORD CFM_ALL = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_COLOR
                                     | CFM_SIZE;
    static constexpr DWORD CFE_BOLD = 0x00000001;
    static constexpr DWORD CFE_ITALIC = 0x00000002;
    static constexpr DWORD CFE_UNDERLINE = 0x00000004;
    static constexpr DWORD CFE_STRIKEOUT = 0x00000008;
    static constexpr DWORD CFE_AUTOCOLOR = 0x40000000;  // the text colour of the window, not crTextColor

    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;        // twips
    COLORREF crTextColor = 0;
    QString szFaceName;

    // The format of the cursor's selection (of the insertion point without one).
    static CRichCharFormat Of(const QTextCursor& selection);
    // Gives the selection (the insertion point without one) the attributes in the mask.
    void ApplyTo(QTextCursor& selection) const;
    // The attributes in the mask as a Qt format (the window's colour as no colour).
    QTextCharFormat ToQt() const;
    // A Rich Edit CHARFORMAT record (60 bytes: size, mask, effects, height,
    // offset, colour, character set, pitch, a 32-byte code page 932 face);
    // false when the bytes are too few for one.
    static bool FromRecord(const QByteArray& bytes, CRichCharFormat& format);
};
