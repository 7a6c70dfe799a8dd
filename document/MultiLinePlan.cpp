#include "document/MultiLinePlan.h"

#include "common/Geometry.h"
#include "paper/PaperInfo.h"

#include <algorithm>

namespace MultiLinePlan {

CMultiLineLayout LayoutOf(const CPaperInfo& block)
{
    CMultiLineLayout layout;
    layout.lineCount = block.m_fLineCount;
    layout.lineTopMm = block.m_fLineTop;
    layout.lineLeftMm = block.m_fLineLeft;
    layout.lineLengthMm = block.m_fLineLength;
    layout.lineSpacingMm = block.m_fLineSpacing;
    return layout;
}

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
                                      const CMultiLineLayout& layout, double topMarginMm, double leftMarginMm)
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
        slot.xMm = p * layout.lineLengthMm + layout.lineLeftMm + 1 - leftMarginMm;
        slot.yMm = (k - textsPerLine) * layout.lineSpacingMm + layout.lineTopMm + layout.lineSpacingMm * kBaselineShare -
                   topMarginMm;
        placed.push_back(slot);
    }
    return placed;
}

double TextHeightMm(const CMultiLineLayout& adjusted)
{
    return adjusted.lineSpacingMm * 0.8;
}

std::vector<Rect> PlaceTexts(const std::vector<CMultiLineSlot>& placed, const std::vector<double>& aspects,
                             const CMultiLineLayout& adjusted, double pxPerMm, Point origin)
{
    const double h = TextHeightMm(adjusted);
    std::vector<Rect> rects;
    int widest = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        const double a = i < aspects.size() ? aspects[i] : 0.0;
        const double x = placed[i].xMm;
        const double y = placed[i].yMm;
        Rect r{RoundToInt(x * pxPerMm), RoundToInt(y * pxPerMm), RoundToInt(x * pxPerMm + h * a * pxPerMm),
               RoundToInt(y * pxPerMm + h * pxPerMm)};
        OffsetRect(r, origin.x, origin.y);
        widest = std::max(widest, r.Width());
        rects.push_back(r);
    }
    const double room = (adjusted.lineLengthMm - 1) * pxPerMm;
    if (widest > 0 && room > 0 && widest > room) {
        const double factor = room / widest;
        for (Rect& r : rects) {
            const Size size = ScaleSize(r.Width(), r.Height(), factor);
            Rect shrunk{r.left, r.top, r.left + size.cx, r.top + size.cy};
            AlignRectAt(r.left, r.top, r.right, r.bottom, shrunk, 3);
            r = shrunk;
        }
    }
    return rects;
}

}  // namespace MultiLinePlan
