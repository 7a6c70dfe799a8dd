#include "objects/NolRichText.h"

#include "common/Geometry.h"
#include "objects/NolText.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lays documents out at 72 dots per inch, so that one point is one layout unit.
QPaintDevice* PointDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

// 72 dpi as dots per metre is 2834.6; the layout's true points per unit.
double LayoutPointsPerUnit()
{
    return 72.0 / PointDevice()->logicalDpiY();
}

bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

} // namespace

CNolRichText::CNolRichText()
{
    m_strType = Tag();
    m_bKeepAspect = 0;
    m_bAllowInvert = 0;
}

CNolRichText::~CNolRichText() = default;

BOOL CNolRichText::IsEmpty() const
{
    QTextDocument doc;
    if (!Rtf::ReadRtf(m_data.m_strRtf, doc))
        return TRUE_;
    return doc.characterCount() <= 1 ? TRUE_ : FALSE_;
}

void CNolRichText::ScaleFonts(double factor)
{
    if (IsEmpty())
        return;
    QTextDocument doc;
    Rtf::ReadRtf(m_data.m_strRtf, doc);
    // Each fragment is a run of one format; every run is scaled from its own
    // size, so the runs are all read before any is changed (a changed run can
    // merge with its neighbour).
    struct Run { int position; int length; QTextCharFormat format; };
    std::vector<Run> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().position(), it.fragment().length(), it.fragment().charFormat()});
    for (Run& run : runs) {
        const double twips = (run.format.fontPointSize() > 0 ? run.format.fontPointSize() : 16.0) * 20.0;
        run.format.setFontPointSize(std::max(1, TruncToInt(twips * factor * 0.05 + 0.5)));
        QTextCursor cursor(&doc);
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    m_data.m_strRtf = Rtf::WriteRtf(doc);
}

void CNolRichText::ExpandRtf(QString& rtf, const CViewContext* context)
{
    if (auto expander = CNolText::GetPlaceholderExpander(); expander && context)
        rtf = expander(rtf, *context, true);
}

void CNolRichText::OnRectScaled(const Rect& oldRect, const Rect& newRect)
{
    if (m_data.m_bKeepFontSize || IsEmptyRect(oldRect) || IsEmptyRect(newRect))
        return;
    const int oldW = oldRect.right - oldRect.left, oldH = oldRect.bottom - oldRect.top;
    const int newW = newRect.right - newRect.left, newH = newRect.bottom - newRect.top;
    if (oldW == newW && oldH == newH)
        return;
    const double sx = SafeDivide(newW, oldW), sy = SafeDivide(newH, oldH);
    const double factor = sx * sy > 1.0 ? std::min(sx, sy) : std::max(sx, sy);
    if (factor != 1.0)
        ScaleFonts(factor);
}

BOOL CNolRichText::Rotate(double /*degrees*/) { return FALSE_; }

void CNolRichText::SetDefaultName(int number) { m_strName = QStringLiteral("リッチテキスト%1").arg(number); }

void CNolRichText::GetInfoStrings(QStringList& out)
{
    out.clear();
    out << m_strName << GetTransparencyText() << QStringLiteral("RichText") << m_data.m_strPlain;
}

void CNolRichText::Clone(CNolObject*& object)
{
    auto* copy = new CNolRichText;
    copy->m_data = m_data;
    copy->m_rcPosition = m_rcPosition;
    copy->m_strName = m_strName;
    object = copy;
}

Size CNolRichText::GetSize()
{
    return {m_rcPosition.right - m_rcPosition.left, m_rcPosition.bottom - m_rcPosition.top};
}

void CNolRichText::Serialize(CArchive& ar, int /*sectionVersion*/, int /*flag*/)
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

void CNolRichText::Draw(QPainter* painter, CViewContext* context)
{
    if (!painter || IsEmptyRect(m_rcPosition) || IsEmpty())
        return;
    QString rtf = m_data.m_strRtf;
    ExpandRtf(rtf, context);
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(PointDevice());
    if (!Rtf::ReadRtf(rtf, doc))
        return;
    doc.setDocumentMargin(0);
    // One point is 20/14 sticker units; the layout counts in its own points.
    const double unitsPerLayout = 20.0 / kTwipsPerUnit * LayoutPointsPerUnit();
    const double widthUnits = m_rcPosition.right - m_rcPosition.left;
    const double heightUnits = m_rcPosition.bottom - m_rcPosition.top;
    doc.setTextWidth(widthUnits / unitsPerLayout);
    painter->save();
    painter->translate(m_rcPosition.left, m_rcPosition.top);
    painter->setClipRect(QRectF(0, 0, widthUnits, heightUnits), Qt::IntersectClip);
    painter->scale(unitsPerLayout, unitsPerLayout);
    QAbstractTextDocumentLayout::PaintContext paint;
    paint.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(painter, paint);
    painter->restore();
}
