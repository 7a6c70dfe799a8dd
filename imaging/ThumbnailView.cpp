/*
 * Shows a folder's pictures as a scrolling grid and lets the user pick one by mouse or keys.
 * SetFolder stops the old load, writes its cache, empties the view and hands the loader a new job;
 * the loader's signals then size the cells, fill them one at a time and settle the default choice.
 * m_files and m_cells run in parallel, and the same index serves the selection and the loader's
 * items. m_topRow and m_columns turn that index into a place on screen, for painting and hit tests
 * alike. User picks go through choose, which also ends the automatic scrolling.
 */
#include "imaging/ThumbnailView.h"

#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "imaging/Dib.h"
#include "imaging/DrawHelpers.h"
#include "imaging/ThumbnailCache.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

CThumbnailView::CThumbnailView(QWidget* parent)
    : QFrame(parent)
    , m_loader(std::make_unique<CThumbnailLoader>())
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the contents itself.
    setAutoFillBackground(false);
    connect(m_loader.get(), &CThumbnailLoader::filesListed, this, &CThumbnailView::onFilesListed);
    connect(m_loader.get(), &CThumbnailLoader::thumbnailReady, this, &CThumbnailView::onThumbnailReady);
    connect(m_loader.get(), &CThumbnailLoader::finished, this, &CThumbnailView::onFinished);
}

CThumbnailView::~CThumbnailView()
{
    m_loader->Stop();
    writeCacheIfModified();
    // m_loader is the first member declared, so left alone it would be destroyed last, after the
    // file list, cells and pictures. Resetting it here ends it while they still exist.
    m_loader.reset();  // the cache is written before the worker ends
}

// ---- folder ----------------------------------------------------------------------------------

void CThumbnailView::SetFolder(const QString& path)
{
    const QString folder = WithoutTrailingSlashes(QDir::fromNativeSeparators(path));
    m_loader->Stop();
    // Asked anew for each folder; the answer governs both the write for the folder being left and
    // the cache use of the new load.
    m_cacheAllowed = ThumbnailCache::CanSave() == 1;
    // Must come before clearFolder and the change of m_folder, since it reads the old folder's
    // name, files and cells.
    writeCacheIfModified();
    clearFolder();
    m_folder = folder;
    CThumbnailLoader::Job job;
    job.folder = folder;
    // The job takes the extensions as they are now; one added later counts from the next
    // SetFolder.
    job.extensions = m_extensions;
    job.box = m_thumbnailSize;
    job.useCache = m_cacheAllowed;
    m_loader->Load(job);
    update();
}

void CThumbnailView::Stop()
{
    m_loader->Stop();
}

int CThumbnailView::AddExtension(const QString& extension)
{
    for (int i = 0; i < m_extensions.size(); ++i) {
        if (m_extensions[i].compare(extension, Qt::CaseInsensitive) == 0)
            return i;  // listed once, or its files would take two cells each
    }
    m_extensions.append(extension);
    return int(m_extensions.size()) - 1;
}

// Does nothing when no thumbnail was newly made or no folder is set. Clearing m_modified at the
// end keeps a second call from writing the same entries again.
void CThumbnailView::writeCacheIfModified()
{
    if (!m_cacheAllowed || !m_modified || m_folder.isEmpty())
        return;
    std::vector<CThumbnailCacheEntry> entries;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        const Cell& cell = m_cells[size_t(i)];
        // Thumbnails that came from the cache are included along with new ones; files without a
        // picture are left out.
        if (cell.picture)
            entries.push_back({{m_files[i], cell.jpeg}, cell.sourceTime});
    }
    m_loader->WriteCache(m_folder, std::move(entries));
    m_modified = false;
}

void CThumbnailView::clearFolder()
{
    m_files.clear();
    // The cells only borrow their pictures from m_pictures, so they are dropped before the list is
    // emptied.
    m_cells.clear();
    m_pictures.RemoveAll();
    // With no files left GetMaxTopRow is 0, so this brings both the grid and the scroll bar back
    // to the top.
    scrollTo(0);
    m_selected = 0;
    m_chosenName.clear();
    m_modified = false;
    m_userChose = false;
    m_followingLoad = true;
}

