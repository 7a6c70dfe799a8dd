// The main frame's bars: status bar, toolbars, menu bar and accelerators.

#include "shell/MainFrame.h"

#include "common/ProfileHelper.h"
#include "common/RecentFileList.h"
#include "common/RecentFileMenu.h"
#include "resources/Accelerators.h"
#include "resources/CommandIds.h"
#include "resources/MainMenu.h"
#include "resources/StringTable.h"
#include "resources/ToolBars.h"
#include "resources/ToolIcons.h"
#include "shell/FrameStatusBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

void CMainFrame::createStatusBar()
{
    m_statusBar = new CFrameStatusBar(this);
    setStatusBar(m_statusBar);
}

QAction* CMainFrame::actionFor(int id)
{
    if (QAction* existing = m_commandActions.value(id))
        return existing;
    auto* action = new QAction(this);
    action->setStatusTip(CommandPrompt(id));
    m_router.Bind(action, id);
    m_commandActions.insert(id, action);
    return action;
}

QToolBar* CMainFrame::makeToolBar(int resourceId, const QString& title, std::span<const int> buttons, int iconSizePx)
{
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(QString::number(resourceId));
    bar->setIconSize(QSize(iconSizePx, iconSizePx));
    bar->setAllowedAreas(Qt::TopToolBarArea);
    for (int id : buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = actionFor(id);
        action->setIcon(ToolIcon(id, iconSizePx));
        action->setToolTip(CommandToolTip(id));
        if (action->text().isEmpty())
            action->setText(CommandToolTip(id));
        bar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void CMainFrame::createToolBars()
{
    // The small bars take effect only at a start: the setting is read here alone.
    bool small = CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("MiniToolBar"), 0) != 0;
    int iconSizePx = small ? smallToolIconSizePx : toolIconSizePx;
    ToolBarDef file = ::FileToolBar(small);
    ToolBarDef edit = ::EditModeToolBar(small);
    m_fileBar = makeToolBar(file.resourceId, file.Title(), file.buttons, iconSizePx);
    m_editBar = makeToolBar(edit.resourceId, edit.Title(), edit.buttons, iconSizePx);
}

void CMainFrame::watchMenu(QMenu* menu)
{
    m_router.WatchMenu(menu);
    connect(menu, &QMenu::aboutToShow, m_statusBar, &CFrameStatusBar::BeginMenuPrompt);
    connect(menu, &QMenu::aboutToHide, m_statusBar, &CFrameStatusBar::EndMenuPrompt);
}

void CMainFrame::createMenuBar()
{
    QMenuBar* bar = menuBar();
    // The open popup at each depth; depth 0 hangs on the bar.
    QList<QMenu*> open;
    for (const MenuItemDef& item : MainMenuItems()) {
        open.resize(item.depth);
        QMenu* parentMenu = item.depth > 0 ? open.value(item.depth - 1) : nullptr;
        switch (item.kind) {
        case MenuItemDef::popup: {
            QMenu* menu = parentMenu ? parentMenu->addMenu(item.Text()) : bar->addMenu(item.Text());
            watchMenu(menu);
            open.append(menu);
            break;
        }
        case MenuItemDef::separator:
            if (parentMenu)
                parentMenu->addSeparator();
            break;
        case MenuItemDef::command: {
            if (!parentMenu)
                break;
            QAction* action = actionFor(item.id);
            action->setText(item.Text());
            parentMenu->addAction(action);
            if (item.id == ID_RECENT_NOLU_FIRST)
                m_recentDocuments = parentMenu;
            else if (item.id == ID_RECENT_PICTURE_FIRST)
                m_recentPictures = parentMenu;
            break;
        }
        }
    }
}

void CMainFrame::RebuildRecentMenu(int list)
{
    QMenu* menu = GetRecentFileMenu(list, this);
    if (!menu)
        return;
    UpdateRecentFileMenu(list, this);
    for (QAction* action : menu->actions())
        m_router.Bind(action, action->data().toInt());
    // An empty list is shown greyed out rather than as an empty popup.
    menu->menuAction()->setEnabled(!menu->isEmpty());
    m_router.RefreshMenu(menu);
}

void CMainFrame::createAccelerators()
{
    for (const AcceleratorDef& accelerator : MainAccelerators()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(accelerator.key));
        action->setShortcutContext(Qt::WindowShortcut);
        m_router.BindKey(action, accelerator.id);
        addAction(action);
        m_accelerators.append(action);
    }
}
