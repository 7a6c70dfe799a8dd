#pragma once
// Where the index printing puts each line of the multi-line creator's
// paragraphs, in millimetres within the sticker, before the texts are made.

#include <QString>
#include <QStringList>

#include <vector>

struct CMultiLineLayout {
    double lineCount = 0;      // ruled lines (may carry a fraction)
    double lineTopMm = 0;
    double lineLeftMm = 0;
    double lineLengthMm = 0;
    double lineSpacingMm = 0;
};

struct CMultiLineSlot {
    int paragraph = 0;
    int row = 0;
    QString text;
    double xMm = 0;
    double yMm = 0;
};

namespace MultiLinePlan {

// With several paragraphs or several texts per ruled line the placement
// works on narrower columns and more, closer lines.
CMultiLineLayout AdjustForColumns(const CMultiLineLayout& layout, int paragraphCount, int textsPerLine);

// One slot per usable line (empty lines make none): count + 1 rows per
// paragraph, extra lines dropped; the first textsPerLine rows lie above the
// first ruled line. topMarginMm is the block's top inner margin.
std::vector<CMultiLineSlot> PlanSlots(const QStringList& paragraphs, int paragraphCount, int textsPerLine,
                                      const CMultiLineLayout& layout, double topMarginMm);

}  // namespace MultiLinePlan
