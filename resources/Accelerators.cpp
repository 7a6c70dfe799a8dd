#include "resources/Accelerators.h"

#include "resources/CommandIds.h"

namespace {

constexpr QKeyCombination ctrl(Qt::Key key)
{
    return QKeyCombination(Qt::ControlModifier, key);
}

constexpr QKeyCombination shift(Qt::Key key)
{
    return QKeyCombination(Qt::ShiftModifier, key);
}

constexpr QKeyCombination alt(Qt::Key key)
{
    return QKeyCombination(Qt::AltModifier, key);
}

constexpr QKeyCombination plain(Qt::Key key)
{
    return QKeyCombination(Qt::NoModifier, key);
}

const AcceleratorDef accelerators[] = {
    {ctrl(Qt::Key_A), ID_SETTINGS},
    {ctrl(Qt::Key_B), ID_FILE_SAVE_NOLU},
    {ctrl(Qt::Key_C), ID_OBJECT_COPY},
    {ctrl(Qt::Key_D), ID_ACCEL_CTRL_D},
    {ctrl(Qt::Key_E), ID_PAPER_EDITOR},
    {ctrl(Qt::Key_F), ID_INSERT_FRAME},
    {ctrl(Qt::Key_G), ID_TOGGLE_UNDO},
    {ctrl(Qt::Key_H), ID_INSERT_SHAPE},
    {ctrl(Qt::Key_I), ID_INSERT_IMAGE},
    {ctrl(Qt::Key_M), ID_INDEX_PRINT},
    {ctrl(Qt::Key_N), ID_FILE_NEW},
    {ctrl(Qt::Key_O), ID_FILE_OPEN},
    {ctrl(Qt::Key_P), ID_FILE_PRINT},
    {plain(Qt::Key_F5), ID_REFRESH},
    {shift(Qt::Key_F6), ID_PREV_PANE},
    {ctrl(Qt::Key_S), ID_FILE_SAVE_NOLU},
    {ctrl(Qt::Key_T), ID_INSERT_TEXT},
    {ctrl(Qt::Key_V), ID_OBJECT_PASTE},
    {ctrl(Qt::Key_W), ID_ACCEL_CTRL_W},
    {ctrl(Qt::Key_X), ID_FILE_OPEN_NOLU},
    {ctrl(Qt::Key_Y), ID_EDIT_REDO},
    {ctrl(Qt::Key_Z), ID_EDIT_UNDO},
    {alt(Qt::Key_Backspace), ID_EDIT_UNDO},
    {plain(Qt::Key_Delete), ID_OBJECT_DELETE},
    {shift(Qt::Key_Delete), ID_EDIT_CUT},
    {ctrl(Qt::Key_Insert), ID_EDIT_COPY},
    {shift(Qt::Key_Insert), ID_EDIT_PASTE},
    {plain(Qt::Key_F1), ID_HELP},
    {plain(Qt::Key_F6), ID_NEXT_PANE},
};

}  // namespace

std::span<const AcceleratorDef> MainAccelerators()
{
    return accelerators;
}
