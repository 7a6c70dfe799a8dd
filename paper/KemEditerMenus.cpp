#include "paper/KemEditerMenus.h"

#include <QMenuBar>

namespace KemEditerMenus {
namespace {

struct Entry {
    int command;           // 0: a separator
    const char16_t* text;  // a tab separates the key shown at the right
};

struct PopupDef {
    const char16_t* title;
    std::initializer_list<Entry> entries;
};

const PopupDef kMenuBar[] = {
    {u"用紙(&P)",
     {{addPaper, u"新規用紙追加(&P)"},
      {wizard, u"用紙追加ウィザード(&W)\tW"},
      {0, nullptr},
      {exportPaper, u"エクスポート(&E)"},
      {importPaper, u"インポート(&I)"},
      {mergeFile, u"別の用紙ファイルと合成(&A)"},
      {0, nullptr},
      {paperLists, u"対応用紙リストをコピー(&C)"}}},
    {u"編集(&E)",
     {{copy, u"コピー(&C)\tC"},
      {paste, u"貼り付け(&V)\tV"},
      {pasteRenamed, u"名前を変えて貼り付け(&R)"},
      {remove, u"削除(&D)\tDelete"},
      {0, nullptr},
      {rotate, u"回転(&R)\tR"},
      {0, nullptr},
      {addBlock, u"新規シール追加(&S)"}}},
    {u"フォルダ(&F)",
     {{addFolder, u"フォルダを追加(&A)"},
      {hideFolder, u"このフォルダ内の用紙を隠す(&H)"},
      {showFolder, u"このフォルダ内の用紙を表示する"}}},
};

const PopupDef kContextMenus[] = {
    {u"シール", {{copy, u"コピー(&C)"}, {remove, u"削除(&D)"}, {rotate, u"回転(&R)"}}},
    {u"シール一覧", {{paste, u"貼り付け(&V)"}}},
    {u"用紙",
     {{copy, u"コピー(&C)"},
      {paste, u"貼り付け(&V)"},
      {remove, u"削除(&D)"},
      {rotate, u"回転(&R)"},
      {exportPaper, u"エクスポート(&E)"},
      {pasteRenamed, u"名前を変えて貼り付け(&R)"}}},
};

void fill(QMenu& menu, const PopupDef& def)
{
    for (const Entry& entry : def.entries) {
        if (!entry.command) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf16(entry.text));
        action->setData(entry.command);
        action->setObjectName(QString::number(entry.command));
    }
}

}  // namespace

bool DoesNothing(int command)
{
    return command == addFolder || command == addFolderHere || command == hideFolder || command == showFolder;
}

void FillMenuBar(QMenuBar& bar)
{
    for (const PopupDef& def : kMenuBar)
        fill(*bar.addMenu(QString::fromUtf16(def.title)), def);
}

std::unique_ptr<QMenu> ContextMenu(Popup popup)
{
    auto menu = std::make_unique<QMenu>(QString::fromUtf16(kContextMenus[popup].title));
    fill(*menu, kContextMenus[popup]);
    return menu;
}

}  // namespace KemEditerMenus
