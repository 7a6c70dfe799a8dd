#pragma once
// The print loop: one printed page is the whole sheet of the paper, every
// sticker drawn at its place in tenths of a millimetre, followed by the cut
// lines, frames and ruled lines the print settings ask for. Further pages of
// a job print the same sheet with the page number and the page step in the
// drawing context, which is what advances CSV rows and serial numbers.
//
// The stored paper is never changed: the settings that widen the printable
// area or shift the sheet work on a copy of each block.

#include "platform/WinTypes.h"

#include <QPointF>

class CPaperInfo;
class CSheetPrintSource;
class QPainter;
class QPrinter;
struct PrintSettings;
struct PrintedSticker;

// The page a painter draws on: its resolution and where its origin (the
// printable area's top-left corner) lies from the paper's corner.
struct PrintPageDevice {
    double dotsPerInchX = 254.0;
    double dotsPerInchY = 254.0;
    QPointF physicalOffsetPx;

    static PrintPageDevice Of(const QPrinter& printer);
};

class CSheetPrinter {
public:
    explicit CSheetPrinter(CSheetPrintSource& source) : m_source(source) {}

    // Draws page `page` (from 1) with the painter's origin at the printable
    // area's top-left corner. Nothing while the document is busy, without
    // stickers or without a paper.
    void PrintPage(QPainter& painter, const PrintPageDevice& device, int page);

    // Begins the job on the printer, prints pages from..to with a new sheet
    // between them and ends it; false when the printer would not start.
    bool PrintPages(QPrinter& printer, int fromPage, int toPage);

private:
    struct PageState;
    void printSticker(const PageState& page, const CPaperInfo& block, int j, int n, const PrintedSticker& sticker);
    void drawMarks(const PageState& page, const CPaperInfo& block, const Rect& sticker, const Rect& inner,
                   const PrintedSticker& data);

    CSheetPrintSource& m_source;
};

// One tenth of a millimetre as device pixels at the resolution.
double LommToDevicePx(double lomm, double dotsPerInch);
