#pragma once
// The colour dialog's luminance bar for the current hue and saturation:
// light at the top, dark at the bottom, in the dialog's 0..240 scale.

#include <QWidget>

#include <functional>

class CLuminanceBar : public QWidget {
    Q_OBJECT
public:
    explicit CLuminanceBar(QWidget* parent = nullptr);

    void SetColor(int hue, int saturation, int luminance);
    int GetLuminance() const { return m_nLuminance; }

    std::function<void(int luminance)> onPicked;

    QSize sizeHint() const override { return QSize(24, 180); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pickAt(int y);

    int m_nHue = 0;
    int m_nSaturation = 0;
    int m_nLuminance = 0;
};
