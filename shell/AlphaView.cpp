#include "shell/AlphaView.h"

#include "shell/DummyFrame2.h"
#include "shell/FrameRelay.h"
#include "shell/MainFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSlider>

namespace {

// The slider takes the width the caption, the number and the unit leave.
constexpr int sliderLeftPx = 100;
constexpr int sliderHeightPx = 20;

}  // namespace

CAlphaView::CAlphaView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CAlphaView"));
    m_caption = new QLabel(QStringLiteral("透過率"), this);
    m_caption->setGeometry(2, 2, 40, 16);
    m_edit = new QLineEdit(m_strValue, this);
    m_edit->setObjectName(QString::number(kValueEdit));
    m_edit->setReadOnly(true);
    m_edit->setGeometry(44, 1, 36, 18);
    m_percent = new QLabel(QStringLiteral("%"), this);
    m_percent->setGeometry(82, 2, 14, 16);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QString::number(kSlider));
    m_slider->setTickPosition(QSlider::NoTicks);
    m_slider->setRange(0, 100);
    m_slider->setPageStep(10);
    m_slider->setGeometry(sliderLeftPx, 0, 100, sliderHeightPx);
    connect(m_slider, &QSlider::valueChanged, this, &CAlphaView::onSliderMoved);
    connect(m_slider, &QSlider::sliderReleased, this, &CAlphaView::onSliderReleased);
}

CAlphaView::~CAlphaView() = default;

CFrameRelay* CAlphaView::relay() const
{
    if (m_relaySet)
        return m_relay;
    return CMainFrame::MainFrame();
}

void CAlphaView::ShowTransparency(int percent)
{
    m_strValue = QString::number(percent);
    m_edit->setText(m_strValue);
    m_slider->setValue(percent);
}

void CAlphaView::onSliderMoved(int position)
{
    m_strValue = QString::number(position);
    m_edit->setText(m_strValue);
}

void CAlphaView::onSliderReleased()
{
    if (CFrameRelay* frame = relay())
        frame->Msg1524SetTransparency(m_slider->value());
}

void CAlphaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The bar always snaps back to its own height in the right-hand column.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* frame = qobject_cast<CDummyFrame2*>(up)) {
            frame->ResizeRows(height());
            break;
        }
    }
    m_slider->resize(std::max(0, width() - sliderLeftPx), sliderHeightPx);
}
