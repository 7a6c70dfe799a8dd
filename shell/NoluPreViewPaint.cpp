// The sheet preview's drawing: the off-screen rendering of the sheet, the
// marks drawn over it on the screen (current sticker, link copies) and the
// header strip with the paper's name and the two buttons.

#include "shell/NoluPreView.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "common/TimeLog.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/DrawHelpers.h"
#include "imaging/StickerPlacement.h"
#include "objects/ViewContext.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "paper/StickerShapes.h"
#include "shell/NoluPreViewDocument.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF crossColor = 0x969696;
constexpr COLORREF innerOutlineColor = 0x9696F0;
constexpr COLORREF outerOutlineColor = 0x969696;
constexpr COLORREF ruledLineColor = 0xB4B4B4;
constexpr COLORREF currentFrameColor = 0xFF0000;
constexpr COLORREF linkMarkColor = 0x0000FF;
constexpr int currentFrameWidth = 3;
constexpr int linkMarkHalfPx = 5;
// Room the fitted sheet leaves around itself in the pane.
constexpr int sheetMarginPx = 20;
// The kept sheet picture stays below this many pixels (about 200 MB): a high
// zoom on a big pane would otherwise ask for gigabytes.
constexpr double maxCanvasPixels = 50.0e6;

void timeLog(const QString& label)
{
    if (CTimeLog* log = CTimeLog::ApplicationLog())
        log->Log(label);
}

COLORREF buttonFace(const QWidget* widget)
{
    return QColorToColorRef(widget->palette().color(QPalette::Button));
}

void drawCross(QPainter& painter, const Rect& r)
{
    QPen pen(ColorRefToQColor(crossColor));
    pen.setWidth(1);
    painter.save();
    painter.setPen(pen);
    DrawGdiLine(painter, r.left, r.top, r.right, r.bottom);
    DrawGdiLine(painter, r.left, r.bottom, r.right, r.top);
    painter.restore();
}

void drawPushButton(QPainter& painter, const QWidget* widget, const Rect& rect)
{
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = ToQRect(rect);
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    widget->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
}

}  // namespace

