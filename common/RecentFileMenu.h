#pragma once
// The recent-file submenus of the File menu of the main window: the third
// item from the bottom for pictures, the fourth for documents.

class QMainWindow;
class QMenu;

// The application's main window: the first top-level QMainWindow; null when there is none.
QMainWindow* FindMainWindow();

// The list's submenu; null without a main window (or such a submenu).
QMenu* GetRecentFileMenu(int list, QMainWindow* mainWindow = nullptr);
// Rebuilds the submenu from the settings: one item per non-empty entry,
// carrying the command id base + its position among the items.
void UpdateRecentFileMenu(int list, QMainWindow* mainWindow = nullptr);