void CThumbnailView::onFilesListed(const QStringList& files)
{
    m_files = files;
    m_cells.assign(size_t(files.size()), Cell{});
    // A provisional name, taken before it is known whether the first file can be decoded;
    // onFinished replaces it. For an empty list value(0) gives an empty string.
    if (!m_userChose)
        m_chosenName = files.value(0);
    scrollTo(0);
    emit scrollRangeChanged(GetMaxTopRow());
    update();
}

void CThumbnailView::onThumbnailReady(const std::shared_ptr<CThumbnailItem>& item)
{
    // After clearFolder there are no cells, so any index is out of range and the item is dropped.
    if (!item || !item->picture || item->index < 0 || item->index >= int(m_cells.size()))
        return;
    Cell& cell = m_cells[size_t(item->index)];
    if (cell.picture)
        return;
    // Ownership passes from the item to m_pictures just below; the cell keeps a plain pointer. The
    // check above matters here, as a second picture for the cell would replace the pointer and add
    // to the list again.
    cell.picture = item->picture.release();
    cell.jpeg = std::move(item->jpeg);
    cell.sourceTime = item->sourceTime;
    m_pictures.Add(cell.picture);
    // Only a newly made thumbnail gives the cache something new to store, and only it moves the
    // grid along.
    if (!item->fromCache) {
        m_modified = true;
        followLoad(item->index);
    }
    RedrawItem(item->index);
}

void CThumbnailView::onFinished()
{
    // Without a pick of the user's the first picture is the choice, and its
    // cell shows the selection.
    if (m_userChose)
        return;
    // Cleared first, so a folder in which nothing could be decoded ends with no chosen name
    // instead of the provisional one.
    m_chosenName.clear();
    for (int i = 0; i < m_files.size(); ++i) {
        if (m_cells[size_t(i)].picture) {
            m_selected = i;
            m_chosenName = m_files[i];
            break;
        }
    }
    update();
}

// ---- grid ------------------------------------------------------------------------------------

void CThumbnailView::SetColumnCount(int columns)
{
    // At least one, because GetMaxTopRow and GetCellRect divide by it.
    m_columns = std::max(1, columns);
    gridChanged();
}

void CThumbnailView::SetRowCount(int rows)
{
    m_rows = std::max(1, rows);
    gridChanged();
}

void CThumbnailView::gridChanged()
{
    // Fewer rows of files may now lie below the grid, so the old first row is clamped again before
    // the owner hears the new range.
    SetTopRow(m_topRow);
    emit scrollRangeChanged(GetMaxTopRow());
    update();
}

int CThumbnailView::GetMaxTopRow() const
{
    // Rounds up so that a partly filled row counts: 17 files in 4 columns give (17 + 3) / 4 = 5
    // rows, and with 4 rows shown the largest first row is 1.
    const int rowsOfFiles = (int(m_files.size()) + m_columns - 1) / m_columns;
    return std::max(0, rowsOfFiles - m_rows);
}

void CThumbnailView::SetTopRow(int row)
{
    row = std::clamp(row, 0, GetMaxTopRow());
    if (row == m_topRow)
        return;
    m_topRow = row;
    update();
}

void CThumbnailView::RedrawItem(int index)
{
    if (index < 0) {
        update();
        return;
    }
    const Rect cell = GetCellRect(index);
    // A cell above the first row shown has left = -1 and needs no repaint.
    if (cell.left >= 0)
        update(ToQRect(cell));
}

// The gaps lie between the cells and along all four edges, hence one more gap than there are
// columns or rows. A client 460 wide with 4 columns gives (460 - 48 - 12) / 4 = 100 per cell. With
// first row 1, index 9 becomes k = 5, which is column 1 of the second row shown, 12 + 112 = 124
// from the left edge. Indexes below the grid are not refused: they get a rectangle past the
// bottom.
Rect CThumbnailView::GetCellRect(int index) const
{
    const QRect client = contentsRect();
    const int cellWidth = (client.width() - kCellGap * m_columns - kCellGap) / m_columns;
    const int cellHeight = (client.height() - kCellGap * m_rows - kCellGap) / m_rows;
    const int k = index - m_columns * m_topRow;
    if (k < 0)
        return Rect{-1, -1, -1, -1};
    const int left = client.left() + kCellGap + (k % m_columns) * (cellWidth + kCellGap);
    const int top = client.top() + kCellGap + (k / m_columns) * (cellHeight + kCellGap);
    return Rect{left, top, left + cellWidth, top + cellHeight};
}

