#include "shell/PrintRangeDlg.h"

#include "platform/UserPrompt.h"

#include <QPushButton>
#include <QVBoxLayout>

CPrintRangeDlg::CPrintRangeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("印刷範囲の自動設定"));
    auto* layout = new QVBoxLayout(this);
    const auto addButton = [this, layout](int id, const QString& text, int result) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::number(id));
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        layout->addWidget(button);
        return button;
    };
    addButton(bestRange, QStringLiteral("最適な印刷範囲"), bestRange)->setDefault(true);
    addButton(wholeBackground, QStringLiteral("背景全体"), wholeBackground);
    addButton(IDCANCEL, QStringLiteral("キャンセル"), IDCANCEL);
}

int CPrintRangeDlg::DoModal()
{
    const int result = exec();
    return result == bestRange || result == wholeBackground ? result : IDCANCEL;
}
