#include "objects/KindDlgHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

CUpDown::CUpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent)
    , m_buddy(buddy)
{
    setRange(minimum, maximum);
    // Only the arrows show; the number is the buddy's.
    lineEdit()->setVisible(false);
    setFixedWidth(18);
    takeBuddyValue();
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_buddy && m_buddy->text() != QString::number(value))
            m_buddy->setText(QString::number(value));
    });
    if (m_buddy)
        connect(m_buddy, &QLineEdit::textChanged, this, [this] { takeBuddyValue(); });
}

void CUpDown::takeBuddyValue()
{
    if (!m_buddy)
        return;
    bool ok = false;
    const int value = m_buddy->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // Keep the buddy's text as typed, even beyond the arrows' range.
    const QSignalBlocker block(this);
    setValue(std::clamp(value, minimum(), maximum()));
}

void SelectItemBeginningWith(QComboBox* combo, const QString& text)
{
    if (!combo)
        return;
    const int n = combo->count();
    for (int step = 0; step < n; ++step) {
        const int i = (step + 1) % n;
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

CPreviewStatic::CPreviewStatic(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
}

void CPreviewStatic::SetImage(const QImage& image)
{
    m_image = image;
    update();
}

void CPreviewStatic::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_image);
}

void CPreviewStatic::mousePressEvent(QMouseEvent* event)
{
    emit clicked(event->position().toPoint() - contentsRect().topLeft());
    QFrame::mousePressEvent(event);
}
