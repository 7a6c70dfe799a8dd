#pragma once
// The settings that steer printing (settings section "Print"): which marks
// go on the page and in which colours, how far the sheet is shifted, how
// many pages a job has and how far the data advances from page to page.
// The print loop reads them afresh for every page, so a change made in the
// confirmation dialog applies to the job that follows it.

#include "platform/WinTypes.h"

#include <QString>

struct PrintSettings {
    static QString Section() { return QStringLiteral("Print"); }

    // Members start at the confirmation dialog's own defaults; Load gives
    // every key the default a store without it yields.
    COLORREF crWaku = 0;       // sticker frames
    COLORREF crCut = 0;        // cut lines
    COLORREF crMultiline = 0;  // ruled lines
    int bWaku = 0;
    int bCut = 0;
    int bMultiline = 0;
    int nOnlyValid = 1;        // frames and lines only around stickers that hold data
    int nWidthLomm = 0;        // pen of frames and cut lines
    int nQulifyObject = 0;     // render stickers at twice the resolution
    int nLittleHami = 0;       // print slightly beyond the inner margins
    int nTyottoLomm = 0;       // ... by this much
    int nExtraXLomm = 0;       // shift of the whole sheet to the right
    int nExtraYLomm = 0;       // ... and downwards
    int nOnlyCorner = 0;       // frames and cut lines as corner marks only
    int nMirror = 0;
    int nPage = 1;             // pages of a job
    int nIndexIncre = 0;       // 0: the page step is the paper's sticker count; 1: nIncre
    int nIncre = 5;

    static PrintSettings Load();
    void Save() const;

    // The data step from one page to the next for a paper of that many stickers.
    int PageStep(int stickerCount) const { return nIndexIncre == 0 ? stickerCount : nIncre; }

    // The job's last page as the settings store has it (1 when unset).
    static int StoredPageCount();
};
