#pragma once
// The effects dialog's main view: a picture at a zoom of 1 to 16, centred on
// a picture point, panned by dragging with the mouse. The picture is the
// owner's; the view keeps an off-screen copy of what it last drew.

#include "imaging/Dib.h"
#include "platform/WinTypes.h"

#include <QImage>
#include <QWidget>

class CImageView : public QWidget {
    Q_OBJECT
public:
    explicit CImageView(QWidget* parent = nullptr);

    void SetImage(const CDib* picture) { m_pDib = picture; }
    const CDib* GetImage() const { return m_pDib; }

    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const { return m_dZoom < 16.0; }
    bool CanZoomOut() const { return m_dZoom > 1.0; }
    double GetZoom() const { return m_dZoom; }

    void SetScrollPos(int x, int y);
    Point GetScrollPos() const { return {m_nCenterX, m_nCenterY}; }
    // The visible part of the picture; empty without a picture.
    Rect GetViewRect() const;
    // Where the visible part was last drawn in the client area.
    Rect GetShownRect() const { return m_rcShown; }

    void Refresh();
    // Pans by client pixels; refused when the visible part would leave the picture.
    void Pan(int dx, int dy);
    // A client point in picture coordinates.
    Point ClientToPicture(const Point& point) const;

    void SetKeepCursor(bool keep) { m_bKeepCursor = keep; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool hasPicture() const { return m_pDib && m_pDib->IsValid(); }
    void rebuild();

    const CDib* m_pDib = nullptr;
    double m_dZoom = 1.0;
    int m_nCenterX = 0;
    int m_nCenterY = 0;
    bool m_bDirty = false;
    QImage m_offscreen;
    bool m_bDragging = false;
    Point m_ptAnchor;
    Rect m_rcShown;
    Rect m_rcInvalid;
    bool m_bKeepCursor = false;
};
