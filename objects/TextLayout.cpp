#include "objects/TextLayout.h"

#include "objects/TextShaper.h"

#include <algorithm>
#include <cmath>

double ArcTextCharAngle(const CTextShaper& shaper, double radius, const QString& character, double charExtraPx)
{
    if (!(radius > 0))
        return 0.0;
    const double w = shaper.LineWidth(character, charExtraPx);
    const double cosine = 1.0 - (w * w) / (2.0 * radius * radius);
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double ArcTextTotalAngle(const CTextShaper& shaper, double radius, const QStringList& characters, double charExtraPx)
{
    double total = 0;
    for (const QString& c : characters)
        total += ArcTextCharAngle(shaper, radius, c, charExtraPx);
    return total;
}
