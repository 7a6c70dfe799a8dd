#pragma once
// Picking a colour from anywhere on the screen: a borderless window over
// the whole screen shows a still picture of it, previews the pixel under the
// mouse as it moves, keeps it on a left release and gives up on a right
// release or Escape.

#include "platform/WinTypes.h"

#include <QImage>
#include <QWidget>

#include <functional>

class CScreenColorPicker : public QWidget {
    Q_OBJECT
public:
    // Called for every previewed pixel, and once at the end with kept = true
    // (left release) or false (right release, Escape).
    using PreviewHandler = std::function<void(COLORREF color)>;
    using FinishHandler = std::function<void(bool kept, COLORREF color)>;

    // `screen` is the picture of the screen to pick from.
    CScreenColorPicker(const QImage& screen, PreviewHandler preview, FinishHandler finish);

    // A picture of the primary screen.
    static QImage GrabScreen();

    // The screen pixel under a point of this window (black outside the picture).
    COLORREF ColorAt(const QPoint& pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(bool kept, COLORREF color);

    QImage m_screen;
    PreviewHandler m_preview;
    FinishHandler m_finish;
    bool m_finished = false;
};
