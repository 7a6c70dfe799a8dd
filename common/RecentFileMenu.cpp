#include "common/RecentFileMenu.h"

#include "common/RecentFileList.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

QMainWindow* FindMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window;
    return nullptr;
}

QMenu* GetRecentFileMenu(int list, QMainWindow* mainWindow)
{
    if (!mainWindow)
        mainWindow = FindMainWindow();
    if (!mainWindow)
        return nullptr;
    QList<QAction*> menus = mainWindow->menuBar()->actions();
    if (menus.isEmpty() || !menus[0]->menu())
        return nullptr;
    QList<QAction*> items = menus[0]->menu()->actions();
    qsizetype position = items.size() - (list == recentPictureList ? 1 : 2) - 2;
    if (position < 0 || position >= items.size())
        return nullptr;
    return items[position]->menu();
}

void UpdateRecentFileMenu(int list, QMainWindow* mainWindow)
{
    QMenu* menu = GetRecentFileMenu(list, mainWindow);
    if (!menu)
        return;
    QString section, prefix;
    int base = GetRecentKeysForList(list, section, prefix);
    menu->clear();
    const QStringList paths = ReadRecentFileEntries(list);
    for (int i = 0; i < paths.size(); ++i) {
        // '&' would otherwise turn the next letter of the path into a shortcut.
        QAction* action = menu->addAction(QString(paths[i]).replace(u'&', QStringLiteral("&&")));
        action->setData(base + i);
    }
}
