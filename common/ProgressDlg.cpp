#include "common/ProgressDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDefaultTitleId = 103;

}   // namespace

QString CProgressDlg::TitleForId(int titleId)
{
    switch (titleId) {
    case 103:
        return QStringLiteral("画像ファイルを展開中");
    case 61452:
        return QStringLiteral("メモリ転送中");
    default:
        return QString();
    }
}

QString CProgressDlg::PercentText(int position, int low, int high)
{
    // An empty range would divide by zero: it counts as nothing done yet.
    const int span = high - low;
    const int percent = span == 0 ? 0 : int(qint64(position - low) * 100 / span);
    return QString::asprintf("%d%c", percent == 100 ? percent : percent % 100, '%');
}

CProgressDlg::CProgressDlg(int titleId)
    : QDialog(nullptr)
{
    m_title = TitleForId(titleId == 0 ? kDefaultTitleId : titleId);
    buildControls();
}

CProgressDlg::~CProgressDlg()
{
    enableOwner();
}

void CProgressDlg::buildControls()
{
    setObjectName(QStringLiteral("105"));
    setWindowTitle(QStringLiteral("ファイルのオープン"));
    setModal(false);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("1034"));
    m_percentLabel = new QLabel(QStringLiteral(" 0 %"), this);
    m_percentLabel->setObjectName(QStringLiteral("1004"));
    auto* doneLabel = new QLabel(QStringLiteral("終了"), this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("1003"));
    m_bar->setTextVisible(false);
    m_cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancelButton->setObjectName(QStringLiteral("2"));
    m_cancelButton->setDefault(true);
    connect(m_cancelButton, &QPushButton::clicked, this, &CProgressDlg::reject);

    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(m_percentLabel);
    percentRow->addWidget(doneLabel);
    percentRow->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_messageLabel);
    layout->addLayout(percentRow);
    layout->addWidget(m_bar);
    layout->addLayout(buttonRow);
    setMinimumWidth(320);
}

void CProgressDlg::SetText(const QString& message, int titleId)
{
    m_message = message;
    const QString title = TitleForId(titleId == 0 ? kDefaultTitleId : titleId);
    if (!title.isEmpty())
        m_title = title;
}

void CProgressDlg::SetTitle(const QString& title)
{
    m_title = title;
}

bool CProgressDlg::Create(QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : nullptr;
    if (owner && owner->isEnabled()) {
        owner->setEnabled(false);
        m_parentDisabled = 1;
    }
    m_owner = owner;

    m_bar->setRange(m_low, m_high);
    m_bar->setValue(m_low);
    m_messageLabel->setText(m_message);
    setWindowTitle(m_title);
    // The dialog is a window of its own rather than a child of the owner,
    // so that disabling the owner leaves キャンセル usable.
    if (owner)
        move(owner->geometry().center() - rect().center());
    show();
    if (!isVisible()) {
        enableOwner();
        return false;
    }
    return true;
}

void CProgressDlg::SetRange(int low, int high)
{
    m_low = low;
    m_high = high;
    m_bar->setRange(low, high);
}

void CProgressDlg::SetPos(int position)
{
    // Lets the user reach キャンセル (and the rest of the program) between steps.
    QCoreApplication::processEvents();
    m_bar->setValue(position);
    const QString text = PercentText(position, m_low, m_high);
    if (m_percentLabel->text() != text)
        m_percentLabel->setText(text);
}

void CProgressDlg::reject()
{
    // The loop decides when to stop; the dialog stays until it is destroyed.
    m_cancelled = 1;
    emit cancelRequested();
}

void CProgressDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

void CProgressDlg::Close()
{
    enableOwner();
    hide();
}

void CProgressDlg::enableOwner()
{
    if (m_parentDisabled && m_owner)
        m_owner->setEnabled(true);
    m_parentDisabled = 0;
}
