#include "shell/NoluPreView.h"

#include "common/Geometry.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/Dib.h"
#include "paper/PolyPaper.h"
#include "shell/MainFrame.h"
#include "shell/NoluPreViewDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

CNoluPreView::PrintDetailRunner& printDetailRunner()
{
    static CNoluPreView::PrintDetailRunner runner;
    return runner;
}

uint32_t steadyMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return uint32_t(clock.elapsed());
}

// The two header buttons answer the hit test whether or not the header shows.
constexpr Rect paperButtonRect{2, 2, 63, 20};
constexpr Rect drawModeButtonRect{65, 2, 126, 20};

}  // namespace

void CNoluPreView::SetPrintDetailRunner(PrintDetailRunner runner)
{
    printDetailRunner() = std::move(runner);
}

CNoluPreView::CNoluPreView(CNoluPreViewDocument* document, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(document), m_clock(steadyMs)
{
    setObjectName(QStringLiteral("CNoluPreView"));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // The view paints every pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::NoFrame);
    m_paperInfo = [] {
        CMainFrame* frame = CMainFrame::MainFrame();
        return frame && frame->PaperInfoFlag() != 0;
    };
    m_paperButtonShown = [] { return true; };
}

CNoluPreView::~CNoluPreView() = default;

void CNoluPreView::OnInitialUpdate()
{
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
}

Point CNoluPreView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int CNoluPreView::HitTest(Point client) const
{
    const Point scroll = ScrollPosition();
    const Point p{client.x + scroll.x, client.y + scroll.y};
    // The header's buttons answer only where they are drawn: with the strip
    // off, their corner belongs to the sheet.
    if (paperInfoShown()) {
        if (PtInRect(paperButtonRect, p) && paperButtonShown())
            return kHitPaperButton;
        if (PtInRect(drawModeButtonRect, p))
            return kHitDrawModeButton;
    }
    if (!m_doc)
        return kHitNothing;
    const Point onCanvas{p.x - m_ptOrigin.x, p.y - m_ptOrigin.y};
    const CSheelArray& stickers = m_doc->Stickers();
    for (int i = 0; i < stickers.GetSize(); ++i) {
        const CSheel* sticker = stickers.GetAt(i);
        if (!sticker)
            break;
        if (PtInRect(sticker->GetPreviewRect(), onCanvas))
            return i;
    }
    return kHitNothing;
}

int CNoluPreView::HitTestSticker(Point client) const
{
    const int hit = HitTest(client);
    return hit >= 0 ? hit : kHitNothing;
}

void CNoluPreView::RedrawNow(bool /*erase*/)
{
    viewport()->repaint();
}

void CNoluPreView::UpdateScrollLayout(bool)
{
    if (m_doc)
        m_doc->SetPreviewFullRedraw(1);
    viewport()->update();
}

void CNoluPreView::PasteBackground(int index)
{
    if (!m_doc)
        return;
    CSheel* sticker = m_doc->Stickers().GetAt(index);
    if (!sticker)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto picture = std::make_unique<CDib>();
    // Without a picture on the clipboard the sticker keeps its own. The new
    // background is an edit of the document like any other: one undo step
    // and the modified mark.
    if (picture->PasteFromClipboard() && picture->IsValid()) {
        m_doc->SaveUndoSticker(index);
        sticker->SetImage(std::move(picture));
        m_doc->SetModifiedFlag(true);
        if (index == m_doc->GetCurrentIndex())
            m_doc->UpdateCanvasSize();
        m_doc->RedrawEditView(1);
    }
    QApplication::restoreOverrideCursor();
    m_doc->RedrawPreview(1);
}

void CNoluPreView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    OnDraw(&painter);
}

void CNoluPreView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_doc)
        m_doc->SetPreviewFullRedraw(1);
}

void CNoluPreView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    viewport()->update();
}

bool CNoluPreView::paperInfoShown() const
{
    return m_paperInfo && m_paperInfo();
}

bool CNoluPreView::paperButtonShown() const
{
    return !m_paperButtonShown || m_paperButtonShown();
}

bool CNoluPreView::IsInHeaderStrip(Point client) const
{
    return paperInfoShown() && client.y >= 0 && client.y < kHeaderHeightPx;
}

void CNoluPreView::runPrintDetail(int index)
{
    if (!m_doc)
        return;
    CSheel* sticker = m_doc->Stickers().GetAt(index);
    CPolyPaper* paper = m_doc->GetOrientedPaper();
    if (!sticker || !paper || !printDetailRunner())
        return;
    CSheel backup;
    backup.CopyFrom(sticker);
    CPaperInfo* block = paper->GetBlockOfSticker(index);
    m_doc->SaveUndoSticker(index);
    if (printDetailRunner()(this, sticker, block, sticker->GetPrintAlign() + 2)) {
        m_doc->RedrawPreview(1);
        m_doc->SetModifiedFlag(true);
        return;
    }
    sticker->CopyFrom(&backup);
    m_doc->DiscardUndo();
}
