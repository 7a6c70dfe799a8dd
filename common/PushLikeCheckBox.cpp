#include "common/PushLikeCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CPushLikeCheckBox::CPushLikeCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setTristate(true);
}

void CPushLikeCheckBox::initButtonOption(QStyleOptionButton& option) const
{
    option.initFrom(this);
    option.text = text();
    option.icon = icon();
    option.iconSize = iconSize();
    option.features = QStyleOptionButton::None;
    if (isDown() || checkState() != Qt::Unchecked)
        option.state |= QStyle::State_Sunken;
    if (checkState() != Qt::Unchecked)
        option.state |= QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
}

QSize CPushLikeCheckBox::sizeHint() const
{
    QStyleOptionButton option;
    initButtonOption(option);
    const QFontMetrics metrics = fontMetrics();
    int width = metrics.horizontalAdvance(text());
    int height = metrics.height();
    if (!icon().isNull()) {
        width += iconSize().width() + (text().isEmpty() ? 0 : 4);
        height = std::max(height, iconSize().height());
    }
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(width, height), this);
}

void CPushLikeCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initButtonOption(option);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (checkState() == Qt::PartiallyChecked)
        painter.fillRect(rect().adjusted(2, 2, -2, -2), QBrush(palette().color(QPalette::Mid), Qt::Dense5Pattern));
}

bool CPushLikeCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void CPushLikeCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
