#pragma once
// A check box that looks and acts like a push button that stays down when
// checked. It has three states: a partly checked box (a selection that is
// mixed in what the button sets) is drawn down and hatched. A click turns it
// on, or off when it was on.

#include <QCheckBox>

class CPushLikeCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CPushLikeCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void nextCheckState() override;

private:
    void initButtonOption(class QStyleOptionButton& option) const;
};
