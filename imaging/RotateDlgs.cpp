#include "imaging/RotateDlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Choice {
    int id;
    const char* text;
};

QButtonGroup* AddRadioGroup(QWidget* dialog, QVBoxLayout* layout, const QString& title,
                            std::initializer_list<Choice> choices)
{
    auto* box = new QGroupBox(title, dialog);
    auto* inner = new QVBoxLayout(box);
    auto* group = new QButtonGroup(dialog);
    int index = 0;
    for (const Choice& choice : choices) {
        auto* button = new QRadioButton(QString::fromUtf8(choice.text), box);
        button->setObjectName(QString::number(choice.id));
        group->addButton(button, index++);
        inner->addWidget(button);
    }
    layout->addWidget(box);
    return group;
}

void AddButtons(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

// A value outside the group leaves no button checked.
void CheckButton(QButtonGroup* group, int index)
{
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

} // namespace

CRotateImageDlg::CRotateImageDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("画像の回転"));
    auto* layout = new QVBoxLayout(this);
    m_directions = AddRadioGroup(this, layout, QStringLiteral("回転"),
                                 {{1170, "右回りに90度"}, {1171, "180度回転"}, {1172, "左回りに90度"}});
    m_targets = AddRadioGroup(this, layout, QStringLiteral("対象"),
                              {{1173, "選択中の画像"}, {1174, "すべての画像"}, {1175, "選択していない画像"}});
    AddButtons(this, layout);
}

void CRotateImageDlg::showEvent(QShowEvent* event)
{
    CheckButton(m_directions, m_nDirection);
    CheckButton(m_targets, m_nTarget);
    QDialog::showEvent(event);
}

void CRotateImageDlg::accept()
{
    m_nDirection = m_directions->checkedId();
    m_nTarget = m_targets->checkedId();
    QDialog::accept();
}

CRotatePaperDlg::CRotatePaperDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("用紙の回転"));
    auto* layout = new QVBoxLayout(this);
    m_directions = AddRadioGroup(this, layout, QStringLiteral("回転"),
                                 {{1169, "左回りに90度回転"}, {1170, "右回りに90度回転"}, {1171, "180度回転"}});
    m_contents = new QCheckBox(QStringLiteral("背景画像･オブジェクトも回転させる"), this);
    m_contents->setObjectName(QStringLiteral("1211"));
    layout->addWidget(m_contents);
    AddButtons(this, layout);
}

void CRotatePaperDlg::showEvent(QShowEvent* event)
{
    CheckButton(m_directions, m_nDirection);
    m_contents->setChecked(m_bRotateContents != 0);
    QDialog::showEvent(event);
}

void CRotatePaperDlg::accept()
{
    m_nDirection = m_directions->checkedId();
    m_bRotateContents = m_contents->isChecked() ? 1 : 0;
    QDialog::accept();
}
