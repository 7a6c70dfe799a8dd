// The editing view: construction, the scroll layout and its timers, and the
// interfaces through which the document, the label objects and the main
// frame reach the view.

#include "shell/NoluView.h"

#include "common/ResourceLookup.h"
#include "document/CsvMergeData.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "objects/ObjectList.h"
#include "shell/NoluViewDocument.h"
#include "shell/NoluViewGeometry.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

CNoluView::PrintRangeChooser& Chooser()
{
    static CNoluView::PrintRangeChooser chooser;
    return chooser;
}

CNoluView::PrintRunner& Printer()
{
    static CNoluView::PrintRunner runner;
    return runner;
}

uint32_t SteadyMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return uint32_t(timer.elapsed());
}

} // namespace

void CNoluView::SetPrintRangeChooser(PrintRangeChooser chooser) { Chooser() = std::move(chooser); }
const CNoluView::PrintRangeChooser& CNoluView::PrintRangeChooserInstalled() { return Chooser(); }
void CNoluView::SetPrintRunner(PrintRunner runner) { Printer() = std::move(runner); }

int CNoluView::Msg172RedrawAll()
{
    m_doc->RedrawAll();
    return 1;
}

CNoluView::CNoluView(CNoluViewDocument* document, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(document), m_clock(SteadyMs)
{
    setObjectName(QStringLiteral("NoluView"));
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel of the client area is painted; nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(LoadCursorResource(166, Qt::CrossCursor));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CNoluView::~CNoluView()
{
    m_bAlive = false;
}

uint32_t CNoluView::now() const { return m_clock ? m_clock() : SteadyMs(); }

// ---- layout ----------------------------------------------------------------------

void CNoluView::OnInitialUpdate()
{
    if (m_doc->GetCurrentSticker(true))
        m_doc->UpdateCanvasSize();
    else
        setScrollSizes({1, 1});
    // The window settles its size over the first second; each tick lays the
    // canvas out again.
    for (int delayMs : {50, 400, 1000})
        QTimer::singleShot(delayMs, this, &CNoluView::onLayoutTimer);
}

void CNoluView::onLayoutTimer()
{
    m_doc->RedrawEditView(0);
    UpdateScrollLayout(false);
    m_doc->InvalidatePaperBrowser();
}

void CNoluView::setScrollSizes(Size total)
{
    m_bHasScrollSizes = true;
    m_totalSize = total;
    showNeededScrollBars(total);
    const Size client = clientSize();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, total.cx - client.cx));
    v->setRange(0, std::max(0, total.cy - client.cy));
    h->setPageStep(std::max(1, client.cx));
    v->setPageStep(std::max(1, client.cy));
    h->setSingleStep(std::max(1, total.cx / 100));
    v->setSingleStep(std::max(1, total.cy / 100));
}

