#include "shell/StickerPreview.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "imaging/StickerPlacement.h"
#include "objects/ViewContext.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"
#include "shell/SheetPrintDocument.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// The window's client area less this on each side is where the sticker goes.
constexpr int kWorkInset = 10;
constexpr COLORREF kLineColor = 0xB4B4B4;

QSize WorkSize(const QSize& client)
{
    return QSize(client.width() - 2 * kWorkInset, client.height() - 2 * kWorkInset);
}

// A link copy shows its source's picture, which the active document holds.
const CSheel& ShownSticker(const CSheel& sticker)
{
    if (!sticker.IsLinked())
        return sticker;
    const CNoluDoc* document = CNoluDoc::GetActiveDoc();
    const CSheel* source = document ? document->m_dNol.GetAt(sticker.GetLink()) : nullptr;
    return source ? *source : sticker;
}

} // namespace

CSheetPreview::CSheetPreview() = default;
CSheetPreview::~CSheetPreview() = default;

void CSheetPreview::SetTarget(CSheel* sticker, const CPaperInfo* block, QWidget* window)
{
    if (sticker)
        m_pSticker = sticker;
    if (window)
        m_pWindow = window;
    if (block) {
        m_pBlock = block;
        m_pScaled = MakeScaledBlock(*block, m_pWindow ? m_pWindow->size() : QSize());
    }
}

std::unique_ptr<CPaperInfo> CSheetPreview::MakeScaledBlock(const CPaperInfo& block, const QSize& clientSize)
{
    const QSize work = WorkSize(clientSize);
    const double workWidth = std::max(work.width(), 0);
    const double workHeight = std::max(work.height(), 0);
    // The sticker's aspect from its size in whole tenths of a millimetre.
    const int widthLomm = TruncToInt(block.m_fWidth * 10.0);
    const int heightLomm = TruncToInt(block.m_fHeight * 10.0);
    const double aspect = heightLomm != 0 ? double(widthLomm) / heightLomm : 0.0;
    double width = 0;
    double height = 0;
    double spareTop = 0;
    double spareLeft = 0;
    if (aspect > 0 && workHeight > 0 && aspect > workWidth / workHeight) {
        width = workWidth;
        height = workWidth / aspect;
        spareTop = std::max((workHeight - height) / 2.0, 0.0);
    } else {
        height = workHeight;
        width = workHeight * aspect;
        spareLeft = std::max((workWidth - width) / 2.0, 0.0);
    }
    // Device units per millimetre of the sticker.
    const double v = block.m_fHeight != 0 ? height / block.m_fHeight : 0.0;
    const auto scaled = [v](float mm) { return float(mm * v); };
    auto copy = std::make_unique<CPaperInfo>(
        float(spareTop), float(spareLeft), 0, 0, 1, 1, float(width), float(height), float(workWidth),
        float(workHeight), QString(), scaled(block.m_fCutBottom), scaled(block.m_fCutLeft), scaled(block.m_fCutRight),
        scaled(block.m_fCutTop), block.m_fLineCount, scaled(block.m_fLineTop), scaled(block.m_fLineLeft),
        scaled(block.m_fLineLength), scaled(block.m_fLineSpacing), block.m_strShape, block.m_dHole * v);
    copy->m_nRotation = block.m_nRotation;
    return copy;
}

void CSheetPreview::Paint(QPainter& painter)
{
    if (!m_pWindow)
        return;
    const QSize client = m_pWindow->size();
    if (client.width() < 21 || client.height() < 21)
        return;
    QImage canvas(client, QImage::Format_RGB32);
    {
        QPainter offscreen(&canvas);
        renderInto(offscreen, client);
    }
    painter.drawImage(QPoint(1, 1), canvas, QRect(0, 0, client.width() - 1, client.height() - 1));
}

void CSheetPreview::renderInto(QPainter& painter, const QSize& client)
{
    const QPalette palette = m_pWindow->palette();
    painter.fillRect(QRect(QPoint(0, 0), client), palette.color(QPalette::Button));
    if (!m_pScaled || !m_pBlock)
        return;
    const QSize work = WorkSize(client);
    const CPaperInfo& copy = *m_pScaled;
    if (!(copy.m_fHeight > 0) || !(copy.m_fWidth > 0))
        return;
    const double s = std::min(work.height() / double(copy.m_fHeight), work.width() / double(copy.m_fWidth));
    const int left = RoundToInt(s * copy.m_fLeft);
    const int top = RoundToInt(s * copy.m_fTop);
    Rect sticker{left, top, work.width() - left, work.height() - top};
    OffsetRect(sticker, kWorkInset + 1, kWorkInset + 1);

    painter.fillRect(ToQRect(sticker), Qt::white);
    painter.setPen(palette.color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(sticker.left - 1, sticker.top - 1, sticker.Width() + 1, sticker.Height() + 1));
    painter.setPen(Qt::black);
    painter.drawLine(sticker.right + 1, sticker.top, sticker.right + 1, sticker.bottom + 1);
    painter.drawLine(sticker.left, sticker.bottom + 1, sticker.right + 1, sticker.bottom + 1);

    const double placementScale =
        std::min(work.height() / double(m_pBlock->m_fHeight), work.width() / double(m_pBlock->m_fWidth));
    drawSticker(painter, sticker, s, placementScale);
}

void CSheetPreview::drawSticker(QPainter& painter, const Rect& stickerRect, double scale, double placementScale)
{
    if (!m_pSticker)
        return;
    const CPaperInfo& copy = *m_pScaled;
    Rect dest = stickerRect;
    InsetRectByMargins(&copy, dest, scale);
    const Rect inner = dest;
    Rect source = m_pSticker->GetRect();
    FitPictureRect(m_pBlock, source, m_pSticker->GetFitMode());
    const StickerPrintPlacement placement = PrintPlacementOf(*m_pSticker, ShownSticker(*m_pSticker));
    ClipRectsToBounds(dest, source, placement.pictureSize.cx, placement.pictureSize.cy);
    ApplyPrintOffset(dest, inner, placement, placementScale);
    if (!dest.IsEmpty()) {
        CViewContext context;
        context.m_pDC = &painter;
        context.m_rcDest = dest;
        context.m_rcSource = source;
        context.m_rcSticker = inner;
        context.m_pPaperBlock = m_pScaled.get();
        painter.save();
        painter.setClipRect(ToQRect(inner));
        m_pSticker->Draw(&painter, &context);
        painter.restore();
        Rect lines = stickerRect;
        InflateRect(lines, 1, 1);
        DrawLines(copy, painter, lines.left, lines.top, lines.right, lines.bottom, kLineColor, false);
    }
}