void CNoluPreView::OnDraw(QPainter* dc)
{
    if (!dc)
        return;
    timeLog(QStringLiteral("CNoluPreView::OnDraw プレビューウインドウ描画開始"));
    const Size client{viewport()->width(), viewport()->height()};
    const COLORREF face = buttonFace(this);
    if (!m_doc || m_doc->IsDrawingSuspended())
        return;

    const bool header = paperInfoShown();
    const int xm = header ? 10 : 0;
    const int ym = header ? 25 : 0;

    if (m_doc->GetPreviewFullRedraw() == 1 && !m_doc->IsPreviewRedrawSuspended()) {
        const bool wait = !m_doc->IsWaitCursorSuppressed();
        if (wait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        renderSheet(client, xm, ym);
        if (wait)
            QApplication::restoreOverrideCursor();
    }
    placeCanvas(client, xm, ym);

    const Point scroll = ScrollPosition();
    dc->save();
    // Everything outside the sheet and the header is the pane's own face.
    dc->fillRect(QRect(0, 0, client.cx, client.cy), ColorRefToQColor(face));
    dc->translate(-scroll.x, -scroll.y);
    if (!m_sheet.isNull()) {
        // One edited sticker was re-rendered into the kept picture; the
        // widget repaints whole, so the whole picture goes out either way.
        dc->drawImage(QPoint(m_ptOrigin.x, m_ptOrigin.y), m_sheet);
    }
    m_doc->ClearPreviewRedrawFlags();
    drawMarks(*dc);
    if (header && m_doc->GetCurrentPaper())
        drawHeader(*dc, std::max(client.cx, m_szCanvas.cx + xm + sheetMarginPx), xm);
    dc->restore();
}

bool CNoluPreView::renderSheet(const Size& clientPx, int xm, int ym)
{
    CPolyPaper* paper = m_doc->GetOrientedPaper();
    if (!paper)
        return false;
    const Size sheet = paper->GetSheetSize(1);
    if (int64_t(sheet.cx) * sheet.cy == 0)
        return false;
    const double fitted = std::min(double(clientPx.cx - xm - sheetMarginPx) / sheet.cx,
                                   double(clientPx.cy - ym - sheetMarginPx) / sheet.cy);
    double scale = fitted * m_doc->GetPreviewZoomIndex();
    if (scale < 0) {
        m_doc->SetPreviewFullRedraw(0);
        return false;
    }
    const double sheetArea = double(sheet.cx) * sheet.cy;
    if (sheetArea * scale * scale > maxCanvasPixels)
        scale = std::sqrt(maxCanvasPixels / sheetArea);
    m_szCanvas = {TruncToInt(sheet.cx * scale), TruncToInt(sheet.cy * scale)};
    updateScrollRange(xm, ym);
    if (m_szCanvas.cx <= 0 || m_szCanvas.cy <= 0) {
        m_sheet = QImage();
        m_doc->SetPreviewFullRedraw(0);
        return false;
    }

    const bool singleMode = m_doc->GetLastEditedSticker() >= 0;
    if (!singleMode || m_sheet.size() != QSize(m_szCanvas.cx, m_szCanvas.cy)) {
        m_sheet = QImage(std::max(m_szCanvas.cx, 1), std::max(m_szCanvas.cy, 1), QImage::Format_RGB32);
        if (m_sheet.isNull()) {
            m_doc->SetPreviewFullRedraw(0);
            return false;
        }
        QPainter frame(&m_sheet);
        DrawSunkenFrame(frame, 0, 0, m_szCanvas.cx, m_szCanvas.cy, 1);
    }

    QPainter painter(&m_sheet);
    const CSheelArray& stickers = m_doc->Stickers();
    int n = 0;
    for (int b = 0; b < paper->GetBlockCount(); ++b) {
        CPaperInfo* block = paper->GetBlock(b);
        const int count = std::min<int64_t>(int64_t(block->GetStickerCount()), stickers.GetSize());
        for (int k = 0; k < count; ++k, ++n) {
            if (n >= stickers.GetSize()) {
                m_doc->SetPreviewFullRedraw(0);
                return false;
            }
            if (!stickers.GetAt(n) || !stickers.GetEffective(n))
                return false;
            if (block->GetStickerRect(k, scale, 0, 0).IsEmpty()) {
                m_doc->SetPreviewFullRedraw(0);
                return false;
            }
            renderSticker(painter, block, k, n, scale, singleMode);
        }
    }
    timeLog(QStringLiteral("CNoluPreView::OnDraw 再描画完了"));
    return true;
}

void CNoluPreView::renderSticker(QPainter& painter, CPaperInfo* block, int k, int n, double scale, bool singleMode)
{
    const CSheelArray& stickers = m_doc->Stickers();
    CSheel* own = stickers.GetAt(n);
    const CSheel* effective = stickers.GetEffective(n);
    const Rect sticker = block->GetStickerRect(k, scale, 0, 0);
    Rect inner = sticker;
    InsetRectByMargins(block, inner, scale);

    Rect placement = own->GetRect();
    FitPictureRect(block, placement, own->GetFitMode());
    own->SetFittedPrintRect(placement);

    if (own->GetPrintFlag() == 0)
        drawCross(painter, inner);

    Rect dest = inner;
    Rect source = placement;
    const Size picture = effective->GetImageSize();
    ClipRectsToBounds(dest, source, picture.cx, picture.cy);
    ApplyPrintOffset(dest, inner, own->GetPrintPlacement(), scale);

    CViewContext context;
    context.m_pDC = &painter;
    context.m_rcDest = dest;
    context.m_rcSource = source;
    context.m_rcSticker = inner;
    context.m_nReserved1 = 0;
    context.m_pPaperBlock = block;
    context.m_ptScroll = ScrollPosition();
    context.m_nStickerIndex = n;
    context.m_bSheetOutput = 1;

    const bool simpleDraw = CProfileHelper::GetProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), 0) != 0;
    const bool renderThis = !singleMode || n == m_doc->GetLastEditedSticker();
    if (own->GetPrintFlag() == 1 && !simpleDraw && renderThis)
        own->Draw(&painter, &context, &stickers);

    DrawOutline(*block, painter, inner.left, inner.top, inner.right, inner.bottom, innerOutlineColor, 1);
    DrawOutline(*block, painter, sticker.left, sticker.top, sticker.right, sticker.bottom, outerOutlineColor, 1);
    DrawLines(*block, painter, sticker.left, sticker.top, sticker.right, sticker.bottom, ruledLineColor, false);

    own->SetPreviewRect(sticker);
    own->SetIndex(n);
    own->SetRect(placement);
    if (n == m_doc->GetCurrentIndex()) {
        m_rcCurrent = sticker;
        m_rcCurrentFitted = placement;
        m_strCurrentBlock = block->m_strName;
    }
}

