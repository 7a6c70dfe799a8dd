#include "common/ResourceLookup.h"

#include <QMenu>

namespace {

struct Loaders {
    MenuResourceLoader menu;
    IconResourceLoader icon;
    CursorResourceLoader cursor;
};

Loaders& loaders()
{
    static Loaders installed;
    return installed;
}

}  // namespace

void SetMenuResourceLoader(MenuResourceLoader loader)
{
    loaders().menu = std::move(loader);
}

void SetIconResourceLoader(IconResourceLoader loader)
{
    loaders().icon = std::move(loader);
}

void SetCursorResourceLoader(CursorResourceLoader loader)
{
    loaders().cursor = std::move(loader);
}

std::unique_ptr<QMenu> LoadMenuResource(int menuId)
{
    return loaders().menu ? loaders().menu(menuId) : nullptr;
}

QIcon LoadIconResource(int iconId)
{
    return loaders().icon ? loaders().icon(iconId) : QIcon();
}

QCursor LoadCursorResource(int cursorId, Qt::CursorShape fallback)
{
    if (loaders().cursor)
        return loaders().cursor(cursorId);
    return QCursor(fallback);
}
