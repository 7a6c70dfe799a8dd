#pragma once
// Command, string and control numbers of the main window. The numbers are
// the program's own from its first version: settings, menus and the other
// windows refer to them, so they never change.

enum CommandId : int {
    // File
    ID_FILE_NEW_KEEP_PAPER = 32972,
    ID_FILE_OPEN_NOLU = 32771,
    ID_FILE_SAVE_AS_NOLU = 32772,
    ID_FILE_SAVE_NOLU = 32841,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_PRINT_SETTINGS = 32878,
    ID_SETTINGS = 32781,
    ID_RECENT_NOLU_FIRST = 15000,
    ID_RECENT_PICTURE_FIRST = 15100,
    ID_RECENT_LAST = 15115,
    ID_APP_EXIT = 57665,

    // Edit
    ID_BACKGROUND_COPY = 32804,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 32884,
    ID_TOGGLE_UNDO = 32912,

    // Edit modes (tools) as the menu and the toolbar send them...
    ID_MODE_PRINT_RANGE = 32794,
    ID_MODE_TEXT = 32795,
    ID_MODE_IMAGE = 32879,
    ID_MODE_SHAPE = 32901,
    ID_MODE_MOVE = 32906,
    ID_MODE_LINE = 32907,
    ID_MODE_RICH_TEXT = 32968,
    // ...and as the main frame re-issues them: the edit mode is the id less 1010.
    ID_SET_MODE_PRINT_RANGE = 1011,
    ID_SET_MODE_TEXT = 1012,
    ID_SET_MODE_IMAGE = 1013,
    ID_SET_MODE_SHAPE = 1014,
    ID_SET_MODE_MOVE = 1015,
    ID_SET_MODE_LINE = 1016,

    // Object
    ID_OBJECT_COPY = 32851,
    ID_OBJECT_PASTE = 32867,
    ID_OBJECT_DELETE = 32853,
    ID_OBJECT_PROPERTIES = 32854,
    ID_OBJECT_TO_BACKGROUND = 32855,
    ID_OBJECT_SET_PRINT_AREA = 32904,
    ID_OBJECT_LOCK = 32945,
    ID_OBJECT_UNLOCK = 32946,
    ID_CENTER_VERTICAL = 32916,
    ID_CENTER_HORIZONTAL = 32917,
    ID_CENTER_BOTH = 32918,
    ID_POSITION_SET = 32880,
    ID_POSITION_COPY = 32881,
    ID_POSITION_APPLY = 32882,
    ID_ZORDER_FRONT = 32892,
    ID_ZORDER_BACK = 32893,
    ID_ZORDER_UP = 32894,
    ID_ZORDER_DOWN = 32895,

    // Make
    ID_INDEX_PRINT = 32877,
    ID_INSERT_FRAME = 32885,
    ID_INSERT_TEXT = 32886,
    ID_INSERT_IMAGE = 32887,
    ID_INSERT_SHAPE = 32902,

    // Sticker
    ID_STICKER_PRINT_LAYOUT = 32829,
    ID_STICKER_ZOOM_VIEW = 32775,
    ID_STICKER_PICTURE_INFO = 32793,
    ID_STICKER_ALL_PRINT_FULL = 32826,
    ID_STICKER_COPY_TO_ALL = 32821,
    ID_STICKER_CLEAR_ALL = 32822,

    // Paper
    ID_PAPER_EDITOR = 32780,
    ID_PAPER_ROTATE = 32820,
    ID_PAPER_CHANGE = 32949,
    ID_PAPER_DATA_UPDATE = 32953,
    ID_PAPER_AUTO_UPDATE = 32955,

    // Tools
    ID_CSV_MERGE = 32966,
    ID_EFFECT_ROTATE = 32842,
    ID_EFFECT_BLUR = 32843,
    ID_BACKGROUND_REPLACE = 32876,
    ID_BACKGROUND_COLOR = 32938,
    ID_BACKGROUND_EXPAND = 32846,
    ID_REFRESH = 32847,
    ID_ZERO_NEGATIVE_CUT_LINES = 32903,
    ID_TEXT_CRASH_GUARD = 32921,
    ID_SAVE_DESIGN_BMP = 32971,

    // View
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_TOOLBAR = 32830,
    ID_VIEW_EDIT_BAR = 32844,
    ID_VIEW_PAPER_INFO = 32862,
    ID_GRID_NONE = 32925,
    ID_GRID_1MM = 32927,
    ID_GRID_3MM = 32928,
    ID_GRID_5MM = 32929,
    ID_GRID_10MM = 32930,
    ID_ZOOM_AUTO = 32943,
    ID_ZOOM_250 = 32952,
    ID_ZOOM_200 = 32951,
    ID_ZOOM_150 = 32950,
    ID_ZOOM_100 = 32933,
    ID_ZOOM_75 = 32934,
    ID_ZOOM_50 = 32935,
    ID_ZOOM_25 = 32936,
    ID_ZOOM_IN = 32976,
    ID_ZOOM_OUT = 32977,
    ID_ANTIALIAS = 32923,
    ID_SHOW_PRINT_RANGE = 32924,
    ID_DRAW_ALL_FRAMES = 32926,
    ID_DRAW_CENTER = 32937,
    ID_VIEW_MINI_TOOLBAR = 32944,

    // Access
    ID_LINK_PLUGIN_AUTHOR = 32816,
    ID_LINK_MAIL_AUTHOR = 32817,
    ID_LINK_AUTHOR_PAGE = 32818,
    ID_RETOUCH = 32861,

    // Help
    ID_APP_ABOUT = 57664,
    ID_HELP = 57670,

    // Keys of the accelerator table without a menu entry
    ID_ACCEL_CTRL_D = 32799,   // handled nowhere
    ID_ACCEL_CTRL_W = 32845,   // handled nowhere
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};

// Strings that are not command prompts.
enum StringId : int {
    IDS_APP_TITLE = 57344,          // "Nolu"
    IDS_IDLE_MESSAGE = 57345,       // the message pane's idle text
    IDS_DRAG_PROMPT = 62002,        // shown while an object is dragged
    IDS_HINT_TEXT_INSERT = 62000,
    IDS_HINT_PRINT_PAPER = 62003,
    IDS_HINT_PRINT_MARGIN = 62004,
    IDS_HINT_WELCOME = 62005,
    IDS_HINT_ROTATED_TEXT = 62006,
    IDS_HINT_RICH_TEXT_TOOL = 62007,
    IDS_HINT_RICH_TEXT_DIALOG = 62008,
    IDS_HINT_SLOW_COMMAND = 62009,
};

// Windows, panes and resources of the main frame.
enum FrameControlId : int {
    IDR_MAINFRAME = 128,           // menu bar and accelerator table
    IDR_FILE_BAR = 129,
    IDR_EDIT_BAR = 271,
    IDR_FILE_BAR_SMALL = 287,
    IDR_EDIT_BAR_SMALL = 288,
    IDR_PAPER_ROTATE_MENU = 194,
    IDD_PAPER_BROWSER = 294,
    ID_PANE_IMAGE_INFO = 131,      // status pane 1
    ID_PANE_COORDINATES = 132,     // status pane 2
    IDW_TOOLBAR = 0xE800,          // both toolbars
    IDW_STATUS_BAR = 0xE801,
    IDW_REBAR = 0xE804,
    IDW_SPLITTER = 0xE900,         // both splitters
};
