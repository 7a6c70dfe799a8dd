#pragma once
// Where the index printing puts each line of the multi-line creator's
// paragraphs: first the slot of every non-empty line in millimetres within
// the sticker's printable area, then the rectangle each text takes on the
// sticker's picture. The index preview draws from the same plan, so what it
// shows is where the texts go.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CPaperInfo;

struct CMultiLineLayout {
    double lineCount = 0;      // ruled lines (may carry a fraction)
    double lineTopMm = 0;      // from the sticker's top edge
    double lineLeftMm = 0;     // from the sticker's left edge
    double lineLengthMm = 0;
    double lineSpacingMm = 0;
};

struct CMultiLineSlot {
    int paragraph = 0;
    int row = 0;
    QString text;
    double xMm = 0;   // within the printable area
    double yMm = 0;
};

namespace MultiLinePlan {

// The ruled lines of a block.
CMultiLineLayout LayoutOf(const CPaperInfo& block);

// With several paragraphs or several texts per ruled line the placement
// works on narrower columns and more, closer lines.
CMultiLineLayout AdjustForColumns(const CMultiLineLayout& layout, int paragraphCount, int textsPerLine);

// One slot per usable line (empty lines make none): count + 1 rows per
// paragraph, extra lines dropped; the first textsPerLine rows lie above the
// first ruled line. The margins are the block's top and left inner margins:
// the ruled lines are measured from the sticker's edges, the slots from the
// printable area's.
std::vector<CMultiLineSlot> PlanSlots(const QStringList& paragraphs, int paragraphCount, int textsPerLine,
                                      const CMultiLineLayout& layout, double topMarginMm, double leftMarginMm);

// The height of every text: four fifths of the (adjusted) line spacing.
double TextHeightMm(const CMultiLineLayout& adjusted);

// The rectangle of each slot's text at pxPerMm pixels per millimetre with
// the printable area's top-left corner at origin. Each text is as high as
// TextHeightMm and keeps its own aspect (aspects[i] = width / height); when
// the widest would overrun its column (the adjusted line length less 1 mm)
// every text shrinks by the same factor about its bottom-left corner, so
// that the texts stay on their lines and keep one size.
std::vector<Rect> PlaceTexts(const std::vector<CMultiLineSlot>& placed, const std::vector<double>& aspects,
                             const CMultiLineLayout& adjusted, double pxPerMm, Point origin);

}  // namespace MultiLinePlan
