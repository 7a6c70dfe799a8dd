#pragma once
// Paints a laid-out rich text onto any painter. Each run's glyphs go where
// the layout put them, mapped through the given transform, in its font at
// the mapped size, with its colour, underline and strike-out; so the picture
// is the layout's at any scale, on the screen, in a layer or on a printer,
// and text stays text in a PDF.
//
// Bold: a run asked to be bold in a face that has no bold style (the IPA
// faces have none) is thickened by stroking its outline, as the screen's own
// synthetic bold does, which glyphs drawn at another size than the layout's
// do not get.

class QPainter;
class QTextDocument;
class QTransform;

namespace RichTextPainter {

void Paint(QPainter& painter, const QTextDocument& document, const QTransform& layoutToPainter);

} // namespace RichTextPainter
