#include "shell/MainFrame.h"

#include "common/ProfileHelper.h"
#include "common/RecentFileList.h"
#include "document/DocumentDialogs.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "shell/AppPropery.h"
#include "shell/DummyFrame2.h"
#include "shell/FrameDocument.h"
#include "shell/FramePanes.h"
#include "shell/FrameStatusBar.h"
#include "shell/SplitterPanes.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>

namespace {

CMainFrame* theMainFrame = nullptr;

const QString noluSection = QStringLiteral("Nolu");
const QString windowSection = QStringLiteral("Window");
const QString barSection = QStringLiteral("Bar");

constexpr int defaultWidthPx = 1024;
constexpr int defaultHeightPx = 768;
constexpr int editViewHeightPx = 600;
// Command states and the information panes follow the program this often.
constexpr int idleIntervalMs = 250;
constexpr int dragStatusIntervalMs = 500;

// The show states the layout records, as the old window placement named them.
constexpr int showStateNormal = 1;
constexpr int showStateMinimized = 2;
constexpr int showStateMaximized = 3;

bool savedSizesOn()
{
    return CProfileHelper::GetProfileInt(noluSection, QStringLiteral("saveWinsize"), 0) != 0;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    if (!theMainFrame)
        theMainFrame = this;
    setWindowTitle(LoadResString(IDS_APP_TITLE));
    m_editBarFlag = CProfileHelper::GetProfileInt(barSection, QStringLiteral("EditBar"), 1);
    m_paperInfoFlag = CProfileHelper::GetProfileInt(barSection, QStringLiteral("PaperInfo"), 1);
    m_autoHideFlag = CProfileHelper::GetProfileInt(barSection, QStringLiteral("AutoHide"), 1);

    readWindowPlacement();
    createStatusBar();
    createToolBars();
    createMenuBar();
    createAccelerators();
    createClient();

    m_router.SetChain([this] { return CommandChain(); });
    m_router.SetBeforeExecute([this](int id) { beforeCommand(id); });
    connect(&m_router, &CCommandRouter::idle, this, [this] { UpdateInfoPanes(QCursor::pos()); });
    m_router.RefreshAll();
    m_router.StartIdleRefresh(idleIntervalMs);

    m_dragTimer = new QTimer(this);
    connect(m_dragTimer, &QTimer::timeout, this, &CMainFrame::OnDragStatusTimer);
    m_dragTimer->start(dragStatusIntervalMs);
    ShowPaperBrowser();

    // The lists are compacted once a run; the submenus follow the settings
    // whenever the File menu opens (another window may have changed them).
    LoadRecentFileLists();
    const auto rebuildRecentMenus = [this] {
        RebuildRecentMenu(recentPictureList);
        RebuildRecentMenu(recentDocumentList);
    };
    rebuildRecentMenus();
    if (QMenu* file = menuBar()->actions().value(0) ? menuBar()->actions().value(0)->menu() : nullptr)
        connect(file, &QMenu::aboutToShow, this, rebuildRecentMenus);
}

CMainFrame::~CMainFrame()
{
    m_router.StopIdleRefresh();
    SaveWindowLayout();
    CProfileHelper::WriteProfileInt(barSection, QStringLiteral("AutoHide"), m_autoHideFlag);
    if (theMainFrame == this)
        theMainFrame = nullptr;
}

CMainFrame* CMainFrame::MainFrame()
{
    return theMainFrame;
}

void CMainFrame::OpenSettingsSheet()
{
    CAppPropery::Run(this);
}

void CMainFrame::ActivateObjectView()
{
    // The right-hand column hands the keyboard to the object list whenever it
    // is given it; the editing view keeps it meanwhile.
    if (m_objectView)
        m_rightFrame->setFocusProxy(m_objectView->PaneWidget());
}

void CMainFrame::ShowPrintImage(int sticker, const CPaperInfo* block)
{
    CDocumentDialogs::Current().printImage(sticker, block);
}

void CMainFrame::UpdateTitle()
{
    const QString application = LoadResString(IDS_APP_TITLE);
    setWindowTitle(m_document ? QStringLiteral("%1 - %2").arg(m_document->GetTitle(), application) : application);
}

void CMainFrame::SetDocument(CFrameDocument* document)
{
    m_document = document;
    UpdateTitle();
    m_router.RefreshAll();
}

void CMainFrame::readWindowPlacement()
{
    resize(defaultWidthPx, defaultHeightPx);
    if (!savedSizesOn())
        return;
    QRect current = geometry();
    int x = CProfileHelper::GetProfileInt(windowSection, QStringLiteral("PosX"), current.x());
    int y = CProfileHelper::GetProfileInt(windowSection, QStringLiteral("PosY"), current.y());
    int width = CProfileHelper::GetProfileInt(windowSection, QStringLiteral("Width"), current.width());
    int height = CProfileHelper::GetProfileInt(windowSection, QStringLiteral("Height"), current.height());
    setGeometry(x, y, std::max(width, 1), std::max(height, 1));
}

void CMainFrame::createClient()
{
    int editWidth = static_cast<int>(width() * 0.6);
    if (savedSizesOn())
        editWidth = CProfileHelper::GetProfileInt(noluSection, QStringLiteral("WindowSize1"), editWidth);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QString::number(IDW_SPLITTER));
    m_splitter->setChildrenCollapsible(false);
    auto* editStandIn = new QAbstractScrollArea;
    editStandIn->setObjectName(QStringLiteral("CNoluView"));
    editStandIn->resize(editWidth, editViewHeightPx);
    m_splitter->addWidget(editStandIn);
    m_rightFrame = new CDummyFrame2;
    m_rightFrame->setObjectName(QStringLiteral("CDummyFrame2"));
    m_splitter->addWidget(m_rightFrame);
    // The editing column keeps its width; the right-hand column takes the rest.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_editWidthPx = editWidth;
    m_splitter->setSizes({editWidth, std::max(0, width() - editWidth)});
    setCentralWidget(m_splitter);
}

