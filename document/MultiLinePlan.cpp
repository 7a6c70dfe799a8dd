#include "document/MultiLinePlan.h"

namespace MultiLinePlan {

CMultiLineLayout AdjustForColumns(const CMultiLineLayout& layout, int paragraphCount, int textsPerLine)
{
    CMultiLineLayout adjusted = layout;
    if (paragraphCount > 1 || textsPerLine > 1) {
        adjusted.lineSpacingMm = layout.lineSpacingMm / textsPerLine;
        adjusted.lineCount = layout.lineCount * textsPerLine;
        adjusted.lineLengthMm = layout.lineLengthMm / paragraphCount - (paragraphCount - 1);
    }
    return adjusted;
}

std::vector<CMultiLineSlot> PlanSlots(const QStringList& paragraphs, int paragraphCount, int textsPerLine,
                                      const CMultiLineLayout& layout, double topMarginMm)
{
    // One step below 0.2: the lines sit a hair higher than a fifth of the pitch.
    const double kBaselineShare = 0.19999999999999996;
    std::vector<CMultiLineSlot> placed;
    const double rows = layout.lineCount + 1;
    if (rows <= 0)
        return placed;
    for (int j = 0; j < rows * paragraphCount; ++j) {
        const int p = int(j / rows);
        const int k = int(j - rows * p);
        const QStringList lines = p < paragraphs.size() ? paragraphs[p].split(QStringLiteral("\r\n")) : QStringList();
        const QString text = k < lines.size() ? lines[k] : QString();
        if (text.isEmpty() || text == QStringLiteral("\r\n"))
            continue;
        CMultiLineSlot slot;
        slot.paragraph = p;
        slot.row = k;
        slot.text = text;
        slot.xMm = p * layout.lineLengthMm + layout.lineLeftMm + 1;
        slot.yMm = (k - textsPerLine) * layout.lineSpacingMm + layout.lineTopMm + layout.lineSpacingMm * kBaselineShare -
                   topMarginMm;
        placed.push_back(slot);
    }
    return placed;
}

}  // namespace MultiLinePlan
