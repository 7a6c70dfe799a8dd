#pragma once
// The text object of a sticker.

#include <QString>

class CViewContext;

class CNolText {
public:
    using PlaceholderExpander = QString (*)(const QString& text, const CViewContext& context, bool rich);
    // The document installs its placeholder expansion here; without it texts
    // are drawn as stored.
    static void SetPlaceholderExpander(PlaceholderExpander expander) { s_expander = expander; }
    static PlaceholderExpander GetPlaceholderExpander() { return s_expander; }

private:
    static inline PlaceholderExpander s_expander = nullptr;
};
