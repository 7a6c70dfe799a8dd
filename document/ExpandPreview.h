#pragma once
// The canvas-expansion dialog's preview: the sticker's picture (with its
// objects) placed on the enlarged canvas. The picture can be dragged to a new
// place, and in colour-pick mode the canvas colour is picked from what the
// preview shows. The owner hears of both through the two signals.

#include "platform/WinTypes.h"

#include <QImage>
#include <QWidget>

class CSheel;

class CExpandPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int colorPicked = 1035;
    static constexpr int pictureMoved = 1036;

    explicit CExpandPreview(QWidget* parent = nullptr);

    // A width or height of 0 takes the sticker's picture size.
    void SetImage(const CSheel* sticker, int x, int y, int width, int height, COLORREF background);
    Size GetImageSize() const;
    Point GetOffset() const { return {m_nX, m_nY}; }
    COLORREF GetColor() const { return m_crBack; }
    void SetPickMode(bool pick) { m_bPickMode = pick; }
    void SetMovable(bool movable) { m_bMovable = movable; }

    Rect GetCanvasRect() const { return m_rcCanvas; }
    Rect GetPictureRect() const { return m_rcPicture; }
    float GetScale() const { return m_fScale; }
    // What the preview showed last (the colours a pick reads).
    const QImage& Rendered() const { return m_rendered; }
    // Draws the preview into its image (also done on paint).
    void Render();

signals:
    // 1035 after a colour pick, 1036 after the picture moved.
    void notify(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(const Point& point);
    void updateCursor(const Point& point);

    const CSheel* m_pSheel = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nX = 0;
    int m_nY = 0;
    COLORREF m_crBack = 0xFFFFFF;
    Rect m_rcCanvas;
    Rect m_rcPicture;
    float m_fScale = 1.0f;
    bool m_bMovable = true;
    bool m_bPickMode = false;
    bool m_bDragging = false;
    bool m_bPicking = false;
    Point m_ptDragStart;
    Point m_ptDragNow;
    QImage m_rendered;
};
