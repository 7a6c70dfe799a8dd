// The idle update of the status bar's two information panes.

#include "shell/MainFrame.h"

#include "shell/FrameDocument.h"
#include "shell/FramePanes.h"
#include "shell/FrameStatusBar.h"
#include "shell/StatusPaneTexts.h"

namespace {

bool isUnder(QWidget* widget, QPoint globalPoint)
{
    return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(globalPoint));
}

}  // namespace

void CMainFrame::UpdateInfoPanes(QPoint globalCursor)
{
    if (!m_document || !m_editView || !m_preview || !m_document->HasCurrentSticker())
        return;
    if (m_dragStatus)
        return;
    double zoom = m_document->GetZoom(0);
    QWidget* edit = m_editView->PaneWidget();
    bool overEdit = isUnder(edit, globalCursor);
    Point viewPoint;
    if (overEdit) {
        QPoint client = edit->mapFromGlobal(globalCursor);
        Point scroll = m_editView->ScrollPosition();
        viewPoint = {client.x() + scroll.x, client.y() + scroll.y};
    }
    updateImagePane(overEdit, viewPoint, zoom);
    updateCoordinatePane(globalCursor, overEdit, viewPoint, zoom);
}

void CMainFrame::updateImagePane(bool overEdit, Point viewPoint, double zoom)
{
    if (overEdit) {
        m_statusBar->SetPaneText(1, StatusPaneTexts::CursorPixel(StatusPaneTexts::PicturePixel(viewPoint, zoom)));
        return;
    }
    CStickerPictureInfo info;
    if (m_document->GetCurrentPictureInfo(info) && info.byteSize != 0)
        m_statusBar->SetPaneText(1, StatusPaneTexts::PictureInfo(info));
}

void CMainFrame::updateCoordinatePane(QPoint globalCursor, bool overEdit, Point viewPoint, double zoom)
{
    if (overEdit) {
        if (m_editView->HasMouseCapture()) {
            Point press, current;
            m_document->GetDragPoints(press, current);
            m_statusBar->SetPaneText(2, StatusPaneTexts::DragPoints(press, current, zoom));
        } else {
            double xMm = 0, yMm = 0;
            m_document->ViewToMillimeters(viewPoint.x, viewPoint.y, xMm, yMm);
            m_statusBar->SetPaneText(2, StatusPaneTexts::ZoomAndPosition(zoom, xMm, yMm));
        }
        return;
    }
    QWidget* preview = m_preview->PaneWidget();
    QPoint client = preview->mapFromGlobal(globalCursor);
    int sticker = m_preview->HitTestSticker({client.x(), client.y()});
    if (sticker < 0) {
        m_statusBar->SetPaneText(2, StatusPaneTexts::TotalMemory(m_document->GetTotalPictureBytes()));
        return;
    }
    double widthMm = 0, heightMm = 0;
    if (m_document->GetStickerSizeMm(sticker, widthMm, heightMm))
        m_statusBar->SetPaneText(2, StatusPaneTexts::StickerScale(m_document->GetPixelsPerMillimeter(0), widthMm,
                                                                  heightMm));
    else
        m_statusBar->SetPaneText(2, StatusPaneTexts::ChooseStickerPrompt());
}
