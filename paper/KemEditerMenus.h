#pragma once
// The paper editor's menus: its menu bar (menu 228) and the three popups of
// its lists (menu 229: a block row, elsewhere in the block list, a paper row).
// Every entry carries its command number as the action's data.

#include <QMenu>

#include <memory>

class QMenuBar;

namespace KemEditerMenus {

enum Command : int {
    copy = 32863,
    paste = 32864,
    remove = 32865,
    rotate = 32866,
    exportPaper = 32868,
    importPaper = 32870,
    addPaper = 32871,
    addBlock = 32872,
    wizard = 32873,
    addFolder = 32874,
    addFolderHere = 32875,
    hideFolder = 32890,
    showFolder = 32891,
    mergeFile = 32911,
    paperLists = 32957,
    pasteRenamed = 32962,
};

enum Popup : int { blockRow = 0, blockListElsewhere = 1, paperRow = 2 };

// The folder commands belong to a paper tree this editor does not have.
bool DoesNothing(int command);

void FillMenuBar(QMenuBar& bar);
std::unique_ptr<QMenu> ContextMenu(Popup popup);

}  // namespace KemEditerMenus
