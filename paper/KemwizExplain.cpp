#include "paper/KemwizExplain.h"

#include <QLabel>
#include <QVBoxLayout>

CKemwizExplain::CKemwizExplain(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("用紙作成ウィザード"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "新しい用紙を作成します。\n\n"
        "用紙の名前と大きさを決めたあと、同じ大きさのシールが並んだまとまり（シールグループ）ごとに、"
        "シールの大きさと数、用紙上の位置と間隔、切り取り線、罫線を順に設定します。\n\n"
        "右の図で、作成中の用紙を確かめながら進めてください。"));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
}
