#pragma once
// For the tests' popup runners: the action of a popup, or of a popup inside
// it, that carries a command.

#include "common/PopupMenu.h"

#include <QAction>
#include <QMenu>

// Null when no entry carries the command.
inline QAction* FindPopupCommand(QMenu& menu, int command)
{
    for (QAction* action : menu.actions()) {
        if (MenuCommandOf(action) == command)
            return action;
        if (action->menu())
            if (QAction* found = FindPopupCommand(*action->menu(), command))
                return found;
    }
    return nullptr;
}
