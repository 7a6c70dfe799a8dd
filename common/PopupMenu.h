#pragma once
// Context menus of the views: a popup of a menu resource shown at a point
// of a window. Menu items carry their command number as the action's data.

#include <QMenu>

#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;

// Runs a popup at a screen point and returns the chosen action (null when
// none). The real one is QMenu::exec; tests install their own.
using PopupMenuRunner = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;
// Null puts QMenu::exec back.
void SetPopupMenuRunner(PopupMenuRunner runner);

// The command number an action carries (0 when none).
int MenuCommandOf(const QAction* action);

// Shows popup `subMenu` of menu resource `menuId` at the client point
// (x, y) of `window`. With `notify` false returns the chosen command (0 for
// none); with it set, the chosen action is triggered as an ordinary menu
// command and the result is 1 when the popup could be shown.
int TrackContextMenu(QWidget* window, int menuId, int x, int y, bool notify, int subMenu = 0);
// The same for a menu the caller has built.
int TrackPopupMenu(QWidget* window, QMenu& popup, int x, int y, bool notify);
// Shows the first popup of menu resource `menuId` at the client point of
// `window` and returns the chosen command (0 for none); without such a
// resource, a popup of the fallback items (caption, command) stands in.
int TrackContextMenuOr(QWidget* window, int menuId, int x, int y,
                       std::initializer_list<std::pair<QString, int>> fallback);
