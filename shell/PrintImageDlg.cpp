#include "shell/PrintImageDlg.h"

#include "platform/UserPrompt.h"

#include <QMouseEvent>
#include <QPainter>

CPrintImageDlg::CPrintImageDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("印刷イメージ"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(470, 530);
}

void CPrintImageDlg::SetTarget(CSheel* sticker, const CPaperInfo* block)
{
    m_pSticker = sticker;
    m_pBlock = block;
}

int CPrintImageDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPrintImageDlg::showEvent(QShowEvent* event)
{
    m_preview.SetTarget(m_pSticker, m_pBlock, this);
    QDialog::showEvent(event);
}

void CPrintImageDlg::paintEvent(QPaintEvent*)
{
    // The block given anew fits the preview's copy to the present size.
    m_preview.SetTarget(m_pSticker, m_pBlock, this);
    QPainter painter(this);
    m_preview.Paint(painter);
}

void CPrintImageDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    update();
}

bool CPrintImageDlg::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_bPressed = 1;
            return true;
        }
        m_bPressed = 0;
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_bPressed) {
            m_bPressed = 0;
            reject();
            return true;
        }
        m_bPressed = 0;
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        // Anything the user does between press and release makes it no click.
        m_bPressed = 0;
        break;
    default:
        break;
    }
    return QDialog::event(event);
}
