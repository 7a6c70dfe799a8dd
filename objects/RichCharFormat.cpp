#include "objects/RichCharFormat.h"

#include "common/ColorRef.h"
#include "objects/RichText.h"
#include "platform/Codepage932.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <vector>

namespace {

CRichCharFormat FromQt(const QTextCharFormat& f, const QTextDocument& document)
{
    CRichCharFormat out;
    out.dwMask = CRichCharFormat::CFM_ALL;
    if (f.fontWeight() >= QFont::Bold)
        out.dwEffects |= CRichCharFormat::CFE_BOLD;
    if (f.fontItalic())
        out.dwEffects |= CRichCharFormat::CFE_ITALIC;
    if (f.fontUnderline())
        out.dwEffects |= CRichCharFormat::CFE_UNDERLINE;
    if (f.fontStrikeOut())
        out.dwEffects |= CRichCharFormat::CFE_STRIKEOUT;
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        out.crTextColor = QColorToColorRef(f.foreground().color());
    else
        out.dwEffects |= CRichCharFormat::CFE_AUTOCOLOR;
    out.yHeight = RichText::RunTwips(f, document);
    out.szFaceName = RichText::FaceOf(f, document);
    return out;
}

// Clears from the mask every attribute in which `other` differs.
void Narrow(CRichCharFormat& format, const CRichCharFormat& other)
{
    const DWORD effects[] = {CRichCharFormat::CFM_BOLD, CRichCharFormat::CFM_ITALIC, CRichCharFormat::CFM_UNDERLINE,
                             CRichCharFormat::CFM_STRIKEOUT};
    for (DWORD bit : effects)
        if ((format.dwEffects & bit) != (other.dwEffects & bit))
            format.dwMask &= ~bit;
    const DWORD autoColor = CRichCharFormat::CFE_AUTOCOLOR;
    if ((format.dwEffects & autoColor) != (other.dwEffects & autoColor)
        || (!(format.dwEffects & autoColor) && format.crTextColor != other.crTextColor))
        format.dwMask &= ~CRichCharFormat::CFM_COLOR;
    if (format.yHeight != other.yHeight)
        format.dwMask &= ~CRichCharFormat::CFM_SIZE;
    if (format.szFaceName != other.szFaceName)
        format.dwMask &= ~CRichCharFormat::CFM_FACE;
}

// The formats of the characters of the selection, one per fragment.
std::vector<QTextCharFormat> SelectedFormats(const QTextCursor& selection)
{
    std::vector<QTextCharFormat> formats;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextDocument* document = selection.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() > start && fragment.position() < end)
                formats.push_back(fragment.charFormat());
        }
    return formats;
}

QFont::Weight WeightOf(bool bold) { return bold ? QFont::Bold : QFont::Normal; }

} // namespace

CRichCharFormat CRichCharFormat::Of(const QTextCursor& selection)
{
    const QTextDocument* document = selection.document();
    if (!document)
        return {};
    const std::vector<QTextCharFormat> formats = selection.hasSelection() ? SelectedFormats(selection)
                                                                          : std::vector<QTextCharFormat>{};
    if (formats.empty())
        return FromQt(selection.charFormat(), *document);
    CRichCharFormat out = FromQt(formats.front(), *document);
    for (size_t i = 1; i < formats.size(); ++i)
        Narrow(out, FromQt(formats[i], *document));
    return out;
}

QTextCharFormat CRichCharFormat::ToQt() const
{
    QTextCharFormat f;
    if (dwMask & CFM_BOLD)
        f.setFontWeight(WeightOf(dwEffects & CFE_BOLD));
    if (dwMask & CFM_ITALIC)
        f.setFontItalic(dwEffects & CFE_ITALIC);
    if (dwMask & CFM_UNDERLINE)
        f.setFontUnderline(dwEffects & CFE_UNDERLINE);
    if (dwMask & CFM_STRIKEOUT)
        f.setFontStrikeOut(dwEffects & CFE_STRIKEOUT);
    if ((dwMask & CFM_SIZE) && yHeight > 0)
        f.setFontPointSize(double(std::min<LONG>(yHeight, RichText::kMaxTwips)) / RichText::kTwipsPerPoint);
    if ((dwMask & CFM_FACE) && !szFaceName.isEmpty())
        RichText::SetFace(f, szFaceName);
    if ((dwMask & CFM_COLOR) && !(dwEffects & CFE_AUTOCOLOR))
        f.setForeground(ColorRefToQColor(crTextColor));
    return f;
}

void CRichCharFormat::ApplyTo(QTextCursor& selection) const
{
    const bool autoColor = (dwMask & CFM_COLOR) && (dwEffects & CFE_AUTOCOLOR);
    const QTextCharFormat f = ToQt();
    selection.mergeCharFormat(f);
    if (!autoColor)
        return;
    // The window's colour is the absence of a colour of its own, which a
    // merge cannot express: each run loses its colour in place.
    if (!selection.hasSelection()) {
        QTextCharFormat current = selection.charFormat();
        current.clearForeground();
        selection.setCharFormat(current);
        return;
    }
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QTextCursor run(selection.document());
    for (int at = start; at < end;) {
        run.setPosition(at);
        run.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        QTextCharFormat plain = run.charFormat();
        plain.clearForeground();
        run.setCharFormat(plain);
        at = run.position();
        if (at <= run.anchor())
            break;
    }
}

bool CRichCharFormat::FromRecord(const QByteArray& bytes, CRichCharFormat& format)
{
    constexpr int kRecordSize = 60;
    constexpr int kFaceOffset = 26;
    constexpr int kFaceBytes = 32;
    if (bytes.size() < kRecordSize)
        return false;
    const auto u32 = [&bytes](int at) {
        return DWORD(uint8_t(bytes[at])) | DWORD(uint8_t(bytes[at + 1])) << 8 | DWORD(uint8_t(bytes[at + 2])) << 16
               | DWORD(uint8_t(bytes[at + 3])) << 24;
    };
    CRichCharFormat out;
    out.dwMask = u32(4);
    out.dwEffects = u32(8);
    out.yHeight = LONG(u32(12));
    out.crTextColor = u32(20) & 0xFFFFFF;
    const QByteArray face = bytes.mid(kFaceOffset, kFaceBytes);
    const qsizetype end = face.indexOf('\0');
    out.szFaceName = Codepage932::ToUnicode(end < 0 ? face : face.left(end));
    format = out;
    return true;
}
