#pragma once
// The right-click menu of the selected objects (menu 136), on the widget
// side of the object list: the list asks for a command through its menu
// runner and stays free of widgets.

#include "platform/WinTypes.h"

#include <functional>
#include <memory>

class QMenu;
class QWidget;

class CObjectListMenu {
public:
    // The menu with every entry; each action carries its command number as data.
    static std::unique_ptr<QMenu> Build(QWidget* parent = nullptr);
    // Shows the menu at a screen point and returns the chosen command, 0 when
    // dismissed; `prepare` may set the entries' states first.
    static int Run(QWidget* parent, Point screen, const std::function<void(QMenu&)>& prepare = {});
    // Makes the object lists show this menu over the given widget.
    static void Install(QWidget* view, std::function<void(QMenu&)> prepare = {});
};
