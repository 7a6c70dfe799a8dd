#pragma once
// The main window of nolu: the editing view on the left and the right-hand
// column (sheet preview, object list, transparency bar) on the right, the
// status bar with its two information panes, the file and edit-mode
// toolbars, the menu bar and the accelerators. Every command goes through
// its command routing, which offers it to the right-hand column first; the
// views and dialogs reach the document through its relay. It keeps the
// window layout in the settings between runs.

#include "document/DocumentHost.h"
#include "objects/ObjectHost.h"
#include "platform/CommandRouter.h"
#include "platform/WinTypes.h"
#include "shell/FrameRelay.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <span>
#include <vector>

class CDummyFrame2;
class CEditViewPane;
class CFrameDocument;
class CFrameStatusBar;
class CObjectListPane;
class CPaperBrowse;
class CPreviewPane;
class CTransparencyPane;
class QAction;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow, public CCommandTarget, public CFrameRelay, public CDocumentFrame,
                   public CObjectHost {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The program's main window: the first frame made, while it lives.
    static CMainFrame* MainFrame();

    // --- command routing ---
    CCommandRouter& Router() { return m_router; }
    // The active document, or null while there is none. Not owned.
    void SetDocument(CFrameDocument* document);
    CFrameDocument* ActiveDocument() const { return m_document; }
    // The application's own commands come last on the route. Not owned.
    void SetApplicationTarget(CCommandTarget* application) { m_application = application; }
    // Shows a one-time hint by its string id.
    void SetHintHandler(std::function<void(int)> handler) { m_showHint = std::move(handler); }
    // The targets in the order a command is offered to them.
    std::vector<CCommandTarget*> CommandChain() const;
    // A command chosen by the user (menu, button or key).
    bool ExecuteCommand(int id);

    // --- panes ---
    void InstallEditView(CEditViewPane* view);
    void InstallPreview(CPreviewPane* view);
    void InstallObjectView(CObjectListPane* view);
    void InstallTransparencyBar(CTransparencyPane* view);
    QSplitter* MainSplitter() const { return m_splitter; }
    CDummyFrame2* RightFrame() const { return m_rightFrame; }
    QWidget* EditViewWidget() const;

    // --- bars ---
    CFrameStatusBar* StatusBar() const { return m_statusBar; }
    QToolBar* FileToolBar() const { return m_fileBar; }
    QToolBar* EditModeToolBar() const { return m_editBar; }
    // The menu and toolbar action of a command; null when it has none.
    QAction* CommandAction(int id) const { return m_commandActions.value(id); }
    const QList<QAction*>& AcceleratorActions() const { return m_accelerators; }
    // The recent-file submenu of list 1 (pictures) or 2 (documents).
    QMenu* RecentFileMenu(int list) const { return list == 1 ? m_recentPictures : m_recentDocuments; }

    // --- operations other windows call ---
    void ShowStatusMessage(int id);
    // Fills the object list with the document's objects and marks the document modified.
    void NotifyObjectView(CObjectList* objects);
    void SetObjectViewFlag(int flag);
    // Whether the sheet preview shows its header strip.
    int PaperInfoFlag() const { return m_paperInfoFlag; }
    // The idle update of the two information panes, for the cursor at this screen point.
    void UpdateInfoPanes(QPoint globalCursor);
    bool IsDragStatusShown() const { return m_dragStatus != 0; }
    // Clears the drag status once it is older than half a second.
    void OnDragStatusTimer();
    // Writes the window layout (as the window goes); once per window.
    void SaveWindowLayout();

    // --- what the document asks of the window ---
    QWidget* Window() override { return this; }
    void SetStatusText(const QString& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // The paper browser takes the document: its one-time set-up, later a refill (MainFramePapers.cpp).
    void AttachPaperBrowser(CNoluDoc* document) override;
    void SelectPaperInBrowser(const QString& name) override;
    // Makes the floating paper browser (owned by the frame) when there is none yet.
    void ShowPaperBrowser();
    // The paper-change command: the browser comes into view by its display mode.
    void CallUpPaperBrowser();
    CPaperBrowse* PaperBrowser() const { return m_paperBrowse; }
    // The settings sheet, modal; saved on OK.
    void OpenSettingsSheet() override;
    // Commands go to the object list first whenever there is a document
    // (CommandChain), so it is the right-hand column's active view already;
    // it also becomes the view the column gives the keyboard to.
    void ActivateObjectView() override;
    void ShowPrintImage(int sticker, const CPaperInfo* block) override;
    // Rebuilds the recent-file submenu of list 1 (pictures) or 2 (documents)
    // from the settings; its entries are bound to 15100 or 15000 + position.
    void RebuildRecentMenu(int list) override;
    // "name - Nolu", the name the document gives itself.
    void UpdateTitle() override;

    // --- what the label objects ask of the editing view, handed on to it (MainFrameObjectHost.cpp) ---
    void Invalidate() override;
    void OnObjectsDeleted() override;
    void SetCursorShape(int cursorIndex) override;
    void ExecuteViewCommand(int command) override;
    Size ClientSize() const override;
    Point ClientToScreen(Point p) const override;
    bool IsAlive() const override;

    // --- what the label objects ask of the main window (MainFrameObjectHost.cpp) ---
    void OnSelectionChanged(int index, CNolObject* selected) override;
    void CopyObjects(const std::vector<int>& indexes) override;
    void RelayIndexCommand(int command, const std::vector<int>& indexes) override;
    void RouteCommand(int command) override;
    void ShowDragRect(const Rect& rect) override;
    void ShowStatusMessage(int id, const QString& text) override;
    void ShowHint(int id) override;
    CGridInfo GetGrid() const override;

    // --- the frame's own commands ---
    bool handles(int id) const override;
    void execute(int id) override;
    bool updateState(int id, bool& enabled, bool& checked) override;

    // --- the relay ---
    void Msg173SelectObject() override;
    void Msg175ObjectProperties() override;
    void Msg177ObjectsToBackground(const std::vector<int>& indices) override;
    void Msg178CopyObjects(const std::vector<int>& indices) override;
    void Msg179PasteObjects() override;
    void Msg181AddTextObject(CNolObject* object) override;
    void Msg182AddImageObject(CNolObject* object) override;
    void Msg183MoveInZOrder(int index, int target) override;
    void Msg1124SetObjectList(CObjectList* objects) override;
    void Msg1224GetGrid(CGridInfo& record) override;
    void Msg1524SetTransparency(int percent) override;
    void Msg32880SetPosition(const std::vector<int>& indices) override;
    void Msg32881CopyPosition(CNolObject* object) override;
    void Msg32882ApplyPosition(const std::vector<int>& indices) override;
    void Msg32916CenterVertically(const std::vector<int>& indices) override;
    void Msg32917CenterHorizontally(const std::vector<int>& indices) override;
    void Msg32918CenterBoth(const std::vector<int>& indices) override;
    void Msg32945Lock(const std::vector<int>& indices) override;
    void Msg32946Unlock(const std::vector<int>& indices) override;
    void Msg62002DragRect(const Rect& clientRect) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The editing column's width chosen when the client was made.
    int m_editWidthPx = 0;
    // MainFrame.cpp: window placement and panes.
    void readWindowPlacement();
    void createClient();
    // MainFrameBars.cpp
    void createStatusBar();
    void createMenuBar();
    void createToolBars();
    void createAccelerators();
    QAction* actionFor(int id);
    QToolBar* makeToolBar(int resourceId, const QString& title, std::span<const int> buttons, int iconSizePx);
    void watchMenu(QMenu* menu);
    // MainFrameCommands.cpp
    void beforeCommand(int id);
    void reissueAsEditMode(int id);
    void focusNeighbourPane(int step);
    // MainFrameObjectHost.cpp
    CObjectHost* editViewHost() const;
    // MainFrameRelay.cpp
    bool relayReady() const;
    void updateImagePane(bool overEdit, Point viewPoint, double zoom);
    void updateCoordinatePane(QPoint globalCursor, bool overEdit, Point viewPoint, double zoom);

    CCommandRouter m_router;
    CFrameDocument* m_document = nullptr;
    CCommandTarget* m_application = nullptr;
    std::function<void(int)> m_showHint;

    CEditViewPane* m_editView = nullptr;
    CPreviewPane* m_preview = nullptr;
    CObjectListPane* m_objectView = nullptr;
    CTransparencyPane* m_transparencyBar = nullptr;
    CPaperBrowse* m_paperBrowse = nullptr;

    QSplitter* m_splitter = nullptr;
    CDummyFrame2* m_rightFrame = nullptr;
    CFrameStatusBar* m_statusBar = nullptr;
    QToolBar* m_fileBar = nullptr;
    QToolBar* m_editBar = nullptr;
    QMenu* m_recentDocuments = nullptr;
    QMenu* m_recentPictures = nullptr;
    QHash<int, QAction*> m_commandActions;
    QList<QAction*> m_accelerators;

    int m_editBarFlag = 1;
    int m_paperInfoFlag = 1;
    int m_autoHideFlag = 1;
    int m_dragStatus = 0;
    QElapsedTimer m_dragStatusTime;
    QTimer* m_dragTimer = nullptr;
    bool m_layoutSaved = false;
};
