#include "resources/MainMenu.h"

#include "resources/CommandIds.h"

namespace {

constexpr MenuItemDef popup(int depth, const char16_t* text)
{
    return {MenuItemDef::popup, depth, 0, text};
}

constexpr MenuItemDef entry(int depth, int id, const char16_t* text)
{
    return {MenuItemDef::command, depth, id, text};
}

constexpr MenuItemDef separator(int depth)
{
    return {MenuItemDef::separator, depth, 0, nullptr};
}

const MenuItemDef mainMenu[] = {
    popup(0, u"ファイル(&F)"),
    entry(1, ID_FILE_NEW_KEEP_PAPER, u"新規シール作成(&P)"),
    separator(1),
    entry(1, ID_FILE_OPEN_NOLU, u"ノルクファイルを開く(&X)...\tCtrl+X"),
    entry(1, ID_FILE_SAVE_AS_NOLU, u"ノルクファイルに保存する(&S)..."),
    entry(1, ID_FILE_SAVE_NOLU, u"ノルクファイル上書き保存(&B) \tCtrl+S"),
    separator(1),
    entry(1, ID_FILE_NEW, u"新規に無地背景作成(&N)..\tCtrl+N"),
    entry(1, ID_FILE_OPEN, u"新規に画像背景を開く(&O)...\tCtrl+O"),
    separator(1),
    entry(1, ID_FILE_PRINT, u"印刷(&P)...\tCtrl+P"),
    entry(1, ID_FILE_PRINT_PREVIEW, u"印刷プレビュー(&V)..."),
    separator(1),
    entry(1, ID_PRINT_SETTINGS, u"印刷設定(&U)"),
    entry(1, ID_FILE_PRINT_SETUP, u"プリンタの設定(&R)..."),
    separator(1),
    entry(1, ID_SETTINGS, u"環境設定(&A)...\tCtrl+A"),
    separator(1),
    popup(1, u"最近開いたノルクファイル(&F)"),
    entry(2, ID_RECENT_NOLU_FIRST, u"最新のﾌｧｲﾙ"),
    popup(1, u"最近開いた画像ファイル(&I)"),
    entry(2, ID_RECENT_PICTURE_FIRST, u"最新のﾌｧｲﾙ"),
    separator(1),
    entry(1, ID_APP_EXIT, u"ノルクの終了(&X)"),

    popup(0, u"編集(&E)"),
    entry(1, ID_BACKGROUND_COPY, u"背景コピー(&C)"),
    entry(1, ID_EDIT_PASTE, u"背景貼り付け(&P)"),
    separator(1),
    entry(1, ID_EDIT_UNDO, u"元に戻す(&U)\tCtrl+Z"),
    entry(1, ID_EDIT_REDO, u"やり直し(&Y)\tCtrl+Y"),
    separator(1),
    popup(1, u"編集モード切り替え"),
    entry(2, ID_MODE_PRINT_RANGE, u"印刷範囲の選択(&S)"),
    entry(2, ID_MODE_TEXT, u"テキストの挿入(&T)"),
    entry(2, ID_MODE_IMAGE, u"イメージの挿入(&I)"),
    entry(2, ID_MODE_SHAPE, u"図形の挿入(&S)"),
    entry(2, ID_MODE_MOVE, u"オブジェクト移動(&M)"),
    entry(2, ID_MODE_LINE, u"ラインの挿入(L)"),
    entry(1, ID_TOGGLE_UNDO, u"アンドゥ ON/OFF(&U)\tCtrl+G"),

    popup(0, u"オブジェクト(&O)"),
    entry(1, ID_OBJECT_COPY, u"コピー(&C)\tCtrl+C"),
    entry(1, ID_OBJECT_PASTE, u"貼り付け(&V)\tCtrl+V"),
    entry(1, ID_OBJECT_DELETE, u"削除(&D)\tDelete"),
    separator(1),
    entry(1, ID_OBJECT_TO_BACKGROUND, u"背景に貼り付け(&B)"),
    entry(1, ID_OBJECT_PROPERTIES, u"プロパティ(&P)"),
    entry(1, ID_OBJECT_SET_PRINT_AREA, u"選択範囲に設定(&S)"),
    separator(1),
    entry(1, ID_OBJECT_LOCK, u"ロックする(&L)"),
    entry(1, ID_OBJECT_UNLOCK, u"ロック解除(&U)"),
    separator(1),
    popup(1, u"センタリング(&)"),
    entry(2, ID_CENTER_VERTICAL, u"垂直方向(&V)"),
    entry(2, ID_CENTER_HORIZONTAL, u"水平方向(&H)"),
    entry(2, ID_CENTER_BOTH, u"水平・垂直方向(&B)"),
    entry(1, ID_POSITION_SET, u"位置設定(&L)"),
    entry(1, ID_POSITION_COPY, u"位置コピー(&C)"),
    entry(1, ID_POSITION_APPLY, u"位置適応(&A)"),
    separator(1),
    entry(1, ID_ZORDER_FRONT, u"一番手前に移動(&T)\tCtrl+↑"),
    entry(1, ID_ZORDER_BACK, u"一番奥に移動(&B)\tCtrl+↓"),
    entry(1, ID_ZORDER_UP, u"一つ上に移動(&U)\tShift+↑"),
    entry(1, ID_ZORDER_DOWN, u"一つ下に移動(&D)\tShift+↓"),

    popup(0, u"作成(&M)"),
    entry(1, ID_INDEX_PRINT, u"インデックス・曲名追加(&M) \tCtrl+M"),
    entry(1, ID_INSERT_FRAME, u"フレーム追加(&F) \tCtrl+F"),
    separator(1),
    entry(1, ID_INSERT_TEXT, u"テキスト挿入(&T)\tCtrl+T"),
    entry(1, ID_INSERT_IMAGE, u"画像挿入(&I)\tCtrl+I"),
    entry(1, ID_INSERT_SHAPE, u"図形挿入(S)\tCtrl+H"),

    popup(0, u"シール操作(&S)"),
    entry(1, ID_STICKER_PRINT_LAYOUT, u"印刷位置・サイズ詳細設定(&D)..."),
    entry(1, ID_STICKER_ZOOM_VIEW, u"印刷イメージ拡大表示(&U)"),
    entry(1, ID_STICKER_PICTURE_INFO, u"画像情報(&F)"),
    separator(1),
    entry(1, ID_STICKER_ALL_PRINT_FULL, u"全シールをシールいっぱいに印刷(&A)"),
    entry(1, ID_STICKER_COPY_TO_ALL, u"全シールにコピー(&A)"),
    entry(1, ID_STICKER_CLEAR_ALL, u"全シールを消去(&E)"),

    popup(0, u"用紙(&P)"),
    entry(1, ID_PAPER_EDITOR, u"用紙エディタ(&E)..\tCtrl+E"),
    entry(1, ID_PAPER_ROTATE, u"用紙を回転させる(&X)..."),
    entry(1, ID_PAPER_CHANGE, u"用紙を変更する(&P)"),
    separator(1),
    entry(1, ID_PAPER_DATA_UPDATE, u"用紙データのアップデート(&U)"),
    entry(1, ID_PAPER_AUTO_UPDATE, u"用紙の自動アップデート(&A)"),

    popup(0, u"ツール(&T)"),
    entry(1, ID_CSV_MERGE, u"CSVファイル差し込み印刷..(&C)"),
    separator(1),
    popup(1, u"背景画像エフェクト(&E)"),
    entry(2, ID_EFFECT_ROTATE, u"回転(&R)..."),
    entry(2, ID_EFFECT_BLUR, u"ぼかす(&B)"),
    entry(1, ID_BACKGROUND_REPLACE, u"背景画像の入れ替え(&C)"),
    entry(1, ID_BACKGROUND_COLOR, u"背景色の変更(&K)"),
    entry(1, ID_BACKGROUND_EXPAND, u"背景の拡大(&E)"),
    separator(1),
    entry(1, ID_REFRESH, u"リフレッシュ(再描画する)(&R)\tF5"),
    entry(1, ID_ZERO_NEGATIVE_CUT_LINES, u"負の切り取り線を0にする(&Z)"),
    separator(1),
    entry(1, ID_TEXT_CRASH_GUARD, u"文字の挿入時の強制終了を回避(&E)"),
    separator(1),
    entry(1, ID_SAVE_DESIGN_BMP, u"ラベルデザインを画像ファイル(BMP)で保存...(&S)"),

    popup(0, u"表示(&V)"),
    popup(1, u"各種バーの表示(&B)"),
    entry(2, ID_VIEW_STATUS_BAR, u"ステータスバー(&S)"),
    entry(2, ID_VIEW_TOOLBAR, u"ツールバー(&T)"),
    entry(2, ID_VIEW_EDIT_BAR, u"編集モードバー(&C)"),
    entry(2, ID_VIEW_PAPER_INFO, u"用紙情報バー"),
    separator(1),
    popup(1, u"グリッド描画(&G)"),
    entry(2, ID_GRID_NONE, u"描画しない(&N)"),
    entry(2, ID_GRID_1MM, u"1ミリ(&1)"),
    entry(2, ID_GRID_3MM, u"3ミリ(&3)"),
    entry(2, ID_GRID_5MM, u"5ミリ(&5)"),
    entry(2, ID_GRID_10MM, u"10ミリ(&0)"),
    popup(1, u"表示倍率(&Z)"),
    entry(2, ID_ZOOM_AUTO, u"自動(&A)"),
    separator(2),
    entry(2, ID_ZOOM_250, u"250%"),
    entry(2, ID_ZOOM_200, u"200%"),
    entry(2, ID_ZOOM_150, u"150%"),
    entry(2, ID_ZOOM_100, u"100%"),
    entry(2, ID_ZOOM_75, u"75%"),
    entry(2, ID_ZOOM_50, u"50%"),
    entry(2, ID_ZOOM_25, u"25%"),
    entry(1, ID_ANTIALIAS, u"アンチエリアス表示(&L)"),
    entry(1, ID_SHOW_PRINT_RANGE, u"印刷範囲表示(&R)"),
    entry(1, ID_DRAW_ALL_FRAMES, u"全オブジェクト枠描画(&A)"),
    entry(1, ID_DRAW_CENTER, u"シールの中心を描画する(&C)"),
    entry(1, ID_VIEW_MINI_TOOLBAR, u"小さなツールバーの表示(&M)"),

    popup(0, u"アクセス(&A)"),
    entry(1, ID_LINK_PLUGIN_AUTHOR, u"画像プラグイン形式の作者のページに行く(&P)"),
    entry(1, ID_LINK_AUTHOR_PAGE, u"作者のページに行く(&N)"),
    entry(1, ID_LINK_MAIL_AUTHOR, u"作者にメールを送る(&M)"),
    entry(1, ID_RETOUCH, u"レタッチソフトの起動(&E)"),

    popup(0, u"ヘルプ(&H)"),
    entry(1, ID_HELP, u"ヘルプ(&H)               F1"),
    entry(1, ID_APP_ABOUT, u"バージョン情報(Nolu) (&A)..."),
};

}  // namespace

std::span<const MenuItemDef> MainMenuItems()
{
    return mainMenu;
}
