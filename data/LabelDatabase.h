#pragma once
// Reading the label-sheet database that the glabels-data package installs
// (one XML file of paper sizes, many files of sheet templates) into plain
// structures, before they become papers. Lengths are millimetres.

#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace labeldb {

// One grid of equal labels: nx across, ny down, the first at (x0, y0), the
// others every dx across and dy down.
struct Layout {
    int nx = 1;
    int ny = 1;
    double x0Mm = 0;
    double y0Mm = 0;
    double dxMm = 0;
    double dyMm = 0;
};

enum class FrameKind { rectangle, round, ellipse, cd };

// One kind of label on a sheet and the grids it is laid out in.
struct Frame {
    FrameKind kind = FrameKind::rectangle;
    double widthMm = 0;     // a CD label cut to a card: its card width
    double heightMm = 0;
    double cornerMm = 0;    // rectangles only
    double holeMm = 0;      // CD labels only: diameter of the centre hole
    bool cutToCard = false; // a CD label clipped to a narrower card
    std::vector<Layout> layouts;
};

struct SheetTemplate {
    QString brand;
    QString part;
    QString description;
    QString sizeId;         // a paper-size id, or "Other" with its own size
    QString equivalentOf;   // part number of the sheet this one copies
    double sheetWidthMm = 0;
    double sheetHeightMm = 0;
    QStringList categories;
    std::vector<Frame> frames;
};

using PaperSizes = QMap<QString, QSizeF>;

// "210mm", "8.5in", "207pt", "1.5cm", "12pc"; a bare number is in points.
// False for text that is no length.
bool ParseLength(const QString& text, double& mm);

// Reads the paper sizes ("A4" -> 210 x 297). False with a message on a broken file.
bool ReadPaperSizes(const QString& path, PaperSizes& sizes, QString& error);

// Appends the templates of one file. Sheet sizes that name a paper size
// are filled in from `sizes`. False with a message on a broken file.
bool ReadTemplates(const QString& path, const PaperSizes& sizes, std::vector<SheetTemplate>& templates,
                   QString& error);

// Gives every template that is only an equivalent of another (same brand)
// the frames and sheet size of that one. Returns the number of equivalents
// whose original is missing; those keep no frames.
int ResolveEquivalents(std::vector<SheetTemplate>& templates);

}   // namespace labeldb
