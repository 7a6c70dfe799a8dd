#include "data/SampleParts.h"

#include "common/Geometry.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/LogFont.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"

#include <cmath>
#include <numbers>

namespace SampleParts {

namespace {

constexpr LONG kBold = 700;
constexpr BYTE kShiftJisCharSet = 128;

LOGFONT FontOf(const TextStyle& style)
{
    LOGFONT font;
    font.lfHeight = -style.heightPx;
    font.lfWeight = style.bold ? kBold : 0;
    font.lfCharSet = kShiftJisCharSet;
    font.lfOutPrecision = 2;
    font.lfClipPrecision = 2;
    font.lfQuality = 2;
    SetFaceName(font, style.face);
    return font;
}

// A text with the defaults a new text takes, then the style.
std::unique_ptr<CNolText> StyledText(const TextStyle& style)
{
    auto text = std::make_unique<CNolText>();
    text->SaveLoadDefaults(FALSE_);
    text->m_attr.m_fill.m_color = style.color;
    text->m_attr.m_fill.m_bEnabled = 1;
    text->m_attr.m_nLineExtra = style.lineExtraPx;
    return text;
}

} // namespace

std::unique_ptr<CSheel> PlainSticker(const CPaperInfo* block, COLORREF color)
{
    auto sticker = std::make_unique<CSheel>();
    sticker->InitBlankBackground(block, color);
    // A background the user made, not the empty one a new paper starts with.
    sticker->SetBlank(0);
    return sticker;
}

std::unique_ptr<CNolText> MakeText(const QString& text, const TextStyle& style, int x, int y)
{
    std::unique_ptr<CNolText> object = StyledText(style);
    object->SetTextAndFont(text, FontOf(style));
    object->MoveTo(x, y);
    return object;
}

std::unique_ptr<CNolText> MakeCentredText(const QString& text, const TextStyle& style, int centreX, int y)
{
    std::unique_ptr<CNolText> object = MakeText(text, style, 0, y);
    object->MoveTo(centreX - object->m_rcPosition.Width() / 2, y);
    return object;
}

std::unique_ptr<CNolText> MakeArcText(const QString& text, const TextStyle& style, Point centre, int radius)
{
    std::unique_ptr<CNolText> object = StyledText(style);
    object->m_attr.m_bCircleText = 1;
    object->m_attr.m_ptCircleCenter = centre;
    // Laid out once from the top of the circle to learn how far it reaches,
    // then started half of that before the top so that it is centred there.
    const LOGFONT font = FontOf(style);
    object->MoveTo(centre.x, centre.y - radius);
    object->SetTextAndFont(text, font);
    const double half = object->m_dArcSweep / 2;
    const double start = -std::numbers::pi / 2 - half;
    object->MoveTo(centre.x + TruncToInt(std::cos(start) * radius), centre.y + TruncToInt(std::sin(start) * radius));
    object->SetTextAndFont(text, font);
    return object;
}

std::unique_ptr<CNolShape> MakeShape(const QString& kind, const QString& drawWay, const Rect& rect, COLORREF pen,
                                     COLORREF brush, int penWidth)
{
    auto shape = std::make_unique<CNolShape>();
    shape->SaveLoadDefaults(FALSE_);
    shape->m_style.m_strShape = kind;
    shape->m_style.m_strDrawWay = drawWay;
    shape->m_style.m_crPen = pen;
    shape->m_style.m_crBrush = brush;
    shape->m_style.m_nPenWidth = penWidth;
    shape->SetRect(rect);
    return shape;
}

std::unique_ptr<CNolLine> MakeLine(const Rect& ends, COLORREF color, int width)
{
    auto line = std::make_unique<CNolLine>();
    line->SaveLoadDefaults(FALSE_);
    line->m_style.m_crPen = color;
    line->m_style.m_nPenWidth = width;
    line->SetRect(ends);
    return line;
}

std::unique_ptr<CNolImage> MakeImage(const QImage& picture, const Rect& rect)
{
    auto image = std::make_unique<CNolImage>();
    image->SaveLoadDefaults(FALSE_);
    image->SetBitmap(CDib::FromQImage(picture));
    // Set up already: the first double click opens the image dialog.
    image->m_bSkipDialogOnce = 0;
    image->SetRect(rect);
    return image;
}

} // namespace SampleParts
