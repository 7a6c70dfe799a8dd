#include "common/PopupMenu.h"

#include "common/ResourceLookup.h"

#include <QWidget>

namespace {

PopupMenuRunner& runner()
{
    static PopupMenuRunner installed;
    return installed;
}

QAction* runPopup(QMenu& menu, const QPoint& screenPos)
{
    if (runner())
        return runner()(menu, screenPos);
    return menu.exec(screenPos);
}

// A keyboard-invoked menu arrives at (-1, -1): it opens near the window's corner instead.
QPoint screenPointOf(QWidget* window, int x, int y)
{
    if (!window)
        return QPoint(x, y);
    QPoint screen = window->mapToGlobal(QPoint(x, y));
    if (screen == QPoint(-1, -1))
        screen = window->mapToGlobal(QPoint(0, 0)) + QPoint(5, 5);
    return screen;
}

}  // namespace

void SetPopupMenuRunner(PopupMenuRunner newRunner)
{
    runner() = std::move(newRunner);
}

int MenuCommandOf(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

int TrackContextMenu(QWidget* window, int menuId, int x, int y, bool notify, int subMenu)
{
    std::unique_ptr<QMenu> menu = LoadMenuResource(menuId);
    if (!menu)
        return 0;
    QList<QAction*> popups = menu->actions();
    if (subMenu < 0 || subMenu >= popups.size() || !popups[subMenu]->menu())
        return 0;
    return TrackPopupMenu(window, *popups[subMenu]->menu(), x, y, notify);
}

int TrackPopupMenu(QWidget* window, QMenu& popup, int x, int y, bool notify)
{
    QAction* chosen = runPopup(popup, screenPointOf(window, x, y));
    if (!notify)
        return MenuCommandOf(chosen);
    // QMenu::exec has triggered the action already; a scripted runner has not.
    if (chosen && runner())
        chosen->trigger();
    return 1;
}

int TrackContextMenuOr(QWidget* window, int menuId, int x, int y,
                       std::initializer_list<std::pair<QString, int>> fallback)
{
    std::unique_ptr<QMenu> resource = LoadMenuResource(menuId);
    if (resource && !resource->actions().isEmpty() && resource->actions().first()->menu())
        return TrackPopupMenu(window, *resource->actions().first()->menu(), x, y, false);
    QMenu own;
    for (const auto& [caption, command] : fallback)
        own.addAction(caption)->setData(command);
    return TrackPopupMenu(window, own, x, y, false);
}