void CNoluView::showNeededScrollBars(Size total)
{
    // Decided from the whole area, as if no bar were shown: left to Qt, a
    // canvas that fits only without the bars makes them come and go for
    // ever, each change resizing the client and laying the view out again.
    const QSize whole = contentsRect().marginsRemoved(viewportMargins()).size();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    bool needH = total.cx > whole.width();
    bool needV = total.cy > whole.height();
    if (needH && !needV)
        needV = total.cy > whole.height() - barHeight;
    if (needV && !needH)
        needH = total.cx > whole.width() - barWidth;
    // A bar whose policy was fixed from outside (a test laying the client
    // out to the pixel) is left as it was fixed.
    const auto policy = [](bool needed) { return needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    if (horizontalScrollBarPolicy() == m_hBarPolicy && m_hBarPolicy != policy(needH)) {
        m_hBarPolicy = policy(needH);
        setHorizontalScrollBarPolicy(m_hBarPolicy);
    }
    if (verticalScrollBarPolicy() == m_vBarPolicy && m_vBarPolicy != policy(needV)) {
        m_vBarPolicy = policy(needV);
        setVerticalScrollBarPolicy(m_vBarPolicy);
    }
}

Point CNoluView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CNoluView::ScrollToPosition(Point scroll)
{
    horizontalScrollBar()->setValue(scroll.x);
    verticalScrollBar()->setValue(scroll.y);
}

void CNoluView::UpdateScrollLayout(bool keepRelative)
{
    using namespace NoluViewGeometry;
    if (m_bLayoutGuard)
        return;
    if (!m_bHasScrollSizes)
        setScrollSizes({100, 100});
    const Size client = clientSize();
    const Point scroll = GetScrollPosition();
    const double rx = RelativeCentre(client.cx, scroll.x, m_totalSize.cx);
    const double ry = RelativeCentre(client.cy, scroll.y, m_totalSize.cy);
    CSheel* sticker = m_doc->GetCurrentSticker(false);
    if (!sticker)
        return;
    const double zoom = this->zoom();
    const Size canvas = CanvasSize(sticker->GetImageSize(), zoom);

    m_bLayoutGuard = 1;
    viewport()->setUpdatesEnabled(false);
    const Size known = m_doc->GetCanvasSize();
    // The document may have learnt the new size before the view did (it
    // updates its canvas size itself), so the view's own range counts too.
    if (canvas.cx != known.cx || canvas.cy != known.cy || canvas.cx != m_totalSize.cx ||
        canvas.cy != m_totalSize.cy) {
        m_doc->SetCanvasSize(canvas);
        setScrollSizes(canvas);
    }
    const Point target = LayoutTarget(sticker->GetRect(), zoom, canvas, keepRelative, rx, ry);
    ScrollToPosition({ScrollForTarget(target.x, client.cx, canvas.cx), ScrollForTarget(target.y, client.cy, canvas.cy)});
    viewport()->setUpdatesEnabled(true);
    m_doc->RedrawEditView(1);
    m_bLayoutGuard = 0;
}

void CNoluView::resizeEvent(QResizeEvent* event)
{
    if (m_bLayoutGuard)
        return;
    QAbstractScrollArea::resizeEvent(event);
    if (m_bHasScrollSizes)
        setScrollSizes(m_totalSize);
    UpdateScrollLayout(true);
}

void CNoluView::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The whole client area is painted again from the cached picture.
    viewport()->update();
}

// ---- the interfaces ----------------------------------------------------------------

void CNoluView::RedrawNow(bool /*erase*/)
{
    if (viewport()->updatesEnabled())
        viewport()->repaint();
    else
        viewport()->update();
}

bool CNoluView::handles(int id) const
{
    return (id == kPrintCommand || id == kPrintPreviewCommand) && Printer();
}

void CNoluView::execute(int id)
{
    if (handles(id))
        guarded([&] { Printer()(id, this); });
}

bool CNoluView::updateState(int, bool&, bool&)
{
    // Whether printing is possible is the document's to say.
    return false;
}

void CNoluView::ShowObjectList(CObjectList*)
{
    // The view draws the sticker's objects from the document at each paint.
}

void CNoluView::HoldUpdates(bool)
{
    // Nothing is drawn while the document is busy reading (IsDrawingSuspended).
}

void CNoluView::Invalidate() { viewport()->update(); }

void CNoluView::OnObjectsDeleted()
{
    endKeyboardMove();
    m_bObjectDrag = false;
    viewport()->update();
}

void CNoluView::SetCursorShape(int index)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (index) {
    case 0:
    case 2:
        shape = Qt::SizeFDiagCursor;
        break;
    case 1:
    case 3:
        shape = Qt::SizeBDiagCursor;
        break;
    case 4:
    case 6:
        shape = Qt::SizeVerCursor;
        break;
    case 5:
    case 7:
        shape = Qt::SizeHorCursor;
        break;
    case 8:
    case 9:
        shape = Qt::SizeAllCursor;
        break;
    case CNolObject::kRotateCursor:
        viewport()->setCursor(LoadCursorResource(CNolObject::kRotateCursor, Qt::CrossCursor));
        return;
    default:
        break;
    }
    viewport()->setCursor(shape);
}

void CNoluView::ExecuteViewCommand(int command)
{
    if (command != 1036)
        return;
    // The objects marked for the background become part of the pictures.
    m_doc->FlattenAllBackgroundObjects();
    m_doc->SetModifiedFlag(true);
}

Size CNoluView::ClientSize() const { return {viewport()->width(), viewport()->height()}; }

Point CNoluView::ClientToScreen(Point p) const
{
    const QPoint global = viewport()->mapToGlobal(QPoint(p.x, p.y));
    return {global.x(), global.y()};
}

