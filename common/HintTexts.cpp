#include "common/HintTexts.h"

#include <array>

namespace {

struct HintEntry {
    int id;
    const char* text;
};

constexpr std::array hints{
    HintEntry{hintTextInsertCrash,
              "環境によっては、テキストオブジェクトを挿入しようとすると強制終了することがあります。\n"
              "そのときは、メニューの「ツール」「文字挿入時の強制終了を回避」をクリックしてください。"},
    HintEntry{hintPrinterPaperSize,
              "ノルクでは、印刷するときにプリンタの設定のときに用紙のサイズ・向きを変更する必要はありません。\n"
              "用紙リストからはがきサイズの用紙を選んで、そこに印刷する場合でも、プリンタの設定では用紙サイズをA4のままで結構です。\n"
              "プリンタの設定でしなければならないのは、画質設定だけです。"},
    HintEntry{hintBackgroundAspect,
              "背景に画像を指定している場合、画像の縦横比とシールの縦横比が一致しないと印刷したときに白い余白が出来てしまいます。\n"
              "ツールバーの「シール全体に印刷」や、プレビューウインドウで右クリックしたときに出てくるメニューの\n"
              "「印刷位置・サイズ詳細設定」などでそのシールに全体印刷の属性を付加させることで\n"
              "縦横比が違っていても余白なく印刷することが出来ます。プリクラに画像を印刷するときなどに注意してください。"},
    HintEntry{hintWelcome,
              "ノルクを使用していただき、ありがとうございます。\n\n"
              "ノルクでは、ラベル作成に必ず背景を作る必要があります。ツールバーの左にある「新規背景」もしくは「背景画像」で背景を作ってください。\n\n"
              "作成例はノルクのあるフォルダの「サンプル」フォルダにファイルをノルクで開けば、ご覧になることが出来ます。"},
    HintEntry{hintRotatedTextMoved,
              "回転処理の変更により、回転している文字は位置などがずれている可能性があります。\n"
              "回転されている文字がある場合は、一度その文字のプロパティを表示して、すぐにOKボタンを押して下さい。"},
    HintEntry{hintRichTextTool,
              "複数のフォントや色を指定できる文字オブジェクトです。\n"
              "挿入したい部分をドラッグで範囲を指定してください。"},
    HintEntry{hintRichTextDialog,
              "従来の文字オブジェクトと違って、一般のワープロソフトのように文字ごとにフォントやフォントサイズ、\n"
              "色や太さ斜体、左寄せ右寄せの設定が出来ます。"},
    HintEntry{hintSlowCommand, "この処理には時間がかかる場合があります。"},
    HintEntry{hintRotationHandle,
              "この小さな青い枠をドラッグすると回転させることが出来ます。\n"
              "また、シフトキー(Shift)を押しながら回転させると、15度単位で回転させることが出来ます。"},
    HintEntry{hintArcTextRotation,
              "シフトキーを押しながら回転させると、15度単位で回転することが出来ます。\n"
              "また、Ctrlキーを押しながら回転させると、半径を固定することが出来ます。"},
};

}  // namespace

QString HintText(int id)
{
    for (const HintEntry& hint : hints)
        if (hint.id == id)
            return QString::fromUtf8(hint.text);
    return {};
}

QString HintQuestionSuffix()
{
    return QStringLiteral("\n\n次回からこのメッセージを表示しないようにしますか?");
}