int CThumbnailView::HitTest(const QPoint& point) const
{
    const int first = m_topRow * m_columns;
    // Ends at the last file or the last cell shown, whichever comes first, so empty cells and the
    // gaps between cells give -1.
    for (int index = first; index < std::min(int(m_files.size()), first + m_columns * m_rows); ++index) {
        if (PtInRect(GetCellRect(index), Point{point.x(), point.y()}))
            return index;
    }
    return -1;
}

const CDib* CThumbnailView::GetThumbnail(int index) const
{
    return index >= 0 && index < int(m_cells.size()) ? m_cells[size_t(index)].picture : nullptr;
}

// ---- selection -------------------------------------------------------------------------------

bool CThumbnailView::selectable(int index) const
{
    // GetThumbnail gives null for any index out of range, so callers may pass -1 from HitTest or a
    // key target beyond either end.
    return GetThumbnail(index) != nullptr && index != m_disabledIndex;
}

// Sends no signal and leaves m_userChose alone, unlike choose; when a load finishes, onFinished
// can therefore still put the first picture in its place.
bool CThumbnailView::Select(int index)
{
    if (!selectable(index))
        return false;
    m_selected = index;
    m_chosenName = m_files[index];
    update();
    return true;
}

void CThumbnailView::choose(int index)
{
    if (!Select(index))
        return;
    m_userChose = true;
    m_followingLoad = false;
    showRow(index);
    emit selectionChanged();
}

void CThumbnailView::SetCellFrames(bool on)
{
    m_cellFrames = on;
    update();
}

void CThumbnailView::SetSelectionColor(COLORREF color)
{
    m_selectionColor = color;
    update();
}

// ---- scrolling -------------------------------------------------------------------------------

void CThumbnailView::SetScrollBar(QScrollBar* bar)
{
    // Otherwise the old bar would go on moving this grid.
    if (m_scrollBar)
        disconnect(m_scrollBar, nullptr, this, nullptr);
    m_scrollBar = bar;
    if (!bar)
        return;
    connect(bar, &QScrollBar::valueChanged, this, [this](int row) {
        if (!m_scrollingItself)
            m_followingLoad = false;  // the user scrolls: the grid stays where he put it
        SetTopRow(row);
    });
}

void CThumbnailView::scrollTo(int row)
{
    row = std::clamp(row, 0, GetMaxTopRow());
    if (m_scrollBar) {
        // setValue runs the valueChanged handler at once; the flag tells it that the view moved
        // the bar, so following the load goes on.
        m_scrollingItself = true;
        m_scrollBar->setValue(row);
        m_scrollingItself = false;
    }
    // Still needed after setValue: there may be no bar, or its own range may have held the value
    // back.
    SetTopRow(row);
}

void CThumbnailView::showRow(int index)
{
    const int row = index / m_columns;
    if (row < m_topRow)
        scrollTo(row);
    else if (row >= m_topRow + m_rows)
        scrollTo(row - m_rows + 1);
}

void CThumbnailView::followLoad(int index)
{
    // A new row begins below the grid's last row: move down to show it.
    if (!m_followingLoad || !m_scrollBar || index % m_columns != 0 || index <= m_columns * (m_rows - 1))
        return;
    const int row = index / m_columns - m_rows + 1;
    // Never scrolls back up when a row already in view is filled.
    if (row > m_topRow)
        scrollTo(row);
}

// ---- painting --------------------------------------------------------------------------------

