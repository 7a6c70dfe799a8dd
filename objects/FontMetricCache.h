#pragma once
// The width of one half-width blank in each font that text layout has met.
// Outline paths carry no points for blanks, so a layout needs this to keep
// leading and trailing blanks; each font is measured once for the life of
// the document that owns the cache.

#include "objects/LogFont.h"

#include <vector>

class CFontMetricCache {
public:
    CFontMetricCache() = default;

    static bool LogFontEquals(const LOGFONT& a, const LOGFONT& b);
    // The advance of one blank: width("A  A") - width("A A"), kerning and overhang cancelled.
    int GetBlankWidth(const LOGFONT& font);
    int MeasuredCount() const { return int(m_fonts.size()); }

    // The cache of the active document, reached by the layout; null when
    // there is no active document (blanks then measure 0).
    static CFontMetricCache* Active();
    static void SetActive(CFontMetricCache* cache);

private:
    std::vector<LOGFONT> m_fonts;
    std::vector<int> m_widths;
};
