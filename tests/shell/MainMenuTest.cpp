#include "FrameFakes.h"

#include "platform/CommandRouter.h"
#include "common/ProfileHelper.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// One row per popup ("+"), entry (its command) or separator ("-"), indented
// by depth, in the order the user sees them.
QStringList describe(const QList<QAction*>& actions, int depth)
{
    QStringList rows;
    QString indent(depth * 2, u' ');
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            rows.append(indent + u'-');
        } else if (QMenu* menu = action->menu()) {
            rows.append(indent + QStringLiteral("+ ") + menu->title());
            rows.append(describe(menu->actions(), depth + 1));
        } else {
            rows.append(indent + QString::number(CCommandRouter::CommandOf(action)) + u' ' + action->text());
        }
    }
    return rows;
}

const char16_t* const expectedMenu[] = {
    u"+ ファイル(&F)",
    u"  32972 新規シール作成(&P)",
    u"  -",
    u"  32771 ノルクファイルを開く(&X)...\tCtrl+X",
    u"  32772 ノルクファイルに保存する(&S)...",
    u"  32841 ノルクファイル上書き保存(&B) \tCtrl+S",
    u"  -",
    u"  57600 新規に無地背景作成(&N)..\tCtrl+N",
    u"  57601 新規に画像背景を開く(&O)...\tCtrl+O",
    u"  -",
    u"  57607 印刷(&P)...\tCtrl+P",
    u"  57609 印刷プレビュー(&V)...",
    u"  -",
    u"  32878 印刷設定(&U)",
    u"  57606 プリンタの設定(&R)...",
    u"  -",
    u"  32781 環境設定(&A)...\tCtrl+A",
    u"  -",
    // Rebuilt from the (here empty) recent-file lists when the window is made.
    u"  + 最近開いたノルクファイル(&F)",
    u"  + 最近開いた画像ファイル(&I)",
    u"  -",
    u"  57665 ノルクの終了(&X)",
    u"+ 編集(&E)",
    u"  32804 背景コピー(&C)",
    u"  57637 背景貼り付け(&P)",
    u"  -",
    u"  57643 元に戻す(&U)\tCtrl+Z",
    u"  32884 やり直し(&Y)\tCtrl+Y",
    u"  -",
    u"  + 編集モード切り替え",
    u"    32794 印刷範囲の選択(&S)",
    u"    32795 テキストの挿入(&T)",
    u"    32879 イメージの挿入(&I)",
    u"    32901 図形の挿入(&S)",
    u"    32906 オブジェクト移動(&M)",
    u"    32907 ラインの挿入(L)",
    u"  32912 アンドゥ ON/OFF(&U)\tCtrl+G",
    u"+ オブジェクト(&O)",
    u"  32851 コピー(&C)\tCtrl+C",
    u"  32867 貼り付け(&V)\tCtrl+V",
    u"  32853 削除(&D)\tDelete",
    u"  -",
    u"  32855 背景に貼り付け(&B)",
    u"  32854 プロパティ(&P)",
    u"  32904 選択範囲に設定(&S)",
    u"  -",
    u"  32945 ロックする(&L)",
    u"  32946 ロック解除(&U)",
    u"  -",
    u"  + センタリング(&)",
    u"    32916 垂直方向(&V)",
    u"    32917 水平方向(&H)",
    u"    32918 水平・垂直方向(&B)",
    u"  32880 位置設定(&L)",
    u"  32881 位置コピー(&C)",
    u"  32882 位置適応(&A)",
    u"  -",
    u"  32892 一番手前に移動(&T)\tCtrl+↑",
    u"  32893 一番奥に移動(&B)\tCtrl+↓",
    u"  32894 一つ上に移動(&U)\tShift+↑",
    u"  32895 一つ下に移動(&D)\tShift+↓",
    u"+ 作成(&M)",
    u"  32877 インデックス・曲名追加(&M) \tCtrl+M",
    u"  32885 フレーム追加(&F) \tCtrl+F",
    u"  -",
    u"  32886 テキスト挿入(&T)\tCtrl+T",
    u"  32887 画像挿入(&I)\tCtrl+I",
    u"  32902 図形挿入(S)\tCtrl+H",
    u"+ シール操作(&S)",
    u"  32829 印刷位置・サイズ詳細設定(&D)...",
    u"  32775 印刷イメージ拡大表示(&U)",
    u"  32793 画像情報(&F)",
    u"  -",
    u"  32826 全シールをシールいっぱいに印刷(&A)",
    u"  32821 全シールにコピー(&A)",
    u"  32822 全シールを消去(&E)",
    u"+ 用紙(&P)",
    u"  32780 用紙エディタ(&E)..\tCtrl+E",
    u"  32820 用紙を回転させる(&X)...",
    u"  32949 用紙を変更する(&P)",
    u"  -",
    u"  32953 用紙データのアップデート(&U)",
    u"  32955 用紙の自動アップデート(&A)",
    u"+ ツール(&T)",
    u"  32966 CSVファイル差し込み印刷..(&C)",
    u"  -",
    u"  + 背景画像エフェクト(&E)",
    u"    32842 回転(&R)...",
    u"    32843 ぼかす(&B)",
    u"  32876 背景画像の入れ替え(&C)",
    u"  32938 背景色の変更(&K)",
    u"  32846 背景の拡大(&E)",
    u"  -",
    u"  32847 リフレッシュ(再描画する)(&R)\tF5",
    u"  32903 負の切り取り線を0にする(&Z)",
    u"  -",
    u"  32921 文字の挿入時の強制終了を回避(&E)",
    u"  -",
    u"  32971 ラベルデザインを画像ファイル(BMP)で保存...(&S)",
    u"+ 表示(&V)",
    u"  + 各種バーの表示(&B)",
    u"    59393 ステータスバー(&S)",
    u"    32830 ツールバー(&T)",
    u"    32844 編集モードバー(&C)",
    u"    32862 用紙情報バー",
    u"  -",
    u"  + グリッド描画(&G)",
    u"    32925 描画しない(&N)",
    u"    32927 1ミリ(&1)",
    u"    32928 3ミリ(&3)",
    u"    32929 5ミリ(&5)",
    u"    32930 10ミリ(&0)",
    u"  + 表示倍率(&Z)",
    u"    32943 自動(&A)",
    u"    -",
    u"    32952 250%",
    u"    32951 200%",
    u"    32950 150%",
    u"    32933 100%",
    u"    32934 75%",
    u"    32935 50%",
    u"    32936 25%",
    u"  32923 アンチエリアス表示(&L)",
    u"  32924 印刷範囲表示(&R)",
    u"  32926 全オブジェクト枠描画(&A)",
    u"  32937 シールの中心を描画する(&C)",
    u"  32944 小さなツールバーの表示(&M)",
    u"+ アクセス(&A)",
    u"  32816 画像プラグイン形式の作者のページに行く(&P)",
    u"  32818 作者のページに行く(&N)",
    u"  32817 作者にメールを送る(&M)",
    u"  32861 レタッチソフトの起動(&E)",
    u"+ ヘルプ(&H)",
    u"  57670 ヘルプ(&H)               F1",
    u"  57664 バージョン情報(Nolu) (&A)...",
};

}  // namespace

