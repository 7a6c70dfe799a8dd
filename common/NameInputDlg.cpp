#include "common/NameInputDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CNameInputDlg::CNameInputDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("158"));
    setWindowTitle(QStringLiteral("追加"));

    auto* label = new QLabel(QStringLiteral("名前"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("1090"));
    label->setBuddy(m_edit);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok, &QPushButton::clicked, this, &CNameInputDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNameInputDlg::reject);

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(label);
    editRow->addWidget(m_edit, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(editRow);
    layout->addLayout(buttonRow);
    setMinimumWidth(280);
}

void CNameInputDlg::SetName(const QString& name)
{
    m_strName = name;
    m_edit->setText(name);
}

void CNameInputDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_edit->setFocus();
}

void CNameInputDlg::accept()
{
    m_strName = m_edit->text();
    QDialog::accept();
}
