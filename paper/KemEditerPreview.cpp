// The paper editor's preview: the current paper at one pixel per millimetre
// under a band naming the paper and the block, and the drag that moves a
// block over the sheet (a right click during the drag puts it back).

#include "paper/KemEditer.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ResourceLookup.h"
#include "imaging/DrawHelpers.h"
#include "paper/PaperInfo.h"
#include "paper/PaperPreview.h"
#include "paper/PolyPaper.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kBandHeightPx = 38;
constexpr int kMoveCursor = 205;
constexpr int kPromptOverSticker = 61447;
constexpr int kPromptDragging = 61448;
constexpr int kPromptElsewhere = 61480;
// The origins the pages accept: a drag keeps the block where they can still save it.
constexpr float kLargestOriginMm = 500;

QFont bandFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＨＧｺﾞｼｯｸE-PRO"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPointSizeF(10.5);
    return font;
}

}  // namespace

CKemEditer::PreviewLayout CKemEditer::previewLayout() const
{
    PreviewLayout layout;
    const CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return layout;
    const Size sheet = paper->GetSheetSize(1);
    const int dx = std::max(5, (m_preview->width() - int(sheet.cx) - 5) / 2);
    const int dy = std::max(20, (m_preview->height() - int(sheet.cy) - 40) / 2);
    layout.paperRect = QRect(5 + dx, 40 + dy, sheet.cx, sheet.cy);
    layout.stickerShift = QPoint(dx + 5, dy + 40);
    return layout;
}

void CKemEditer::paintPreview(QPainter& painter)
{
    const QRect client = m_preview->rect();
    const QColor face = m_preview->palette().color(QPalette::Button);
    painter.fillRect(client, face);
    CPolyPaper* paper = CurrentPaper();
    m_preview->SetPaper(paper);
    m_preview->SetHighlightedBlock(m_nBlock);
    if (paper) {
        const PreviewLayout layout = previewLayout();
        const QRect& sheet = layout.paperRect;
        m_preview->DrawPaper(painter, sheet.left(), sheet.top(), sheet.left() + sheet.width(),
                             sheet.top() + sheet.height(), layout.stickerShift.x(), layout.stickerShift.y());
    }
    DrawColorSwatch(painter, Rect{0, 0, client.width(), kBandHeightPx}, true, QColorToColorRef(face));
    painter.setFont(bandFont());
    painter.setPen(Qt::black);
    const auto line = [&](int top, const QString& text) {
        painter.drawText(QRect(10, top, client.width() - 20, 18), Qt::AlignLeft | Qt::AlignTop, text);
    };
    const CPaperInfo* block = CurrentBlock();
    if (!paper || !block) {
        line(2, QStringLiteral("用紙が選択されていません"));
        return;
    }
    line(2, QStringLiteral("用紙NO %1 / %2：%3").arg(m_nPaper + 1).arg(m_set.GetCount()).arg(paper->GetName()));
    line(20, QStringLiteral("シールNO %1 / %2：%3").arg(m_nBlock + 1).arg(paper->GetBlockCount()).arg(block->m_strName));
}

// The first block, in block order, with a sticker under the point; -1 for none.
int CKemEditer::blockAt(const QPoint& point) const
{
    const CPolyPaper* paper = CurrentPaper();
    if (!paper)
        return -1;
    // The point in the stickers' own coordinates.
    const QPoint at = point - previewLayout().stickerShift;
    for (int b = 0; b < paper->GetBlockCount(); ++b) {
        const CPaperInfo* block = paper->GetBlock(b);
        for (int s = 0; s < block->GetStickerCount(); ++s)
            if (PtInRect(block->GetStickerRect(s, 1.0, 0, 0), Point{at.x(), at.y()}))
                return b;
    }
    return -1;
}

void CKemEditer::prompt(int promptId) const
{
    if (m_prompt)
        m_prompt(promptId);
}

bool CKemEditer::previewMouse(QMouseEvent* mouse)
{
    const QPoint point = mouse->position().toPoint();
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::RightButton && m_drag.active) {
            endDrag(true);
            return true;
        }
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (const int block = blockAt(point); block >= 0) {
            m_bBlockListLast = true;
            SelectBlock(block);
            const CPaperInfo* dragged = CurrentBlock();
            m_drag = {true, block, dragged->m_fTop, dragged->m_fLeft, point};
            if (m_preview->isVisible())
                m_preview->grabMouse(LoadCursorResource(kMoveCursor, Qt::SizeAllCursor));
        }
        return true;
    case QEvent::MouseMove:
        if (m_drag.active) {
            prompt(kPromptDragging);
            moveDraggedBlock(point);
        } else {
            const bool overSticker = blockAt(point) >= 0;
            prompt(overSticker ? kPromptOverSticker : kPromptElsewhere);
            m_preview->setCursor(overSticker ? LoadCursorResource(kMoveCursor, Qt::SizeAllCursor) : QCursor());
        }
        return m_drag.active;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && m_drag.active)
            endDrag(false);
        return true;
    default:
        return false;
    }
}

// One pixel is one millimetre: the block's origin follows the cursor, which
// stays on the sheet as a confined cursor would.
void CKemEditer::moveDraggedBlock(const QPoint& point)
{
    CPaperInfo* block = CurrentBlock();
    if (!block || m_nBlock != m_drag.block)
        return;
    const QRect sheet = previewLayout().paperRect;
    const QPoint confined(std::clamp(point.x(), sheet.left(), sheet.left() + std::max(0, sheet.width() - 1)),
                          std::clamp(point.y(), sheet.top(), sheet.top() + std::max(0, sheet.height() - 1)));
    const QPoint moved = confined - m_drag.startPoint;
    block->m_fTop = std::clamp(m_drag.startTopMm + float(moved.y()), 0.0f, kLargestOriginMm);
    block->m_fLeft = std::clamp(m_drag.startLeftMm + float(moved.x()), 0.0f, kLargestOriginMm);
    loadPages();
    refreshBlockRows();
    m_preview->update();
}

void CKemEditer::endDrag(bool undo)
{
    if (undo) {
        if (CPaperInfo* block = CurrentBlock(); block && m_nBlock == m_drag.block) {
            block->m_fTop = m_drag.startTopMm;
            block->m_fLeft = m_drag.startLeftMm;
        }
    }
    m_drag = {};
    if (QWidget::mouseGrabber() == m_preview)
        m_preview->releaseMouse();
    loadPages();
    refreshBlockRows();
    m_preview->update();
}
