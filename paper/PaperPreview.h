#pragma once
// A small window showing every sticker of a paper at one pixel per
// millimetre with one block highlighted, for the paper editor and the
// new-paper wizard. The window paints nothing itself: its owner draws the
// paper with DrawPaper, from the paint handler it installs.

#include <QWidget>

#include <functional>

class CPolyPaper;
class QPainter;

class CPaperPreview : public QWidget {
    Q_OBJECT
public:
    // The colours of the drawing (0x00BBGGRR).
    static constexpr unsigned int otherBlockColor = 0x969696;
    static constexpr unsigned int ruledLineColor = 0xB4B4B4;
    static constexpr unsigned int innerAreaColor = 0x0000FF;
    static constexpr unsigned int highlightColor = 0xFF0000;

    explicit CPaperPreview(QWidget* parent = nullptr);

    // Not owned; null shows nothing.
    void SetPaper(const CPolyPaper* paper) { m_pPaper = paper; }
    const CPolyPaper* GetPaper() const { return m_pPaper; }
    void SetHighlightedBlock(int index) { m_nHighlighted = index; }
    int GetHighlightedBlock() const { return m_nHighlighted; }

    // Draws a sunken frame in (l, t, r, b) and, unless the highlighted index
    // is negative or past the block count, every sticker moved by (dx, dy):
    // outlines and ruled lines, the highlighted block's inner areas and
    // outlines over everything.
    void DrawPaper(QPainter& painter, int l, int t, int r, int b, int dx, int dy) const;

    // What the owner draws when the window is painted.
    void SetPaintHandler(std::function<void(QPainter&)> handler) { m_paint = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CPolyPaper* m_pPaper = nullptr;
    int m_nHighlighted = -1;
    std::function<void(QPainter&)> m_paint;
};
