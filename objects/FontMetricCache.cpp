#include "objects/FontMetricCache.h"

#include <QFontMetrics>

#include <cstring>

namespace {
CFontMetricCache* g_active = nullptr;
}

CFontMetricCache* CFontMetricCache::Active()
{
    return g_active;
}

void CFontMetricCache::SetActive(CFontMetricCache* cache)
{
    g_active = cache;
}

bool CFontMetricCache::LogFontEquals(const LOGFONT& a, const LOGFONT& b)
{
    if (a.lfCharSet != b.lfCharSet || a.lfClipPrecision != b.lfClipPrecision || a.lfEscapement != b.lfEscapement
        || a.lfHeight != b.lfHeight || a.lfItalic != b.lfItalic || a.lfOrientation != b.lfOrientation
        || a.lfOutPrecision != b.lfOutPrecision || a.lfPitchAndFamily != b.lfPitchAndFamily
        || a.lfQuality != b.lfQuality || a.lfStrikeOut != b.lfStrikeOut || a.lfUnderline != b.lfUnderline
        || a.lfWeight != b.lfWeight || a.lfWidth != b.lfWidth)
        return false;
    // The names compare up to their terminator, never past the 32 bytes.
    return std::strncmp(a.lfFaceName, b.lfFaceName, LOGFONT::kFaceSize) == 0;
}

int CFontMetricCache::GetBlankWidth(const LOGFONT& font)
{
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (LogFontEquals(m_fonts[i], font))
            return m_widths[i];
    const QFontMetrics metrics(LogFontToQFont(font));
    const int width = metrics.horizontalAdvance(QStringLiteral("A  A")) - metrics.horizontalAdvance(QStringLiteral("A A"));
    m_fonts.push_back(font);
    m_widths.push_back(width);
    return width;
}