void CNoluPreView::updateScrollRange(int xm, int ym)
{
    const int widthPx = m_szCanvas.cx + xm + sheetMarginPx;
    const int heightPx = m_szCanvas.cy + ym + sheetMarginPx;
    horizontalScrollBar()->setRange(0, std::max(0, widthPx - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, heightPx - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void CNoluPreView::placeCanvas(const Size& clientPx, int xm, int ym)
{
    const int ox = (clientPx.cx - xm - m_szCanvas.cx) / 2 + xm / 2;
    const int oy = (clientPx.cy - ym - m_szCanvas.cy) / 2 + ym;
    m_ptOrigin = {std::max(ox, xm), std::max(oy, ym)};
}

void CNoluPreView::drawMarks(QPainter& dc)
{
    const CSheelArray& stickers = m_doc->Stickers();
    if (const CSheel* current = stickers.GetAt(m_doc->GetCurrentIndex())) {
        Rect frame = current->GetPreviewRect();
        OffsetRect(frame, m_ptOrigin.x, m_ptOrigin.y);
        const CPaperInfo plainBlock;
        DrawOutline(plainBlock, dc, frame.left, frame.top, frame.right, frame.bottom, currentFrameColor,
                    currentFrameWidth);
    }
    for (int i = 0; i < stickers.GetSize(); ++i) {
        const CSheel* own = stickers.GetAt(i);
        if (!own || stickers.GetEffective(i) == own)
            continue;
        const Rect& r = own->GetPreviewRect();
        const int x = r.left + m_ptOrigin.x;
        const int y = r.top + m_ptOrigin.y;
        dc.fillRect(QRect(x - linkMarkHalfPx, y - linkMarkHalfPx, 2 * linkMarkHalfPx, 2 * linkMarkHalfPx),
                    ColorRefToQColor(linkMarkColor));
    }
}

QString CNoluPreView::HeaderTitle() const
{
    const CPolyPaper* paper = m_doc ? m_doc->GetCurrentPaper() : nullptr;
    if (!paper)
        return {};
    const Size tenths = paper->GetSheetSize(10);
    return QString::asprintf("%s(%gmm×%gmm)：%s", paper->GetName().toUtf8().constData(), tenths.cx * 0.1,
                             tenths.cy * 0.1, m_strCurrentBlock.toUtf8().constData());
}

void CNoluPreView::drawHeader(QPainter& dc, int widthPx, int xm)
{
    QImage strip(std::max(widthPx, 1), kHeaderHeightPx, QImage::Format_RGB32);
    QPainter painter(&strip);
    DrawColorSwatch(painter, Rect{0, 0, widthPx - 1, kHeaderHeightPx}, true, buttonFace(this));

    QFont font;
    font.setFamilies({QStringLiteral("ＨＧｺﾞｼｯｸE-PRO"), QStringLiteral("IPAGothic")});
    font.setPointSizeF(10.5);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const auto textAt = [&](int x, int y, const QString& text) { painter.drawText(x, y + metrics.ascent(), text); };

    textAt(2 * xm + 120, 4, HeaderTitle());

    if (paperButtonShown()) {
        drawPushButton(painter, this, Rect{2, 2, 63, 20});
        textAt(4, 4, QStringLiteral("用紙変更"));
    }
    drawPushButton(painter, this, Rect{65, 2, 126, 20});
    const bool simpleDraw = CProfileHelper::GetProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), 0) != 0;
    textAt(65, 4, simpleDraw ? QStringLiteral("完全描画") : QStringLiteral("簡易描画"));
    painter.end();
    dc.drawImage(QPoint(0, 0), strip);
}