void CThumbnailView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().color(QPalette::Button));
    const int first = m_topRow * m_columns;
    // Runs over every cell of the grid, not just those with files, so that empty cells get their
    // frames too.
    for (int index = first; index < first + m_columns * m_rows; ++index) {
        const Rect cell = GetCellRect(index);
        if (!event->rect().intersects(ToQRect(cell)))
            continue;
        if (m_cellFrames)
            paintFrame(painter, cell);
        if (index < m_files.size())
            paintCell(painter, index, cell);
    }
    // The base class opens its own painter on this widget to draw the border, and Qt allows one
    // active painter per device at a time.
    painter.end();
    QFrame::paintEvent(event);
}

// Right and bottom lie just outside the cell, hence the - 1. Light edges at the top left and dark
// ones at the bottom right make the cell look raised.
void CThumbnailView::paintFrame(QPainter& painter, const Rect& cell) const
{
    painter.setPen(Qt::white);
    painter.drawLine(cell.left, cell.top, cell.right - 1, cell.top);
    painter.drawLine(cell.left, cell.top, cell.left, cell.bottom - 1);
    painter.setPen(Qt::black);
    painter.drawLine(cell.left, cell.bottom - 1, cell.right - 1, cell.bottom - 1);
    painter.drawLine(cell.right - 1, cell.top, cell.right - 1, cell.bottom - 1);
}

void CThumbnailView::paintCell(QPainter& painter, int index, const Rect& cell) const
{
    const CDib* picture = GetThumbnail(index);
    // Returning here also keeps the selection frame off a cell without a picture, which m_selected
    // may name while the folder loads.
    if (!picture)
        return;  // still loading, or a file that cannot be decoded
    Rect inner = cell;
    InflateRect(inner, -2, -2);
    const Rect fitted = FitRectInside(inner, picture->GetRect());
    if (!fitted.IsEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        picture->Draw(&painter, picture->GetRect(), fitted);
    }
    // Drawn after the picture so that it lies on top.
    if (index == m_selected)
        DrawRectFrame(painter, inner.left + 1, inner.top + 1, inner.right - 2, inner.bottom - 2, m_selectionColor, 3,
                      false);
}

// ---- mouse and keys --------------------------------------------------------------------------

void CThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside any file's cell gives -1, which choose ignores, so the selection stays.
    if (event->button() == Qt::LeftButton)
        choose(HitTest(event->position().toPoint()));
    QFrame::mouseReleaseEvent(event);
}

void CThumbnailView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = HitTest(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !selectable(index))
        return;
    // The first click's release has normally made the choice already; this covers a double-click
    // that lands on another cell.
    if (index != m_selected)
        choose(index);
    emit pictureActivated();
}

void CThumbnailView::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_files.size());
    // Walks from a start index until it meets a picture that may be chosen, passing over blank and
    // disabled cells; -1 when it runs off either end.
    auto firstSelectableFrom = [&](int from, int step) {
        for (int i = from; i >= 0 && i < count; i += step) {
            if (selectable(i))
                return i;
        }
        return -1;
    };
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Left: target = firstSelectableFrom(m_selected - 1, -1); break;
    case Qt::Key_Right: target = firstSelectableFrom(m_selected + 1, 1); break;
    // Up, Down and the page keys try a single target: if that cell is blank, disabled or out of
    // range, the selection stays.
    case Qt::Key_Up: target = m_selected - m_columns; break;
    case Qt::Key_Down: target = m_selected + m_columns; break;
    case Qt::Key_PageUp: target = std::max(0, m_selected - m_columns * m_rows); break;
    case Qt::Key_PageDown: target = std::min(count - 1, m_selected + m_columns * m_rows); break;
    case Qt::Key_Home: target = firstSelectableFrom(0, 1); break;
    case Qt::Key_End: target = firstSelectableFrom(count - 1, -1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selectable(m_selected))
            emit pictureActivated();
        // The base class is not called, so Enter is not passed on to the parent dialog.
        return;
    default: QFrame::keyPressEvent(event); return;
    }
    m_followingLoad = false;
    choose(target);
}

void CThumbnailView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // One wheel notch is 120, so 240 moves two rows; smaller steps from fine wheels, such as 60 or
    // -30, still move one row in their direction.
    const int rows = delta / 120 != 0 ? delta / 120 : (delta > 0 ? 1 : -1);
    m_followingLoad = false;
    scrollTo(m_topRow - rows);
    event->accept();
}
