#pragma once
// Shows the prompt of a command or string id in the main window's message
// pane (0: the idle text) and brings the status bar up to date at once.
// Nothing happens while there is no main window.

void ShowStatusMessage(int id);
