#include "resources/StringTable.h"

#include "common/HintTexts.h"
#include "resources/CommandIds.h"

#include <QHash>

namespace {

struct StringEntry {
    int id;
    const char16_t* text;
};

const StringEntry stringTable[] = {
    {IDS_APP_TITLE, u"Nolu"},
    {IDS_IDLE_MESSAGE, u"待機中･･･"},
    {57346, u"クリックで新規文字。Ctrl+クリックで円形文字の中心設定。"},

    // Prompts of the edit modes as the main frame sets them.
    {ID_SET_MODE_PRINT_RANGE, u"印刷範囲の選択"},
    {ID_SET_MODE_TEXT, u"テキストを挿入"},
    {ID_SET_MODE_IMAGE, u"画像を挿入"},
    {ID_SET_MODE_SHAPE, u"四角形や円などの図形を挿入します。"},
    {ID_SET_MODE_MOVE, u"オブジェクトの移動モード。キーボードの方向キーも使えます。CtrlとShiftキーで移動量を調節できます。"},
    {ID_SET_MODE_LINE, u"ラインオブジェクト挿入モードです。"},

    // Command prompts.
    {ID_EDIT_UNDO, u"直前に書いたテキストを元に戻す\n元に戻す"},
    {ID_EDIT_REDO, u"やり直しをします"},
    {ID_TOGGLE_UNDO, u"アンドゥ機能を使用するかどうかを切り替えます。大きな画像を扱うときはアンドゥを切った方が高速です。"},
    {ID_INDEX_PRINT, u"複数行テキストオブジェクトを最適化するマルチラインクリエイターを起動"},
    {ID_PRINT_SETTINGS, u"印刷の設定を変更します（印刷はしません）"},
    {ID_APP_ABOUT, u"ノルクのバージョン情報と著作権の表示"},
    {ID_HELP, u"ヘルプを表示します（要ブラウザ）"},
    {ID_RETOUCH, u"指定のレタッチソフトを起動します"},
    {ID_LINK_PLUGIN_AUTHOR, u"画像プラグイン形式の作者のウェブページを開きます"},
    {ID_LINK_MAIL_AUTHOR, u"作者宛てのメールを作成します"},
    {ID_LINK_AUTHOR_PAGE, u"作者のウェブページを開きます"},

    // Prompts of the views and trackers for the cursor.
    {119, u"背景が必要です。背景画像を読み込むか、「新規背景」ボタンで背景を作成してください。"},
    {120, u"クリックで選択、ダブルクリックで拡大。ドラッグ･右ドラッグで移動･コピー。"},
    {1038, u"ドラッグで印刷範囲選択、右クリックで自動選択。レイアウトがずれたときは右クリックして下さい。。"},
    {1039, u"印刷プレビューを表示しています。"},
    {1041, u"編集モードが選択されていません。"},
    {61447, u"クリックで選択。ドラッグで移動。"},
    {61448, u"ドロップで確定、左を押さえたまま右クリックで元に戻す"},
    {61454, u"クリックすればオブジェクトを挿入できます。"},
    {61455, u"ドラッグすれば図形オブジェクトを挿入できます。"},
    {61456, u"オブジェクトを移動できます。キーボードの方向キーも使えます。CtrlとShiftキーで移動量を調節できます。"},
    {61458, u"Shiftで半径固定、Ctrlで15度ずつ回転できます。"},
    {61480, u"青の線がシールのサイズ。赤の線は切り取り線。"},
    {IDS_DRAG_PROMPT, u"オブジェクト移動：Altでグリッド強制。Ctrlで5ピクセルずつ。Shiftで10ピクセルずつ。"},
};

// Short words for the toolbar buttons, shown as their tool tips.
const StringEntry toolTipTable[] = {
    {ID_FILE_NEW, u"新規背景"},
    {ID_FILE_OPEN, u"背景画像"},
    {ID_FILE_OPEN_NOLU, u"ノルクファイルを開く"},
    {ID_FILE_SAVE_NOLU, u"上書き保存"},
    {ID_FILE_PRINT, u"印刷"},
    {ID_MODE_PRINT_RANGE, u"印刷範囲の選択"},
    {ID_MODE_MOVE, u"オブジェクト移動"},
    {ID_MODE_TEXT, u"テキストの挿入"},
    {ID_MODE_IMAGE, u"イメージの挿入"},
    {ID_MODE_RICH_TEXT, u"リッチテキストの挿入"},
    {ID_MODE_SHAPE, u"図形の挿入"},
    {ID_MODE_LINE, u"ラインの挿入"},
    {ID_ZOOM_IN, u"拡大表示"},
    {ID_ZOOM_OUT, u"縮小表示"},
};

QHash<int, QString> buildHash(const StringEntry* begin, const StringEntry* end)
{
    QHash<int, QString> hash;
    for (const StringEntry* entry = begin; entry != end; ++entry)
        hash.insert(entry->id, QString::fromUtf16(entry->text));
    return hash;
}

const QHash<int, QString>& strings()
{
    static const QHash<int, QString> hash = buildHash(std::begin(stringTable), std::end(stringTable));
    return hash;
}

const QHash<int, QString>& toolTips()
{
    static const QHash<int, QString> hash = buildHash(std::begin(toolTipTable), std::end(toolTipTable));
    return hash;
}

}  // namespace

QString LoadResString(int id)
{
    // The one-time hints keep their texts beside the hint code in common.
    QString text = strings().value(id);
    return text.isNull() ? HintText(id) : text;
}

QString CommandPrompt(int id)
{
    QString text = LoadResString(id);
    qsizetype newline = text.indexOf(u'\n');
    return newline < 0 ? text : text.left(newline);
}

QString CommandToolTip(int id)
{
    QString text = LoadResString(id);
    qsizetype newline = text.indexOf(u'\n');
    if (newline >= 0)
        return text.mid(newline + 1);
    return toolTips().value(id);
}
