#pragma once
// The right-hand column of the main window: a splitter of three rows, the
// sheet preview, the object list and the transparency bar. The bar always
// snaps back to its own height; the object list takes up the difference.

#include <QWidget>

class QSplitter;

class CDummyFrame2 : public QWidget {
    Q_OBJECT
public:
    enum Row { previewRow = 0, objectListRow = 1, transparencyRow = 2 };
    static constexpr int transparencyHeightPx = 20;
    static constexpr int objectListHeightPx = 200;

    explicit CDummyFrame2(QWidget* parent = nullptr);

    // Height of the preview row: 400, or with saved sizes on the saved
    // height (150 when nothing was saved yet).
    static int InitialPreviewHeight();

    QSplitter* Splitter() const { return m_splitter; }
    QWidget* RowWidget(Row row) const;
    // Puts the view in the row in place of what is there (deleted), keeping the row's size.
    void ReplaceRow(Row row, QWidget* view);

    bool IsReady() const { return m_ready; }
    // The transparency bar was resized to this height: row 2 back to 20
    // pixels, the object list gets the difference.
    void ResizeRows(int transparencyHeight);

    int PreviewHeight() const;
    // Written as the window goes: the preview row's height.
    void SaveLayout() const;

private:
    QSplitter* m_splitter = nullptr;
    bool m_ready = false;
};
