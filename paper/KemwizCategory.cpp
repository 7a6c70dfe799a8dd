#include "paper/KemwizCategory.h"

#include <QLabel>
#include <QVBoxLayout>

CKemwizCategory::CKemwizCategory(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("用紙作成ウィザード 7/7"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "設定が終わりました。\n\n「作成」を押すと、この用紙が用紙エディタの用紙一覧に追加されます。"));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
}
