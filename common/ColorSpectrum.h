#pragma once
// The colour dialog's spectrum: hue from left to right, saturation from the
// bottom up, in the dialog's 0..240 scales. A click or drag picks both.

#include <QWidget>

#include <functional>

class CColorSpectrum : public QWidget {
    Q_OBJECT
public:
    explicit CColorSpectrum(QWidget* parent = nullptr);

    void SetHueSaturation(int hue, int saturation);
    int GetHue() const { return m_nHue; }
    int GetSaturation() const { return m_nSaturation; }

    std::function<void(int hue, int saturation)> onPicked;

    QSize sizeHint() const override { return QSize(200, 180); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pickAt(const QPoint& pos);

    int m_nHue = 0;
    int m_nSaturation = 0;
};
