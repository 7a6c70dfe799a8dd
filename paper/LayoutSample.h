#pragma once
// The ruled-line sample beside the ruled-line fields of the paper editor and
// the wizard: four sample lines and an arrow showing which value the field
// with the focus sets (0 number of lines, 1 spacing, 2 left offset, 3 line
// length, 4 top offset).

#include <QWidget>

class QPainter;

class CLayoutSample : public QWidget {
    Q_OBJECT
public:
    enum Mode { lineCount = 0, spacing = 1, leftOffset = 2, lineLength = 3, topOffset = 4 };
    static constexpr unsigned int highlightColor = 0xFF0000;
    static constexpr unsigned int lineColor = 0x323232;

    explicit CLayoutSample(QWidget* parent = nullptr);

    // Stores the mode (0..4; others are kept out); with repaint the window is redrawn.
    void SetMode(int mode, bool repaint);
    int GetMode() const { return m_nMode; }

    // The sample in a client area of this size.
    void Draw(QPainter& painter, int widthPx, int heightPx) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nMode = lineCount;
};
