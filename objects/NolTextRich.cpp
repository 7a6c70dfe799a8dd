#include "objects/NolTextRich.h"

#include "common/Geometry.h"
#include "objects/NolText.h"
#include "objects/RichText.h"
#include "objects/RichTextPainter.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTransform>

#include <cmath>
#include <cstdlib>

namespace {

// Lays documents out at 1440 dots per inch, so that one layout unit is one
// twip whatever the device the text is drawn on: the line breaks and the
// glyph positions are those of one layout, only scaled, at every zoom.
QPaintDevice* TwipDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(56693);  // 1440 dpi, as whole dots per inch
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return &device;
}

// Tabs stop every half inch, as in the edit control.
constexpr double kTabStopTwips = 720.0;

bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The height of the whole lines that fit into the height (twips); the first
// line is shown, cut, even when it alone is taller.
double ShownHeight(const QTextDocument& doc, double heightTwips)
{
    constexpr double kTolerance = 0.5;
    double shown = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double bottom = layout->position().y() + line.y() + line.height();
            if (bottom > heightTwips + kTolerance)
                return shown > 0 ? shown : heightTwips;
            shown = bottom;
        }
    }
    return shown > 0 ? std::min(shown, heightTwips) : heightTwips;
}

} // namespace

CNolTextRich::CNolTextRich()
{
    m_strType = Tag();
    m_bKeepAspect = 0;
    m_bAllowInvert = 0;
    m_tracker.m_sizeMin = {0, 0};
}

CNolTextRich::~CNolTextRich() = default;

BOOL CNolTextRich::IsEmpty() const
{
    QTextDocument doc;
    if (!RichText::Load(m_data.m_strRtf, doc))
        return TRUE_;
    return RichText::HasNoCharacters(doc) ? TRUE_ : FALSE_;
}

void CNolTextRich::ScaleFonts(double factor)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    // Read once: unreadable or empty text has no runs to scale.
    QTextDocument doc;
    if (!RichText::Load(m_data.m_strRtf, doc) || RichText::HasNoCharacters(doc))
        return;
    RichText::ResizeRuns(doc, [factor](int twips) {
        const double points = std::trunc(twips * factor * 0.05 + 0.5);
        return std::max(1.0, points) * RichText::kTwipsPerPoint;
    });
    m_data.m_strRtf = RichText::Save(doc);
}

void CNolTextRich::ExpandRtf(QString& rtf, const CViewContext* context)
{
    if (auto expander = CNolText::GetPlaceholderExpander(); expander && context)
        rtf = expander(rtf, *context, true);
}

void CNolTextRich::OnRectScaled(const Rect& oldRect, const Rect& newRect)
{
    if (m_data.m_bKeepFontSize || IsEmptyRect(oldRect) || IsEmptyRect(newRect))
        return;
    const int oldW = oldRect.Width(), oldH = oldRect.Height();
    const int newW = newRect.Width(), newH = newRect.Height();
    if (oldW == newW && oldH == newH)
        return;
    const double sx = SafeDivide(newW, oldW), sy = SafeDivide(newH, oldH);
    const double factor = sx * sy > 1.0 ? std::min(sx, sy) : std::max(sx, sy);
    if (factor != 1.0)
        ScaleFonts(factor);
}

BOOL CNolTextRich::Rotate(double /*degrees*/) { return FALSE_; }

void CNolTextRich::SetDefaultName(int number) { m_strName = QStringLiteral("リッチテキスト%1").arg(number); }

void CNolTextRich::GetInfoStrings(QStringList& out)
{
    out.clear();
    out << m_strName << GetTransparencyText() << QStringLiteral("RichText") << m_data.m_strPlain;
}

void CNolTextRich::Clone(CNolObject*& object)
{
    auto* copy = new CNolTextRich;
    copy->m_data = m_data;
    copy->m_rcPosition = m_rcPosition;
    copy->m_strName = m_strName;
    object = copy;
}

Size CNolTextRich::GetSize() { return {m_rcPosition.Width(), m_rcPosition.Height()}; }

void CNolTextRich::Serialize(CArchive& ar, int /*sectionVersion*/, int /*flag*/)
{
    if (ar.IsStoring()) {
        ar << int32_t(kRecordVersion) << m_rcPosition << m_strName << m_data.m_strRtf << m_data.m_strPlain;
        return;
    }
    // Every version word is read as version 0; the record is read whole
    // before anything of the object changes.
    ar.Get<int32_t>();
    const Rect position = ar.Get<Rect>();
    const QString name = ar.ReadString();
    const QString rtf = ar.ReadString();
    const QString plain = ar.ReadString();
    m_rcPosition = ClampRecordRect(position);
    m_strName = name;
    m_data.m_strRtf = rtf;
    m_data.m_strPlain = plain;
}

// ---- drawing ----------------------------------------------------------------------

double CNolTextRich::DrawScale(const CViewContext* context) const
{
    if (context) {
        const Rect& s = context->m_rcSource;
        const Rect& d = context->m_rcDest;
        const double fx = SafeDivide(std::abs(s.Width()), std::abs(d.Width()));
        const double fy = SafeDivide(std::abs(s.Height()), std::abs(d.Height()));
        const double f = fx <= fy ? fx : fy;
        if (f > 0 && std::isfinite(f))
            return 1.0 / f;
    }
    // A context without both rectangles says nothing of the scale: the one
    // the object list gave the object stands.
    return m_dZoom > 0 && std::isfinite(m_dZoom) ? m_dZoom : 1.0;
}

void CNolTextRich::Draw(QPainter* painter, CViewContext* context)
{
    if (!painter || IsEmptyRect(m_rcPosition))
        return;
    QString rtf = m_data.m_strRtf;
    ExpandRtf(rtf, context);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(TwipDevice());
    if (!RichText::Load(rtf, doc) || RichText::HasNoCharacters(doc))
        return;
    doc.setDocumentMargin(0);
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(kTabStopTwips);
    doc.setDefaultTextOption(option);

    // Device units per twip: a sticker unit is 14 twips at scale 1.
    const double unitsPerTwip = DrawScale(context) / kTwipsPerUnit;
    const double twipsPerLayoutUnit = 1440.0 / TwipDevice()->logicalDpiY();
    const double layoutScale = unitsPerTwip * twipsPerLayoutUnit;
    const double width = m_rcPosition.Width() / layoutScale;
    const double height = m_rcPosition.Height() / layoutScale;
    doc.setTextWidth(width);
    const QRectF shown(0, 0, width, ShownHeight(doc, height));

    QTransform toPainter;
    toPainter.translate(m_rcPosition.left, m_rcPosition.top);
    toPainter.scale(layoutScale, layoutScale);
    painter->save();
    painter->setClipRect(toPainter.mapRect(shown), Qt::IntersectClip);
    RichTextPainter::Paint(*painter, doc, toPainter);
    painter->restore();
}

// ---- property editing ---------------------------------------------------------------

int CNolTextRich::EditProperties(CViewContext* context) { return EditThroughDialog(context); }

BOOL CNolTextRich::RunPropertyDialog(CViewContext* context)
{
    if (context) {
        context->m_ptMouse.x += context->m_ptScroll.x;
        context->m_ptMouse.y += context->m_ptScroll.y;
    }
    CRichTextData data = m_data;
    if (!RunRichTextDialog(data))
        return FALSE_;
    m_data = data;
    const Point mouse = context ? context->m_ptMouse : Point{};
    SetRectFromTracker(m_rcPosition, mouse.x, mouse.y, context ? context->m_pView : nullptr);
    return TRUE_;
}
