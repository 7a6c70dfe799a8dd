#include "objects/ObjectListMenu.h"

#include "common/PopupMenu.h"
#include "objects/ObjectList.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

struct Entry {
    int command; // 0: separator
    const char* text;
};

void AddEntries(QMenu* menu, std::initializer_list<Entry> entries)
{
    for (const Entry& e : entries) {
        if (e.command == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(e.text));
        action->setData(e.command);
        action->setObjectName(QString::number(e.command));
    }
}

} // namespace

std::unique_ptr<QMenu> CObjectListMenu::Build(QWidget* parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(QStringLiteral("136"));
    AddEntries(menu.get(), {{32771, "オブジェクトの設定(&P)"},
                            {0, nullptr},
                            {32851, "コピー(&C)"},
                            {32965, "全てのシールにコピー(&A)"},
                            {0, nullptr},
                            {32945, "ロックする(&L)"},
                            {32946, "ロック解除(&U)"},
                            {0, nullptr}});
    QMenu* centring = menu->addMenu(QStringLiteral("センタリング"));
    AddEntries(centring, {{32916, "垂直センタリング(&V)"},
                          {32917, "水平センタリング(&H)"},
                          {32918, "水平・垂直センタリング&B)"}});
    AddEntries(menu.get(), {{32880, "位置設定(&L)"}, {0, nullptr}});
    QMenu* inLabel = menu->addMenu(QStringLiteral("ラベル内揃え"));
    AddEntries(inLabel, {{32790, "左"}, {32791, "右"}, {32792, "上"}, {32796, "下"}});
    QMenu* inSelection = menu->addMenu(QStringLiteral("選択オブジェクト内揃え"));
    AddEntries(inSelection, {{32922, "左"},
                             {32940, "上"},
                             {32931, "右"},
                             {32942, "下"},
                             {0, nullptr},
                             {32932, "水平(&H)"},
                             {32941, "垂直(&V)"}});
    return menu;
}

int CObjectListMenu::Run(QWidget* parent, Point screen, const std::function<void(QMenu&)>& prepare)
{
    std::unique_ptr<QMenu> menu = Build(parent);
    if (prepare)
        prepare(*menu);
    // Through the views' popup runner, as every context menu of the program.
    const QPoint client = parent ? parent->mapFromGlobal(QPoint(screen.x, screen.y)) : QPoint(screen.x, screen.y);
    return TrackPopupMenu(parent, *menu, client.x(), client.y(), false);
}

void CObjectListMenu::Install(QWidget* view, std::function<void(QMenu&)> prepare)
{
    QPointer<QWidget> guard(view);
    CObjectList::SetMenuRunner([guard, prepare](CObjectHost*, Point screen) { return Run(guard.data(), screen, prepare); });
}
