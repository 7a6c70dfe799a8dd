#pragma once
// One-time hints: a box that explains a feature the first times it is used
// and offers never to show it again. The answers live in the settings
// section "Hint"; the texts come from common/HintTexts.h.

#include <QString>

// Shows hint `id` unless the user has turned it off. Returns the hint's
// setting as read (non-zero when the hint was due), 0 while hints are blocked.
int ShowHint(int id);

// A plain message box with the text and an OK button.
void ShowMessage(const QString& text);
