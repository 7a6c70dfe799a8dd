#pragma once
// CThumbnailView: the grid of thumbnails of one folder in the picture browse
// dialog, columns x rows cells with the owner's scroll bar. Each picture
// file of the folder has its cell, in the order the files are listed; its
// thumbnail appears there as soon as the loader has made it (a picture that
// cannot be decoded leaves its cell blank and cannot be chosen). Thumbnails
// come from the folder's cache file where it still holds them and are made
// on the loader's worker thread otherwise, so the view never waits.
//
// Notifications to the owner, numbered as the owner knows them: 1124 the
// scroll range changed (the largest first row), 1126 the selection changed,
// 1128 a picture was double-clicked (or Enter pressed on it).

#include "imaging/DibList.h"
#include "imaging/ThumbnailLoader.h"
#include "platform/WinTypes.h"

#include <QDateTime>
#include <QFrame>
#include <QStringList>

#include <memory>
#include <vector>

class CDib;
class QScrollBar;

class CThumbnailView : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCellGap = 12;

    explicit CThumbnailView(QWidget* parent = nullptr);
    // Writes the folder's cache when thumbnails were made; waits for the
    // picture the loader is decoding.
    ~CThumbnailView() override;

    // Shows a folder: the cache of the folder left is written, the new
    // folder's files listed and their thumbnails loaded. A load that is
    // running stops after the picture it is decoding.
    void SetFolder(const QString& folder);
    // Registers a file extension (without dot) to search; one registered
    // already (in any case) keeps its place. The index of the extension.
    int AddExtension(const QString& extension);
    QStringList GetExtensions() const { return m_extensions; }

    void SetColumnCount(int columns);
    void SetRowCount(int rows);
    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }
    // The first row shown, kept to 0 .. GetMaxTopRow().
    void SetTopRow(int row);
    int GetTopRow() const { return m_topRow; }
    // The largest first row that still fills the grid: the last row of
    // files is never scrolled past.
    int GetMaxTopRow() const;
    // Repaints one cell, or all of them for -1.
    void RedrawItem(int index);
    // The owner's scroll bar, which the view moves while it loads and from
    // the wheel and the keys.
    void SetScrollBar(QScrollBar* bar);
    // The stop request: the running load ends after the picture being decoded.
    void Stop();

    QString GetFolder() const { return m_folder; }
    QStringList GetFileNames() const { return m_files; }
    QString GetChosenName() const { return m_chosenName; }
    int GetSelectedIndex() const { return m_selected; }
    // Selects the file's cell when it shows a picture that may be chosen;
    // false otherwise.
    bool Select(int index);
    void SetDisabledIndex(int index) { m_disabledIndex = index; }
    int GetDisabledIndex() const { return m_disabledIndex; }
    void SetCellFrames(bool on);
    bool GetCellFrames() const { return m_cellFrames; }
    void SetSelectionColor(COLORREF color);
    COLORREF GetSelectionColor() const { return m_selectionColor; }
    QSize GetThumbnailSize() const { return m_thumbnailSize; }
    bool IsLoading() const { return m_loader->IsLoading(); }
    bool IsModified() const { return m_modified; }
    // The thumbnails in the order they arrived.
    const CDibList& GetPictures() const { return m_pictures; }
    // The thumbnail of the file at the index; null while it has none.
    const CDib* GetThumbnail(int index) const;
    // The cell of the file at the index (from 0) in client pixels; empty
    // for a file above the first row shown.
    Rect GetCellRect(int index) const;
    // The file whose cell holds the point, or -1.
    int HitTest(const QPoint& point) const;
    CThumbnailLoader* Loader() const { return m_loader.get(); }

signals:
    void scrollRangeChanged(int maxTopRow);   // 1124
    void selectionChanged();                  // 1126
    void pictureActivated();                  // 1128

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Cell {
        CDib* picture = nullptr;   // owned by m_pictures
        QByteArray jpeg;
        QDateTime sourceTime;
    };

    void onFilesListed(const QStringList& files);
    void onThumbnailReady(const std::shared_ptr<CThumbnailItem>& item);
    void onFinished();
    void writeCacheIfModified();
    void clearFolder();
    // The first row kept in range and the new scroll range told, after the
    // grid's columns or rows changed.
    void gridChanged();
    bool selectable(int index) const;
    void choose(int index);
    // Scrolls so that the file's row is shown.
    void showRow(int index);
    void scrollTo(int row);
    // While a load runs the grid follows the rows being filled, the way the
    // thumbnails arrive, until the user scrolls for himself.
    void followLoad(int index);
    void paintCell(QPainter& painter, int index, const Rect& cell) const;
    void paintFrame(QPainter& painter, const Rect& cell) const;

    std::unique_ptr<CThumbnailLoader> m_loader;
    QScrollBar* m_scrollBar = nullptr;
    bool m_modified = false;
    QStringList m_files;
    std::vector<Cell> m_cells;
    int m_disabledIndex = -1;
    bool m_cellFrames = true;
    COLORREF m_selectionColor = 0xFF0000;
    CDibList m_pictures;
    QString m_folder;
    QString m_chosenName;
    int m_columns = 4;
    int m_rows = 4;
    int m_topRow = 0;
    QStringList m_extensions;
    QSize m_thumbnailSize{100, 100};
    int m_selected = 0;
    bool m_userChose = false;      // a choice made while the folder loads stands
    bool m_followingLoad = true;
    bool m_scrollingItself = false;
    bool m_cacheAllowed = false;
};
