#pragma once
// The pieces the sample documents are built from, made the way the program
// makes them when a user designs a sticker: a plain background like the one
// "新規背景" makes for the sticker's shape, and text, shape, line and image
// objects starting from their defaults.
//
// Coordinates are pixels of the sticker's background, as everywhere else.

#include "platform/WinTypes.h"

#include <QImage>
#include <QString>

#include <memory>

class CNolImage;
class CNolLine;
class CNolShape;
class CNolText;
class CPaperInfo;
class CSheel;

namespace SampleParts {

// The faces the program's own defaults name.
inline const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");

// A sticker with a plain background of the colour, laid out for the block:
// its printed area is the sticker's shape, centred on the background.
std::unique_ptr<CSheel> PlainSticker(const CPaperInfo* block, COLORREF color);

struct TextStyle {
    QString face = kGothic;
    int heightPx = 16;    // character height in background pixels
    bool bold = false;
    COLORREF color = 0;
    int lineExtraPx = 0;  // between lines
};

// A text at (x, y), its top-left corner, laid out in its own rectangle.
std::unique_ptr<CNolText> MakeText(const QString& text, const TextStyle& style, int x, int y);
// The same, centred on x.
std::unique_ptr<CNolText> MakeCentredText(const QString& text, const TextStyle& style, int centreX, int y);
// A text along the upper arc of a circle, centred on its top.
std::unique_ptr<CNolText> MakeArcText(const QString& text, const TextStyle& style, Point centre, int radius);

// A figure ("四角形", "円形", "星形", ...) drawn filled, outlined or both.
std::unique_ptr<CNolShape> MakeShape(const QString& kind, const QString& drawWay, const Rect& rect, COLORREF pen,
                                     COLORREF brush, int penWidth = 2);
// A straight line from (left, top) to (right, bottom).
std::unique_ptr<CNolLine> MakeLine(const Rect& ends, COLORREF color, int width);
// A picture stored in the document.
std::unique_ptr<CNolImage> MakeImage(const QImage& picture, const Rect& rect);

} // namespace SampleParts
