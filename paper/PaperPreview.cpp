#include "paper/PaperPreview.h"

#include "common/ColorRef.h"
#include "imaging/DrawHelpers.h"
#include "paper/PolyPaper.h"
#include "paper/StickerShapes.h"

#include <QPainter>

namespace {

Rect movedStickerRect(const CPaperInfo& block, int sticker, int dx, int dy)
{
    Rect rect = block.GetStickerRect(sticker, 1.0, 0, 0);
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    return rect;
}

}  // namespace

CPaperPreview::CPaperPreview(QWidget* parent) : QWidget(parent) {}

void CPaperPreview::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_paint)
        return;
    QPainter painter(this);
    m_paint(painter);
}

void CPaperPreview::DrawPaper(QPainter& painter, int l, int t, int r, int b, int dx, int dy) const
{
    if (!m_pPaper)
        return;
    painter.save();
    painter.resetTransform();
    DrawSunkenFrame(painter, l, t, r, b, 1);
    const int blockCount = m_pPaper->GetBlockCount();
    if (m_nHighlighted < 0 || m_nHighlighted > blockCount) {
        painter.restore();
        return;
    }
    for (int i = 0; i < blockCount; ++i) {
        const CPaperInfo& block = *m_pPaper->GetBlock(i);
        for (int s = 0; s < block.GetStickerCount(); ++s) {
            const Rect rect = movedStickerRect(block, s, dx, dy);
            if (i != m_nHighlighted)
                DrawOutline(block, painter, rect.left, rect.top, rect.right, rect.bottom, otherBlockColor, 1);
            DrawLines(block, painter, rect.left, rect.top, rect.right, rect.bottom, ruledLineColor, false);
        }
    }
    if (const CPaperInfo* block = m_pPaper->GetBlock(m_nHighlighted)) {
        for (int s = 0; s < block->GetStickerCount(); ++s) {
            const Rect rect = movedStickerRect(*block, s, dx, dy);
            Rect inner = rect;
            InsetRectByMargins(block, inner, 1.0);
            painter.setPen(QPen(ColorRefToQColor(innerAreaColor), 1));
            painter.setBrush(Qt::NoBrush);
            DrawGdiRectangle(painter, inner.left, inner.top, inner.right, inner.bottom);
            DrawOutline(*block, painter, rect.left, rect.top, rect.right, rect.bottom, highlightColor, 3);
        }
    }
    painter.restore();
}
