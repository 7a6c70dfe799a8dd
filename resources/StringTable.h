#pragma once
// The program's string table: status-line prompts of the commands, the idle
// text, the prompts the views show for the cursor; the one-time hints come from
// common/HintTexts under the same ids.
// A command's string may hold a second part after "\n": the tool tip.

#include <QString>

// The whole string; empty when the table has none for the id.
QString LoadResString(int id);
// The status-line prompt: the string up to its first "\n".
QString CommandPrompt(int id);
// The tool tip: the string's part after "\n", else the toolbar's own word
// for the button; empty when there is neither.
QString CommandToolTip(int id);
