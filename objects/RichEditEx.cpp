#include "objects/RichEditEx.h"

#include "common/PopupMenu.h"
#include "objects/RichText.h"

#include <QContextMenuEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <cmath>

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlias = QStringLiteral("application/rtf");

// 2 when the format's mask lacks the attribute (the selection is mixed in
// it), else 1 when the effect is on, else 0.
int EffectState(const CRichCharFormat& format, DWORD mask, DWORD effect)
{
    if (!(format.dwMask & mask))
        return 2;
    return (format.dwEffects & effect) ? 1 : 0;
}

} // namespace

CRichEditEx::CRichEditEx(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(true);
    // Tabs in the text stop every half inch, as the sticker draws them.
    setTabStopDistance(logicalDpiX() / 2.0);
    setFont(RichText::DefaultFont());
    document()->setDefaultFont(font());
}

// ---- contents ---------------------------------------------------------------------------

void CRichEditEx::SetRtf(const QString& rtf)
{
    QTextDocument* doc = document();
    // Text without formats of its own keeps this edit's default format.
    const QFont defaultFont = doc->defaultFont();
    if (!RichText::Load(rtf, *doc))
        doc->clear();
    doc->setDefaultFont(defaultFont);
    moveCursor(QTextCursor::Start);
}

QString CRichEditEx::GetRtf() const { return RichText::Save(*document()); }

QString CRichEditEx::GetWindowText() const { return RichText::PlainText(*document()); }

// ---- character formats -------------------------------------------------------------------

void CRichEditEx::SetDefaultCharFormat(const CRichCharFormat& format)
{
    QTextCharFormat merged;
    merged.setFont(font());
    merged.merge(format.ToQt());
    const QFont chosen = merged.font();
    setFont(chosen);
    document()->setDefaultFont(chosen);
    if (RichText::HasNoCharacters(*document())) {
        QTextCursor all(document());
        all.mergeBlockCharFormat(format.ToQt());
        setTextCursor(all);
    }
}

CRichCharFormat CRichEditEx::GetSelectionCharFormat() const { return CRichCharFormat::Of(textCursor()); }

void CRichEditEx::SetSelectionCharFormat(const CRichCharFormat& format)
{
    QTextCursor cursor = textCursor();
    format.ApplyTo(cursor);
    setTextCursor(cursor);
}

int CRichEditEx::GetEffectState(DWORD mask, DWORD effect) const
{
    return EffectState(GetSelectionCharFormat(), mask, effect);
}

void CRichEditEx::ToggleEffect(DWORD mask, DWORD effect)
{
    CRichCharFormat format = GetSelectionCharFormat();
    const int state = EffectState(format, mask, effect);
    format.dwMask |= mask;
    if (state == 1)
        format.dwEffects &= ~effect;
    else
        format.dwEffects |= effect;
    SetSelectionCharFormat(format);
}

void CRichEditEx::ToggleBold() { ToggleEffect(CRichCharFormat::CFM_BOLD, CRichCharFormat::CFE_BOLD); }
void CRichEditEx::ToggleItalic() { ToggleEffect(CRichCharFormat::CFM_ITALIC, CRichCharFormat::CFE_ITALIC); }
void CRichEditEx::ToggleUnderline() { ToggleEffect(CRichCharFormat::CFM_UNDERLINE, CRichCharFormat::CFE_UNDERLINE); }
void CRichEditEx::ToggleStrikeOut() { ToggleEffect(CRichCharFormat::CFM_STRIKEOUT, CRichCharFormat::CFE_STRIKEOUT); }
int CRichEditEx::IsBold() const { return GetEffectState(CRichCharFormat::CFM_BOLD, CRichCharFormat::CFE_BOLD); }
int CRichEditEx::IsItalic() const { return GetEffectState(CRichCharFormat::CFM_ITALIC, CRichCharFormat::CFE_ITALIC); }
int CRichEditEx::IsUnderline() const
{
    return GetEffectState(CRichCharFormat::CFM_UNDERLINE, CRichCharFormat::CFE_UNDERLINE);
}
int CRichEditEx::IsStrikeOut() const
{
    return GetEffectState(CRichCharFormat::CFM_STRIKEOUT, CRichCharFormat::CFE_STRIKEOUT);
}

void CRichEditEx::SetColor(COLORREF color)
{
    CRichCharFormat format = GetSelectionCharFormat();
    format.dwMask |= CRichCharFormat::CFM_COLOR;
    format.dwEffects &= ~CRichCharFormat::CFE_AUTOCOLOR;
    format.crTextColor = color & 0xFFFFFF;
    SetSelectionCharFormat(format);
}

