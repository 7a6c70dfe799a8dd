#include "resources/ToolBars.h"

#include "resources/CommandIds.h"

namespace {

const int fileButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, 0, ID_FILE_OPEN_NOLU, ID_FILE_SAVE_NOLU, 0, ID_FILE_PRINT};

const int editButtons[] = {ID_MODE_PRINT_RANGE, ID_MODE_MOVE, 0, ID_MODE_TEXT, ID_MODE_IMAGE, ID_MODE_RICH_TEXT, 0,
                           ID_MODE_SHAPE, ID_MODE_LINE, 0, ID_ZOOM_IN, ID_ZOOM_OUT};

// The small edit-mode bar has no zoom buttons and no separator before them.
const int smallEditButtons[] = {ID_MODE_PRINT_RANGE, ID_MODE_MOVE, 0, ID_MODE_TEXT, ID_MODE_IMAGE,
                                ID_MODE_RICH_TEXT, 0, ID_MODE_SHAPE, ID_MODE_LINE};

}  // namespace

ToolBarDef FileToolBar(bool small)
{
    return {small ? IDR_FILE_BAR_SMALL : IDR_FILE_BAR, u"ツールバー", fileButtons};
}

ToolBarDef EditModeToolBar(bool small)
{
    if (small)
        return {IDR_EDIT_BAR_SMALL, u"編集モードバー", smallEditButtons};
    return {IDR_EDIT_BAR, u"編集モードバー", editButtons};
}