TEST(MainMenu, BarHoldsEveryPopupAndEntryInOrderWithItsText)
{
    IniSettings settings;
    CMainFrame frame;
    QStringList expected;
    for (const char16_t* row : expectedMenu)
        expected.append(QString::fromUtf16(row));

    QStringList actual = describe(frame.menuBar()->actions(), 0);
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "row " << i;
}

TEST(MainMenu, RecentFileSubmenusAreReachableAndGreyedWhenEmpty)
{
    IniSettings settings;
    CMainFrame frame;
    ASSERT_NE(frame.RecentFileMenu(2), nullptr);
    ASSERT_NE(frame.RecentFileMenu(1), nullptr);
    EXPECT_EQ(frame.RecentFileMenu(2)->title(), QStringLiteral("最近開いたノルクファイル(&F)"));
    EXPECT_EQ(frame.RecentFileMenu(1)->title(), QStringLiteral("最近開いた画像ファイル(&I)"));
    // Without entries the submenus are greyed rather than empty popups.
    EXPECT_FALSE(frame.RecentFileMenu(2)->menuAction()->isEnabled());
    EXPECT_FALSE(frame.RecentFileMenu(1)->menuAction()->isEnabled());
}

TEST(MainMenu, RecentFileSubmenusShowTheCompactedListsBoundToTheirCommands)
{
    IniSettings settings;
    CProfileHelper::WriteProfileString("RecentNolu", "MRUNolu0", "/work/a.nlq");
    CProfileHelper::WriteProfileString("RecentNolu", "MRUNolu1", "");
    CProfileHelper::WriteProfileString("RecentNolu", "MRUNolu2", "/work/b&c.nol");
    CProfileHelper::WriteProfileInt("RecentNolu", "PresentFileNum", 3);
    CProfileHelper::WriteProfileString("RecentPic", "MRUPic0", "/pictures/p.png");
    CProfileHelper::WriteProfileInt("RecentPic", "PresentFileNum", 1);
    CMainFrame frame;
    // The gap is closed in the settings at start-up.
    EXPECT_EQ(CProfileHelper::GetProfileString("RecentNolu", "MRUNolu1"), "/work/b&c.nol");
    EXPECT_EQ(CProfileHelper::GetProfileInt("RecentNolu", "PresentFileNum", 0), 2);
    const QList<QAction*> documents = frame.RecentFileMenu(2)->actions();
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents[0]->text(), "/work/a.nlq");
    EXPECT_EQ(documents[1]->text(), "/work/b&&c.nol");
    EXPECT_EQ(CCommandRouter::CommandOf(documents[0]), 15000);
    EXPECT_EQ(CCommandRouter::CommandOf(documents[1]), 15001);
    const QList<QAction*> pictures = frame.RecentFileMenu(1)->actions();
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(CCommandRouter::CommandOf(pictures[0]), 15100);
    EXPECT_TRUE(frame.RecentFileMenu(2)->menuAction()->isEnabled());

    // A list that changes while the program runs shows when the File menu opens.
    CProfileHelper::WriteProfileString("RecentPic", "MRUPic1", "/pictures/q.png");
    CProfileHelper::WriteProfileInt("RecentPic", "PresentFileNum", 2);
    emit frame.menuBar()->actions().value(0)->menu()->aboutToShow();
    EXPECT_EQ(frame.RecentFileMenu(1)->actions().size(), 2);
}

TEST(MainMenu, EntriesCarryThePromptsOfTheirCommands)
{
    IniSettings settings;
    CMainFrame frame;
    struct Case {
        int id;
        QString prompt;
    };
    const Case cases[] = {
        {57643, QStringLiteral("直前に書いたテキストを元に戻す")},
        {32884, QStringLiteral("やり直しをします")},
        {57670, QStringLiteral("ヘルプを表示します（要ブラウザ）")},
        {57664, QStringLiteral("ノルクのバージョン情報と著作権の表示")},
        {32861, QStringLiteral("指定のレタッチソフトを起動します")},
    };
    for (const Case& c : cases) {
        QAction* action = frame.CommandAction(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->statusTip(), c.prompt) << c.id;
    }
}
