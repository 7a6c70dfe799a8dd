// Files dropped on the editing view: documents are opened, pictures become
// the backgrounds of the stickers from the current one on, one sticker each,
// after one undo step for all of them.

#include "shell/NoluView.h"

#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"
#include "shell/NoluViewDocument.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QStringList LocalFilesOf(const QMimeData* data)
{
    QStringList paths;
    if (!data)
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

} // namespace

void CNoluView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CNoluView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CNoluView::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalFilesOf(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    guarded([&] { onDropFiles(paths); });
}

void CNoluView::onDropFiles(const QStringList& paths)
{
    const int first = m_doc->GetCurrentIndex();
    m_doc->SaveUndoRange(first, int(paths.size()));
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        bool loaded = false;
        try {
            loaded = m_doc->IsDocumentFile(path) ? m_doc->OnOpenDocument(path) : m_doc->SetDocNolFromFile(path, first + i);
        } catch (const CArchiveException&) {
            loaded = false;
        }
        if (!loaded) {
            UserPrompt::MessageBox(QStringLiteral("ノルク対応ファイルではありません"), MB_OK | MB_ICONSTOP);
            return;
        }
        m_doc->SelectSticker(m_doc->GetCurrentIndex());
        m_doc->SetModifiedFlag(true);
    }
    m_doc->RedrawAll();
}
