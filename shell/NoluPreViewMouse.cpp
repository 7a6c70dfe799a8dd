// The sheet preview's mouse: clicks select or switch stickers, drags copy,
// move or link them, the right button opens the popup menus; two presses on
// one sticker within half a second are a double click. Also the cursor and
// prompt over the pane and the files dropped onto it.

#include "shell/NoluPreView.h"

#include "common/ProfileHelper.h"
#include "common/ResourceLookup.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "platform/UserPrompt.h"
#include "resources/CommandIds.h"
#include "shell/NoluPreViewDocument.h"
#include "shell/StatusMessage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

const QString previewSection = QStringLiteral("Preview");

constexpr int dragCursor = 198;
constexpr int stickerCursor = 200;
constexpr int promptPreview = 1039;
constexpr int promptSticker = 120;
constexpr int promptNeedsBackground = 119;
constexpr int commandPrintImage = ID_STICKER_ZOOM_VIEW;
constexpr int commandPrintDetail = 32828;
constexpr int commandLinkCopy = 32897;

Point clientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

int previewSetting(const char* name, int defaultValue)
{
    return CProfileHelper::GetProfileInt(previewSection, QString::fromLatin1(name), defaultValue);
}

}  // namespace

void CNoluPreView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        onLeftDown(clientPoint(event));
    else if (event->button() == Qt::RightButton)
        onRightDown(clientPoint(event));
    event->accept();
}

void CNoluPreView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double clicks are the view's own (by time); the system's second press
    // is just a press.
    mousePressEvent(event);
}

void CNoluPreView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        onLeftUp(clientPoint(event));
    else if (event->button() == Qt::RightButton)
        onRightUp(clientPoint(event));
    event->accept();
}

void CNoluPreView::mouseMoveEvent(QMouseEvent* event)
{
    updateCursorAndPrompt(clientPoint(event));
}

void CNoluPreView::capture()
{
    m_bCaptured = true;
    viewport()->setCursor(LoadCursorResource(dragCursor));
}

void CNoluPreView::releaseCapture()
{
    m_bCaptured = false;
    viewport()->unsetCursor();
}

void CNoluPreView::onLeftDown(Point client)
{
    if (!m_doc)
        return;
    m_nPressed = HitTest(client);
    if (m_nPressed >= 0) {
        capture();
        const uint32_t now = m_clock();
        if (double(now) - m_dLastClickMs < kDoubleClickMs && m_nPressed == m_nReleased) {
            releaseCapture();
            onDoubleClick(client);
        }
        m_dLastClickMs = now;
    } else if (m_nPressed == kHitPaperButton) {
        onPaperButton();
    } else if (m_nPressed == kHitDrawModeButton) {
        const int simple = CProfileHelper::GetProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), 0);
        CProfileHelper::WriteProfileInt(QStringLiteral("NoluPreView"), QStringLiteral("SimpleDraw"), simple ? 0 : 1);
        m_doc->RedrawPreview(1);
        m_doc->RedrawEditView(1);
    }
}

void CNoluPreView::onPaperButton()
{
    if (m_openPaperBrowser)
        m_openPaperBrowser();
}

void CNoluPreView::onLeftUp(Point client)
{
    if (!m_doc)
        return;
    m_nReleased = HitTest(client);
    if (!m_bCaptured)
        return;
    releaseCapture();
    CSheelArray& stickers = m_doc->Stickers();
    if (m_nReleased == kHitPaperButton) {
        // A sticker dragged onto the paper button is thrown away.
        if (!stickers.GetAt(m_nPressed))
            return;
        m_doc->SaveUndoSticker(m_nPressed);
        stickers.ResetAt(m_nPressed);
        m_doc->SelectSticker(m_nPressed, 0);
        m_doc->SetModifiedFlag(true);
        m_doc->RedrawPreview(1);
    } else if (m_nReleased == m_nPressed) {
        if (previewSetting("act_Click", 1) != 0) {
            m_doc->SelectSticker(m_nReleased, 1);
            viewport()->repaint();
        } else if (CSheel* sticker = stickers.GetAt(m_nReleased)) {
            m_doc->SaveUndoSticker(m_nReleased);
            sticker->TogglePrintFlag();
            m_doc->RedrawPreview(1);
        }
    } else if (m_nReleased >= 0) {
        const int dragAction = previewSetting("act_DD", 0);
        if (dragAction == 0)
            CopySticker(m_nPressed, m_nReleased, true);
        else if (dragAction == 1)
            CopySticker(m_nPressed, m_nReleased, false);
        else
            OnCommand(commandLinkCopy);
        m_doc->RedrawPreview(1);
        m_doc->RedrawEditView(1);
    }
}