bool CNoluView::IsAlive() const { return m_bAlive; }

// The objects ask these of whatever host they were given; the main window carries them out.

void CNoluView::OnSelectionChanged(int index, CNolObject* selected)
{
    if (CObjectHost* main = mainWindowHost())
        main->OnSelectionChanged(index, selected);
}

void CNoluView::CopyObjects(const std::vector<int>& indexes)
{
    if (CObjectHost* main = mainWindowHost())
        main->CopyObjects(indexes);
}

void CNoluView::RelayIndexCommand(int command, const std::vector<int>& indexes)
{
    if (CObjectHost* main = mainWindowHost())
        main->RelayIndexCommand(command, indexes);
}

void CNoluView::RouteCommand(int command)
{
    if (CObjectHost* main = mainWindowHost())
        main->RouteCommand(command);
}

void CNoluView::ShowDragRect(const Rect& rect)
{
    if (CObjectHost* main = mainWindowHost())
        main->ShowDragRect(rect);
}

void CNoluView::ShowStatusMessage(int id, const QString& text)
{
    if (CObjectHost* main = mainWindowHost())
        main->ShowStatusMessage(id, text);
}

void CNoluView::ShowHint(int id)
{
    if (CObjectHost* main = mainWindowHost())
        main->ShowHint(id);
}

CGridInfo CNoluView::GetGrid() const
{
    CObjectHost* main = mainWindowHost();
    return main ? main->GetGrid() : CGridInfo{};
}

CObjectHost* CNoluView::mainWindowHost() const
{
    CObjectHost* main = CObjectHost::MainWindow();
    return main == this ? nullptr : main;
}

// ---- helpers of the handlers ----------------------------------------------------------

CObjectList* CNoluView::ownObjects() const
{
    CSheel* own = m_doc->GetCurrentSticker(true);
    return own ? own->GetObjects() : nullptr;
}

CViewContext CNoluView::contextAt(Point client)
{
    CViewContext context = baseContext();
    context.m_ptMouse = client;
    context.m_pView = this;
    context.m_ptScroll = GetScrollPosition();
    return context;
}

// The kept context brought up to date: what a draw, a hit test or a new
// object of the current sticker needs, without the mouse point.
CViewContext CNoluView::baseContext() const
{
    CViewContext context = m_context;
    CSheel* sticker = m_doc->GetCurrentSticker(false);
    const double zoom = this->zoom();
    if (sticker && m_nRenders == 0) {
        // Nothing rendered yet: the context the first render would keep.
        const Size picture = sticker->GetImageSize();
        const Size canvas = NoluViewGeometry::CanvasSize(picture, zoom);
        context.m_rcDest = context.m_rcSticker = {0, 0, canvas.cx, canvas.cy};
        context.m_rcSource = {0, 0, picture.cx, picture.cy};
        context.m_nStickerIndex = m_doc->GetCurrentIndex();
    }
    ForgetScratch(context);
    // The block and the CSV data may have been replaced since the last render.
    context.m_pPaperBlock = m_doc->GetOrientedBlock();
    if (const CSheelArray* stickers = m_doc->GetStickers())
        context.m_pCsv = stickers->GetCsvData();
    context.m_dScale = zoom;
    return context;
}

void CNoluView::FillContext(CViewContext& context) const
{
    context = baseContext();
}

bool CNoluView::IsMouseCapturedElsewhere() const
{
    QWidget* grabber = QWidget::mouseGrabber();
    return grabber && grabber != this && grabber != viewport();
}

void CNoluView::ClearTrackedObject()
{
    m_context.m_pTrackedObject = nullptr;
}

double CNoluView::zoom() const
{
    const double z = m_doc->GetZoom(0);
    return z > 0.0 ? z : 1.0;
}

void CNoluView::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const CArchiveException& error) {
        // A damaged clipboard or object file met half way through a gesture:
        // the gesture ends, the program goes on.
        releaseCapture();
        m_bObjectDrag = false;
        m_bRubberShown = 0;
        endKeyboardMove();
        UserPrompt::MessageBox(QStringLiteral("ファイルの形式が正しくありません。"), MB_OK | MB_ICONSTOP);
    }
}

void CNoluView::releaseCapture()
{
    m_bCaptured = false;
    m_rcClip = {};
}