QWidget* CMainFrame::EditViewWidget() const
{
    return m_splitter->widget(0);
}

void CMainFrame::InstallEditView(CEditViewPane* view)
{
    m_editView = view;
    ReplaceSplitterPane(m_splitter, 0, view->PaneWidget());
    // Before the window is shown the splitter has no sizes of its own yet.
    if (!isVisible())
        m_splitter->setSizes({m_editWidthPx, std::max(1, width() - m_editWidthPx)});
}

void CMainFrame::InstallPreview(CPreviewPane* view)
{
    m_preview = view;
    m_rightFrame->ReplaceRow(CDummyFrame2::previewRow, view->PaneWidget());
}

void CMainFrame::InstallObjectView(CObjectListPane* view)
{
    m_objectView = view;
    m_rightFrame->ReplaceRow(CDummyFrame2::objectListRow, view->PaneWidget());
}

void CMainFrame::InstallTransparencyBar(CTransparencyPane* view)
{
    m_transparencyBar = view;
    m_rightFrame->ReplaceRow(CDummyFrame2::transparencyRow, view->PaneWidget());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CProfileHelper::WriteProfileInt(noluSection, QStringLiteral("IsMax"), isMaximized() ? 1 : 0);
    if (m_document && !m_document->CanCloseFrame()) {
        event->ignore();
        return;
    }
    SaveWindowLayout();
    event->accept();
}

void CMainFrame::SaveWindowLayout()
{
    if (m_layoutSaved)
        return;
    m_layoutSaved = true;
    CProfileHelper::WriteProfileInt(noluSection, QStringLiteral("WindowSize1"), m_splitter->sizes().value(0));
    int showState = isMinimized() ? showStateMinimized : isMaximized() ? showStateMaximized : showStateNormal;
    QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    CProfileHelper::WriteProfileInt(windowSection, QStringLiteral("ShowCmd"), showState);
    CProfileHelper::WriteProfileInt(windowSection, QStringLiteral("PosX"), normal.x());
    CProfileHelper::WriteProfileInt(windowSection, QStringLiteral("PosY"), normal.y());
    CProfileHelper::WriteProfileInt(windowSection, QStringLiteral("Width"), normal.width());
    CProfileHelper::WriteProfileInt(windowSection, QStringLiteral("Height"), normal.height());
    CProfileHelper::WriteProfileInt(barSection, QStringLiteral("EditBar"), m_editBarFlag);
    CProfileHelper::WriteProfileInt(barSection, QStringLiteral("PaperInfo"), m_paperInfoFlag);
    m_rightFrame->SaveLayout();
}

void CMainFrame::SetStatusText(const QString& text)
{
    if (m_statusBar)
        m_statusBar->ShowText(text);
}

void CMainFrame::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMainFrame::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
