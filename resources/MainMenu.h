#pragma once
// The main window's menu bar, in its order, as a flat table: each row is a
// popup, an entry or a separator with its depth (0 the popups of the bar,
// 1 their entries, 2 the entries of a submenu). A tab in an entry's text
// separates the accelerator shown at the right.

#include <QString>

#include <span>

struct MenuItemDef {
    enum Kind { popup, command, separator };
    Kind kind;
    int depth;
    int id;                 // the command of an entry; 0 otherwise
    const char16_t* text;   // null for a separator

    QString Text() const { return text ? QString::fromUtf16(text) : QString(); }
};

std::span<const MenuItemDef> MainMenuItems();
