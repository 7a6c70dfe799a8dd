#include "resources/ResourceLoaders.h"

#include "common/ResourceLookup.h"
#include "resources/CommandIds.h"
#include "resources/ToolIcons.h"

namespace {

constexpr int listIconSizePx = 16;

// The object list's four type icons are the pictures of the tools that make
// those objects.
QIcon IconOf(int iconId)
{
    switch (iconId) {
    case 139: return ToolIcon(ID_MODE_TEXT, listIconSizePx);
    case 220: return ToolIcon(ID_MODE_IMAGE, listIconSizePx);
    case 248: return ToolIcon(ID_MODE_SHAPE, listIconSizePx);
    case 252: return ToolIcon(ID_MODE_LINE, listIconSizePx);
    default: return QIcon();
    }
}

QCursor CursorOf(int cursorId)
{
    switch (cursorId) {
    case 166:   // choosing a print range, inserting a shape
    case 215:   // picking a colour from a picture
    case 263:   // an object's rotation handle
        return QCursor(Qt::CrossCursor);
    case 167:   // inserting text
        return QCursor(Qt::IBeamCursor);
    case 198:   // a sticker or a row being dragged
        return QCursor(Qt::ClosedHandCursor);
    case 200:   // over a sticker of the sheet preview
    case 221:   // inserting a picture
    case 269:   // a link in the About box
        return QCursor(Qt::PointingHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace

void InstallResourceLoaders()
{
    SetIconResourceLoader(IconOf);
    SetCursorResourceLoader(CursorOf);
}
