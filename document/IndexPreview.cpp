#include "document/IndexPreview.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "document/MultiLinePlan.h"
#include "imaging/DrawHelpers.h"
#include "paper/PaperInfo.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kRoomMargin = 10;
constexpr COLORREF kCurrentColumnColor = 0xFF3232;
constexpr COLORREF kColumnColor = 0xB4B4B4;

// Width over height of one line of text in the font, as the texts are scaled by.
double AspectOf(const QString& text, const QFontMetricsF& metrics)
{
    const double height = metrics.height();
    return height > 0 ? metrics.horizontalAdvance(text) / height : 0.0;
}

}  // namespace

CIndexPreview::CIndexPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("1256"));
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CIndexPreview::layOut()
{
    m_rcSticker = {};
    m_dScale = 0;
    if (!m_pBlock || m_pBlock->m_fWidth <= 0 || m_pBlock->m_fHeight <= 0)
        return;
    const int roomWidth = width() - 2 * kRoomMargin;
    const int roomHeight = height() - 2 * kRoomMargin;
    if (roomWidth <= 0 || roomHeight <= 0)
        return;
    const float scale = std::min(roomWidth / m_pBlock->m_fWidth, roomHeight / m_pBlock->m_fHeight);
    const int w = TruncToInt(scale * m_pBlock->m_fWidth);
    const int h = TruncToInt(scale * m_pBlock->m_fHeight);
    const int left = width() / 2 - w / 2;
    const int top = height() / 2 - h / 2;
    m_rcSticker = {left, top, left + w, top + h};
    m_dScale = scale;
}

void CIndexPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    layOut();
    if (m_rcSticker.IsEmpty())
        return;
    DrawSunkenFrame(painter, m_rcSticker.left, m_rcSticker.top, m_rcSticker.right, m_rcSticker.bottom, 1);
    if (m_nColumns < 1)
        return;
    const CMultiLineLayout layout = MultiLinePlan::LayoutOf(*m_pBlock);
    const CMultiLineLayout adjusted = MultiLinePlan::AdjustForColumns(layout, m_nColumns, m_nTextsPerLine);
    drawColumns(painter, layout, adjusted);
    drawTexts(painter, adjusted);
}

void CIndexPreview::drawColumns(QPainter& painter, const CMultiLineLayout& layout,
                                const CMultiLineLayout& adjusted) const
{
    // Columns keep a millimetre between them, where their texts begin.
    const double columnMm = m_nColumns > 1 ? adjusted.lineLengthMm - 1 : adjusted.lineLengthMm;
    const int lines = TruncToInt(layout.lineCount);
    for (int q = 0; q < m_nColumns; ++q) {
        const bool current = q == m_nCurrentColumn;
        QPen pen(ColorRefToQColor(current ? kCurrentColumnColor : kColumnColor), current ? 2 : 1);
        painter.setPen(pen);
        const int x = m_rcSticker.left + TruncToInt((q * adjusted.lineLengthMm + layout.lineLeftMm) * m_dScale);
        const int length = TruncToInt(columnMm * m_dScale);
        for (int i = 0; i < lines; ++i) {
            const int y = m_rcSticker.top + TruncToInt((layout.lineTopMm + layout.lineSpacingMm * i) * m_dScale);
            painter.drawLine(x, y, x + length, y);
        }
    }
}

void CIndexPreview::drawTexts(QPainter& painter, const CMultiLineLayout& adjusted) const
{
    if (!m_pTexts || !m_pLogFont)
        return;
    const std::vector<CMultiLineSlot> lines = MultiLinePlan::PlanSlots(
        *m_pTexts, m_nColumns, m_nTextsPerLine, adjusted, m_pBlock->m_fCutTop, m_pBlock->m_fCutLeft);
    const QFontMetricsF measuring(LogFontToQFont(*m_pLogFont, 100));
    std::vector<double> aspects;
    for (const CMultiLineSlot& slot : lines)
        aspects.push_back(AspectOf(slot.text, measuring));
    const Point origin{m_rcSticker.left + TruncToInt(m_pBlock->m_fCutLeft * m_dScale),
                       m_rcSticker.top + TruncToInt(m_pBlock->m_fCutTop * m_dScale)};
    const std::vector<Rect> rects = MultiLinePlan::PlaceTexts(lines, aspects, adjusted, m_dScale, origin);
    painter.setPen(ColorRefToQColor(m_crText));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Rect& r = rects[i];
        if (r.Height() <= 0)
            continue;
        // A positive height is the font's cell: the line fills its rectangle.
        const QFont font = LogFontToQFont(*m_pLogFont, r.Height());
        painter.setFont(font);
        painter.drawText(QPointF(r.left, r.top + QFontMetricsF(font).ascent()), lines[i].text);
    }
}
