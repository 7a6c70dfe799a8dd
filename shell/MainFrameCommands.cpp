// The main frame's command routing and its own commands.

#include "shell/MainFrame.h"

#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"
#include "resources/CommandIds.h"
#include "shell/DummyFrame2.h"
#include "shell/FrameDocument.h"
#include "shell/FramePanes.h"
#include "shell/FrameStatusBar.h"

#include <QApplication>
#include <QToolBar>

namespace {

const QString noluSection = QStringLiteral("Nolu");
const QString miniToolBarEntry = QStringLiteral("MiniToolBar");

constexpr int firstModeCommand = ID_SET_MODE_PRINT_RANGE;
constexpr int lastModeCommand = ID_SET_MODE_LINE;
constexpr int modeCommandBase = 1010;
constexpr int richTextMode = 8;

bool isModeCommand(int id)
{
    return id >= firstModeCommand && id <= lastModeCommand;
}

// The tool commands of the menu and the toolbar, as the mode command the
// frame re-issues for each (the shape tool is the document's own).
int modeCommandOf(int id)
{
    switch (id) {
    case ID_MODE_PRINT_RANGE:
        return ID_SET_MODE_PRINT_RANGE;
    case ID_MODE_TEXT:
        return ID_SET_MODE_TEXT;
    case ID_MODE_IMAGE:
        return ID_SET_MODE_IMAGE;
    case ID_MODE_MOVE:
        return ID_SET_MODE_MOVE;
    case ID_MODE_LINE:
        return ID_SET_MODE_LINE;
    default:
        return 0;
    }
}

// The edit mode at which a tool button or mode command shows its check mark; 0 for none.
int checkedAtMode(int id)
{
    switch (id) {
    case ID_MODE_PRINT_RANGE:
    case ID_SET_MODE_PRINT_RANGE:
        return 1;
    case ID_MODE_TEXT:
    case ID_SET_MODE_TEXT:
        return 2;
    case ID_MODE_IMAGE:
    case ID_SET_MODE_IMAGE:
        return 3;
    case ID_MODE_SHAPE:
    case ID_SET_MODE_SHAPE:
        return 4;
    case ID_MODE_MOVE:
    case ID_SET_MODE_MOVE:
        return 5;
    case ID_MODE_LINE:
    case ID_SET_MODE_LINE:
        return 6;
    case ID_MODE_RICH_TEXT:
        return richTextMode;
    default:
        return 0;
    }
}

}  // namespace

std::vector<CCommandTarget*> CMainFrame::CommandChain() const
{
    // First the right-hand column's routing: its active view (the object
    // list, whenever there is a document), that view's document and the
    // application; then the main frame's own: the editing view, the
    // document, the frame and the application. A target asked twice would
    // answer the same, so each appears once, where it is first asked.
    std::vector<CCommandTarget*> chain;
    if (m_document && m_objectView)
        chain.push_back(m_objectView);
    if (m_document)
        chain.push_back(m_document);
    if (m_application)
        chain.push_back(m_application);
    if (m_editView)
        chain.push_back(m_editView);
    chain.push_back(const_cast<CMainFrame*>(this));
    return chain;
}

bool CMainFrame::ExecuteCommand(int id)
{
    return m_router.Execute(id);
}

void CMainFrame::beforeCommand(int id)
{
    if (m_document && isModeCommand(id))
        m_document->SetEditMode(id - modeCommandBase);
}

void CMainFrame::reissueAsEditMode(int id)
{
    if (!m_document)
        return;
    beforeCommand(id);
    m_router.Route(id);
}

bool CMainFrame::handles(int id) const
{
    switch (id) {
    case ID_APP_EXIT:
    case ID_VIEW_STATUS_BAR:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_EDIT_BAR:
    case ID_VIEW_PAPER_INFO:
    case ID_VIEW_MINI_TOOLBAR:
    case ID_OBJECT_DELETE:
    case ID_MODE_PRINT_RANGE:
    case ID_MODE_TEXT:
    case ID_MODE_IMAGE:
    case ID_MODE_MOVE:
    case ID_MODE_LINE:
    case ID_MODE_RICH_TEXT:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
    case ID_PAPER_CHANGE:
        return true;
    default:
        return false;
    }
}

void CMainFrame::execute(int id)
{
    switch (id) {
    case ID_APP_EXIT:
        close();
        break;
    case ID_VIEW_STATUS_BAR:
        m_statusBar->setVisible(m_statusBar->isHidden());
        break;
    case ID_VIEW_TOOLBAR:
        m_fileBar->setVisible(m_fileBar->isHidden());
        break;
    case ID_VIEW_EDIT_BAR:
        m_editBar->setVisible(m_editBar->isHidden());
        break;
    case ID_VIEW_PAPER_INFO:
        m_paperInfoFlag = m_paperInfoFlag ? 0 : 1;
        if (m_document)
            m_document->RedrawPreview(1);
        break;
    case ID_VIEW_MINI_TOOLBAR: {
        int mini = CProfileHelper::GetProfileInt(noluSection, miniToolBarEntry, 0);
        CProfileHelper::WriteProfileInt(noluSection, miniToolBarEntry, mini ? 0 : 1);
        UserPrompt::MessageBox(QStringLiteral("次回の起動から有効になります。"), MB_OK);
        break;
    }
    case ID_OBJECT_DELETE:
        if (m_document)
            m_document->DeleteObjects(nullptr);
        break;
    case ID_MODE_RICH_TEXT:
        if (m_document) {
            m_document->SetEditMode(richTextMode);
            if (m_showHint)
                m_showHint(IDS_HINT_RICH_TEXT_TOOL);
        }
        break;
    case ID_NEXT_PANE:
        focusNeighbourPane(1);
        break;
    case ID_PREV_PANE:
        focusNeighbourPane(-1);
        break;
    case ID_PAPER_CHANGE:
        CallUpPaperBrowser();
        break;
    default:
        if (int modeCommand = modeCommandOf(id))
            reissueAsEditMode(modeCommand);
        break;
    }
}

bool CMainFrame::updateState(int id, bool& /*enabled*/, bool& checked)
{
    switch (id) {
    case ID_VIEW_STATUS_BAR:
        checked = !m_statusBar->isHidden();
        return true;
    case ID_VIEW_TOOLBAR:
        checked = !m_fileBar->isHidden();
        return true;
    case ID_VIEW_EDIT_BAR:
        checked = !m_editBar->isHidden();
        return true;
    case ID_VIEW_PAPER_INFO:
        checked = m_paperInfoFlag != 0;
        return true;
    case ID_VIEW_MINI_TOOLBAR:
        checked = CProfileHelper::GetProfileInt(noluSection, miniToolBarEntry, 0) != 0;
        return true;
    default:
        break;
    }
    if (int mode = checkedAtMode(id)) {
        checked = m_document && m_document->GetEditMode() == mode;
        return true;
    }
    return false;
}

void CMainFrame::focusNeighbourPane(int step)
{
    // The panes in their order on the screen: the editing view, then the right-hand column's rows.
    QList<QWidget*> panes{EditViewWidget()};
    for (int row = 0; row < 3; ++row)
        panes.append(m_rightFrame->RowWidget(CDummyFrame2::Row(row)));
    qsizetype current = -1;
    QWidget* focus = QApplication::focusWidget();
    for (qsizetype i = 0; i < panes.size(); ++i) {
        if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
            current = i;
    }
    qsizetype next = current < 0 ? 0 : (current + step + panes.size()) % panes.size();
    panes[next]->setFocus(Qt::OtherFocusReason);
}