void CNoluPreView::onDoubleClick(Point client)
{
    m_nContext = HitTest(client);
    const CSheel* current = m_doc->Stickers().GetEffective(m_doc->GetCurrentIndex());
    if (current && current->IsBlankOnly()) {
        m_doc->OpenImagesIntoStickers(m_nContext);
        return;
    }
    if (!m_doc->Stickers().IsValidIndex(m_nContext))
        return;
    OnCommand(previewSetting("act_DBClick", 1) != 0 ? commandPrintImage : commandPrintDetail);
}

void CNoluPreView::onRightDown(Point client)
{
    if (!m_doc)
        return;
    m_nPressed = HitTest(client);
    if (m_nPressed >= 0)
        capture();
}

void CNoluPreView::onRightUp(Point client)
{
    if (!m_doc)
        return;
    m_nReleased = m_nContext = HitTest(client);
    m_doc->SelectSticker(m_nReleased, 0);
    const bool wasCaptured = m_bCaptured;
    releaseCapture();
    // The header strip names the paper: its menu turns the paper.
    if (!wasCaptured && m_nReleased == kHitNothing && IsInHeaderStrip(client)) {
        trackMenu(kPaperMenu, client);
        return;
    }
    if (!wasCaptured || m_nReleased < 0)
        return;
    trackMenu(m_nReleased == m_nPressed ? kStickerMenu : kDragMenu, client);
    m_doc->RedrawPreview(1);
    m_doc->RedrawEditView(1);
}

void CNoluPreView::updateCursorAndPrompt(Point client)
{
    if (m_bCaptured) {
        viewport()->setCursor(LoadCursorResource(dragCursor));
        return;
    }
    const int hit = m_doc ? HitTest(client) : kHitNothing;
    if (hit < 0) {
        viewport()->unsetCursor();
        ShowStatusMessage(promptPreview);
        return;
    }
    viewport()->setCursor(LoadCursorResource(stickerCursor));
    const CSheel* sticker = m_doc->Stickers().GetEffective(hit);
    // A sticker without a background is told how to get one.
    ShowStatusMessage(sticker && sticker->IsBlankOnly() ? promptNeedsBackground : promptSticker);
}

// ---- dropped files ------------------------------------------------------------

void CNoluPreView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CNoluPreView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CNoluPreView::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    const QPoint p = event->position().toPoint();
    OnDropFiles(paths, {p.x(), p.y()});
}

void CNoluPreView::OnDropFiles(const QStringList& paths, Point client)
{
    if (!m_doc || paths.isEmpty())
        return;
    int target = HitTest(client);
    if (target < 0)
        target = 0;
    m_doc->SaveUndoRange(target, int(paths.size()));
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        const bool loaded = m_doc->IsDocumentFile(path) ? m_doc->OnOpenDocument(path)
                                                        : m_doc->SetDocNolFromFile(path, target + i);
        if (!loaded) {
            UserPrompt::MessageBox(QStringLiteral("ノルク対応ファイルではありません"), MB_OK);
            return;
        }
        m_doc->SelectSticker(target, 0);
        m_doc->SetModifiedFlag(true);
    }
    m_doc->RedrawPreview(1);
}