void CRichEditEx::SetFaceName(const QString& face)
{
    CRichCharFormat format = GetSelectionCharFormat();
    format.dwMask |= CRichCharFormat::CFM_FACE;
    format.szFaceName = face;
    SetSelectionCharFormat(format);
}

void CRichEditEx::SetPointSize(int points)
{
    SetRunSize(int(std::clamp<int64_t>(int64_t(points) * RichText::kTwipsPerPoint, 0, RichText::kMaxTwips)));
}

void CRichEditEx::SetRunSize(int twips)
{
    CRichCharFormat format = GetSelectionCharFormat();
    format.dwMask |= CRichCharFormat::CFM_SIZE;
    format.yHeight = twips;
    SetSelectionCharFormat(format);
}

QString CRichEditEx::GetFaceName() const { return GetSelectionCharFormat().szFaceName; }
int CRichEditEx::GetPointSize() const { return GetRunSize() / RichText::kTwipsPerPoint; }
int CRichEditEx::GetRunSize() const { return GetSelectionCharFormat().yHeight; }

void CRichEditEx::ScaleFontSizes(double factor)
{
    if (!std::isfinite(factor) || factor <= 0)
        return;
    RichText::ResizeRuns(*document(), [factor](int twips) {
        return std::max(1.0, std::trunc(twips * factor - 0.5));
    });
}

// ---- paragraphs ----------------------------------------------------------------------------

void CRichEditEx::setAlignment(int alignment)
{
    QTextCursor cursor = textCursor();
    RichText::SetAlignment(cursor, alignment);
    setTextCursor(cursor);
}

void CRichEditEx::AlignLeft() { setAlignment(RichText::alignLeft); }
void CRichEditEx::AlignRight() { setAlignment(RichText::alignRight); }
void CRichEditEx::AlignCenter() { setAlignment(RichText::alignCenter); }

int CRichEditEx::GetAlignment() const
{
    switch (RichText::AlignmentOf(textCursor())) {
    case RichText::alignCenter: return 1;
    case RichText::alignRight: return 2;
    default: return 0;
    }
}

// ---- popup menu and clipboard -----------------------------------------------------------------

void CRichEditEx::ShowPopupMenu(const QPoint& client)
{
    const int command = TrackContextMenuOr(viewport(), kPopupMenu, client.x(), client.y(),
                                           {{QStringLiteral("コピー(&C)"), cmdCopy},
                                            {QStringLiteral("貼り付け(&P)"), cmdPaste},
                                            {QStringLiteral("切り取り(&V)"), cmdCut}});
    switch (command) {
    case cmdCopy: copy(); break;
    case cmdPaste: paste(); break;
    case cmdCut: cut(); break;
    default: break;
    }
}

void CRichEditEx::contextMenuEvent(QContextMenuEvent* event)
{
    if (viewport()->rect().contains(event->pos()) || event->reason() == QContextMenuEvent::Keyboard)
        ShowPopupMenu(event->pos());
    event->accept();
}

bool CRichEditEx::canInsertFromMimeData(const QMimeData* source) const
{
    return source && (source->hasFormat(kRtfMime) || source->hasFormat(kRtfMimeAlias) || source->hasText());
}

void CRichEditEx::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    const QString rtfFormat = source->hasFormat(kRtfMime) ? kRtfMime : kRtfMimeAlias;
    if (source->hasFormat(rtfFormat)) {
        QTextDocument pasted;
        if (RichText::Load(QString::fromLatin1(source->data(rtfFormat)), pasted)) {
            textCursor().insertFragment(QTextDocumentFragment(&pasted));
            ensureCursorVisible();
            return;
        }
    }
    // Anything else arrives as plain text in the format at the caret, as
    // the control has always pasted it: the sticker draws only what RTF holds.
    if (source->hasText())
        insertPlainText(source->text());
}

QMimeData* CRichEditEx::createMimeDataFromSelection() const
{
    const QTextDocumentFragment selection = textCursor().selection();
    auto* data = new QMimeData;
    data->setText(selection.toPlainText());
    data->setHtml(selection.toHtml());
    QTextDocument selected;
    selected.setDefaultFont(document()->defaultFont());
    QTextCursor(&selected).insertFragment(selection);
    data->setData(kRtfMime, RichText::Save(selected).toLatin1());
    return data;
}
