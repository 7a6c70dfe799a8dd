#pragma once
// The two toolbars in their normal and small forms: the buttons' commands in
// order, 0 for a separator. The setting that picks the small forms is read
// once at start-up.

#include <QString>

#include <span>

struct ToolBarDef {
    int resourceId;
    const char16_t* title;
    std::span<const int> buttons;

    QString Title() const { return QString::fromUtf16(title); }
};

ToolBarDef FileToolBar(bool small);
ToolBarDef EditModeToolBar(bool small);

// Button size in pixels of the normal and the small icons.
constexpr int toolIconSizePx = 24;
constexpr int smallToolIconSizePx = 16;
