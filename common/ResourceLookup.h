#pragma once
// The menus, icons and cursors of the program are resources that the shell
// owns; the shared controls below it reach them through these loaders,
// which the shell installs at start-up (tests install their own).

#include <QCursor>
#include <QIcon>

#include <functional>
#include <memory>

class QMenu;

// A menu resource is a menu whose items are the resource's popups.
using MenuResourceLoader = std::function<std::unique_ptr<QMenu>(int menuId)>;
using IconResourceLoader = std::function<QIcon(int iconId)>;
using CursorResourceLoader = std::function<QCursor(int cursorId)>;

void SetMenuResourceLoader(MenuResourceLoader loader);
void SetIconResourceLoader(IconResourceLoader loader);
void SetCursorResourceLoader(CursorResourceLoader loader);

// Null, a null icon, or the arrow cursor when the resource is not there.
std::unique_ptr<QMenu> LoadMenuResource(int menuId);
QIcon LoadIconResource(int iconId);
QCursor LoadCursorResource(int cursorId, Qt::CursorShape fallback = Qt::ArrowCursor);
