#include "objects/NolText.h"

#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "common/StringHelpers.h"
#include "objects/FontDlgData.h"
#include "objects/ObjectHost.h"
#include "objects/ViewContext.h"
#include "platform/Archive.h"
#include "platform/Codepage932.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const QString kSection = QStringLiteral("Text");
constexpr double kRadiansToTenths = 572.9577951471996;     // 1800 / 3.1415926535
constexpr double kTenthsToRadians = 0.0017453292519444444;  // 3.1415926535 / 1800

// The spacings, widths and circle centre of a damaged record kept to what
// the drawing arithmetic holds.
void KeepToRecordRange(CTextAttr& a)
{
    for (CTextDecoration* d : {&a.m_fill, &a.m_shadow, &a.m_outline, &a.m_frame, &a.m_background}) {
        d->m_nWidth = CNolObject::ClampRecordValue(d->m_nWidth);
        d->m_nBlur = CNolObject::ClampRecordValue(d->m_nBlur);
        d->m_nTransparency = CNolObject::ClampRecordValue(d->m_nTransparency);
    }
    a.m_nCharExtra = CNolObject::ClampRecordValue(a.m_nCharExtra);
    a.m_nLineExtra = CNolObject::ClampRecordValue(a.m_nLineExtra);
    a.m_ptCircleCenter = CNolObject::ClampRecordPoint(a.m_ptCircleCenter);
}

}  // namespace

CNolText::CNolText()
{
    m_strType = QStringLiteral("NOLTEXT");
    ResetAttributes();
    m_bAntiAlias = 0;
    m_bNoRotateHandle = 0;
    m_bKeepAspect = 0;
    m_tracker.m_bKeepAspect = 0;
    m_rcRotateHandle = {};
    SaveLoadDefaults(FALSE_);
    // A new text never starts mirrored; the document loads the defaults once
    // more before it runs Construct, and that load applies the mirror flag.
    m_ptArcAnchor = {};
    m_attr.m_bMirror = 0;
}

CNolText::CNolText(const QString& text)
    : CNolText()
{
    m_attr.m_strText = text;
}

CNolText::~CNolText() = default;

// ---- attributes -------------------------------------------------------------------

BOOL CNolText::SetTextAndFont(const QString& text, const LOGFONT& font)
{
    if (!IsUsable(text))
        return FALSE_;
    m_attr.m_strText = text;
    m_logFont = font;
    CViewContext empty;
    RecalcExtent(&empty);
    return TRUE_;
}

QString CNolText::GetText(const CViewContext* context) const
{
    if (m_attr.m_bExpandPlaceholders && s_expander) {
        static const CViewContext empty;
        return s_expander(m_attr.m_strText, context ? *context : empty, false);
    }
    return m_attr.m_strText;
}

void CNolText::SplitLines(QStringList& out, const CViewContext* context) const
{
    SplitString(out, GetText(context), QStringLiteral("\r\n"));
}

int CNolText::GetLayoutMode() const
{
    if (m_attr.m_bCircleText)
        return layoutArc;
    if (m_attr.m_bMirror)
        return layoutMirrored;
    if (!m_attr.m_bKeepAspect)
        return layoutStretched;
    return layoutRotatable;
}

void CNolText::ExchangeDialog(CFontDlgData& data, BOOL toObject)
{
    if (toObject) {
        m_attr = data.m_attr;
        m_logFont = data.m_font;
        m_bAntiAlias = data.m_bAntiAlias;
        return;
    }
    data.m_font = m_logFont;
    data.m_attr = m_attr;
    data.m_bAntiAlias = m_bAntiAlias;
    data.m_nAngleDegrees = RoundToInt(m_logFont.lfEscapement * 0.1);
    data.m_bSizeChanged = false;
    data.m_bAngleChanged = false;
    if (CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("BeRemainText"), 1) == 0)
        data.m_attr.m_strText.clear();
}

BOOL CNolText::Construct(const LOGFONT& font, CViewContext* context)
{
    if (!context || !context->m_pView)
        return FALSE_;
    m_logFont = font;
    // A height beyond any real font (left over from a damaged setting) falls
    // back to the program's default size.
    m_logFont.lfHeight = UsableFontHeight(m_logFont.lfHeight);

    CFontDlgData data;
    ExchangeDialog(data, FALSE_);
    const LONG oldHeight = m_logFont.lfHeight;
    if (!RunFontDialog(data) || !IsUsable(data.m_attr.m_strText)) {
        m_logFont = font;
        return FALSE_;
    }

    CGdiPath oldPath;
    LayoutText(oldHeight, oldPath, Rect{}, context);
    const Rect oldBounds = oldPath.GetBoundRect();

    ExchangeDialog(data, TRUE_);
    m_logFont.lfQuality = 2;
    m_logFont.lfEscapement = data.m_nAngleDegrees * 10;
    WrapValue(m_logFont.lfEscapement, 3600);
    if (!data.m_bSizeChanged && !data.m_bAngleChanged && !m_attr.m_bCircleText)
        m_logFont.lfHeight = oldHeight;

    CGdiPath newPath;
    const int savedMirror = m_attr.m_bMirror;
    m_attr.m_bMirror = 0;
    LayoutText(m_logFont.lfHeight, newPath, Rect{}, context);
    const Rect newBounds = newPath.GetBoundRect();
    const int w = newBounds.Width();
    const int h = newBounds.Height();
    const int x = context->m_ptMouse.x;
    const int y = context->m_ptMouse.y;

    Rect position{x, y, x + w, y + h};
    switch (GetLayoutMode()) {
    case layoutRotatable:
        if (GetAngle() != 0.0)
            position = RectFromCenter(x, y, w, h);
        break;
    case layoutArc:
        break;
    default: {
        const double a = AngleToRadians(-m_logFont.lfEscapement, 3600);
        const double c = std::cos(a);
        const double ow = std::abs(oldBounds.Width());
        const double oh = std::abs(oldBounds.Height());
        const double nw = std::abs(w);
        const double nh = std::abs(h);
        const double bw = (nw - ow) * c + ow;
        const double bh = (nh - oh) * c + oh;
        const int width = std::abs(m_rcPosition.Width());
        const int height = std::abs(m_rcPosition.Height());
        if (width == 0 || height == 0 || ow == 0 || oh == 0) {
            m_rcPosition = position;
            RecalcExtent(context);
            position = m_rcPosition;
        } else {
            position = {x, y, x + std::abs(TruncToInt(bw * width / ow)), y + std::abs(TruncToInt(bh * height / oh))};
        }
        break;
    }
    }
    m_rcOutline = position;
    m_attr.m_bMirror = savedMirror;
    SetRectFromTracker(position, x, y, context->m_pView);
    return TRUE_;
}

// ---- the base's operations ----------------------------------------------------------

void CNolText::SetAngle(double angle)
{
    m_logFont.lfEscapement = TruncToInt(angle * kRadiansToTenths);
    WrapValue(m_logFont.lfEscapement, 3600);
}

double CNolText::GetAngle()
{
    return m_attr.m_bKeepAspect ? m_logFont.lfEscapement * kTenthsToRadians : 0.0;
}

BOOL CNolText::Rotate(double degrees)
{
    m_logFont.lfEscapement = TruncToInt(m_logFont.lfEscapement - degrees * 10);
    WrapValue(m_logFont.lfEscapement, 3600);
    return TRUE_;
}

void CNolText::SetDefaultName(int number)
{
    m_strName = QStringLiteral("テキスト %1").arg(number);
}

void CNolText::GetInfoStrings(QStringList& out)
{
    out.clear();
    QString flags;
    if (m_bAntiAlias == 1)
        flags += QStringLiteral("AEあり");
    if (m_attr.m_bCircleText)
        flags += QStringLiteral("円形文字");
    out << m_strName << GetTransparencyText() << QStringLiteral("Text")
        << QStringLiteral("%1 : %2").arg(flags, m_attr.m_strText);
}

void CNolText::Clone(CNolObject*& object)
{
    auto* copy = new CNolText;
    copy->m_attr = m_attr;
    copy->m_logFont = m_logFont;
    copy->m_rcPosition = m_rcPosition;
    copy->m_rcOutline = m_rcOutline;
    copy->m_strName = m_strName;
    copy->m_bAntiAlias = m_bAntiAlias;
    object = copy;
}

int CNolText::LargestDecorationWidth() const
{
    int largest = 0;
    for (const CTextDecoration* d : {&m_attr.m_frame, &m_attr.m_shadow, &m_attr.m_outline})
        largest = std::max(largest, d->m_bEnabled ? d->m_nWidth : 0);
    return largest;
}

bool CNolText::AnyFrameDecoration() const
{
    return m_attr.m_frame.m_bEnabled || m_attr.m_shadow.m_bEnabled || m_attr.m_outline.m_bEnabled;
}

Size CNolText::GetDecorationExtent(double factor)
{
    const int d = TruncToInt(LargestDecorationWidth() * factor);
    return {d, d};
}

Rect CNolText::GetOuterRect()
{
    if (m_attr.m_bCircleText)
        return GetBoundRect();
    Rect r = m_rcPosition;
    if (AnyFrameDecoration())
        InflateRect(r, LargestDecorationWidth(), LargestDecorationWidth());
    return r;
}

Rect CNolText::GetBoundRect()
{
    if (!m_attr.m_bCircleText)
        return GetOuterRect();
    CViewContext empty;
    RecalcExtent(&empty);
    Rect r = m_rcExtent;
    InflateRect(r, 10, 10);
    if (AnyFrameDecoration())
        InflateRect(r, LargestDecorationWidth(), LargestDecorationWidth());
    return r;
}

Size CNolText::GetScaledSize(double factor)
{
    if (!m_attr.m_bCircleText)
        return CNolObject::GetScaledSize(factor);
    const Rect r = GetBoundRect();
    return {std::abs(TruncToInt(r.Width() * factor)), std::abs(TruncToInt(r.Height() * factor))};
}

Size CNolText::GetSize()
{
    const Rect r = GetBoundRect();
    return {r.Width(), r.Height()};
}

int CNolText::EditProperties(CViewContext* context)
{
    const Rect old = m_rcPosition;
    if (!context)
        return 0;
    const Point savedMouse = context->m_ptMouse;
    context->m_ptMouse = {m_rcPosition.left, m_rcPosition.top};
    const BOOL done = Construct(m_logFont, context);
    context->m_ptMouse = savedMouse;
    if (!done)
        return 0;
    CNolObject::EditProperties(context);
    SaveLoadDefaults(TRUE_);
    if (GetAngle() != 0.0) {
        Rect moved = m_rcPosition;
        CenterRectOn(old.left, old.top, old.right, old.bottom, moved);
        m_rcPosition = moved;
        m_rcOutline = moved;
    }
    return 1;
}

// ---- settings ---------------------------------------------------------------------------

void CNolText::SaveLoadDefaults(BOOL save)
{
    if (!QCoreApplication::instance())
        return;
    auto readInt = [](const char* entry, int def) {
        return CProfileHelper::GetProfileInt(kSection, QString::fromLatin1(entry), def);
    };
    auto writeInt = [](const char* entry, int value) {
        CProfileHelper::WriteProfileInt(kSection, QString::fromLatin1(entry), value);
    };
    LOGFONT& f = m_logFont;
    CTextAttr& a = m_attr;
    if (!save) {
        f.lfHeight = UsableFontHeight(readInt("lfHeight", kDefaultFontHeight));
        f.lfWidth = readInt("lfWidth", 0);
        f.lfEscapement = readInt("lfEscapement", 0);
        f.lfOrientation = readInt("lfOrientation", 0);
        f.lfWeight = readInt("lfWeight", 0);
        f.lfItalic = BYTE(readInt("lfItalic", 0));
        f.lfUnderline = BYTE(readInt("lfUnderline", 0));
        f.lfStrikeOut = BYTE(readInt("lfStrikeOut", 0));
        f.lfCharSet = BYTE(readInt("lfCharSet", 128));
        f.lfOutPrecision = BYTE(readInt("lfOutPrecision", 2));
        f.lfClipPrecision = BYTE(readInt("lfClipPrecision", 2));
        f.lfQuality = BYTE(readInt("lfQuality", 2));
        f.lfPitchAndFamily = BYTE(readInt("lfPitchAndFamily", 0));
        SetFaceName(f, CProfileHelper::GetProfileString(kSection, QStringLiteral("lfFaceName"),
                                                        QStringLiteral("ＭＳ Ｐゴシック")));
        a.m_outline.m_color = COLORREF(readInt("cBag", 0xFF));
        a.m_shadow.m_color = COLORREF(readInt("cShadow", 0xFF0000));
        a.m_background.m_color = COLORREF(readInt("cBack", 0xFFFF00));
        a.m_frame.m_color = COLORREF(readInt("cRect", 0xFF00));
        a.m_outline.m_bEnabled = readInt("bBag", 0);
        a.m_shadow.m_bEnabled = readInt("bShadow", 0);
        a.m_background.m_bEnabled = readInt("bBack", 0);
        a.m_frame.m_bEnabled = readInt("bRect", 0);
        a.m_outline.m_nWidth = readInt("dBag", 3);
        a.m_frame.m_nWidth = readInt("dRect", 10);
        a.m_shadow.m_nWidth = readInt("dShadow", 5);
        a.m_fill.m_color = COLORREF(readInt("TextColor", 0));
        a.m_nCharExtra = readInt("Extra", 0);
        a.m_nLineExtra = readInt("LineExtra", 0);
        a.m_nCurveDirection = readInt("CurveDirection", 0);
        a.m_nTextLocation = readInt("TextLocation", 0);
        a.m_bKeepAspect = readInt("FixXYRate", 1);
        a.m_shadow.m_nTransparency = readInt("alphaShadow", 0);
        a.m_shadow.m_nBlur = readInt("softShadow", 0);
        m_bAntiAlias = readInt("bAnti", 0);
        const int count = readInt("ContentNum", 0);
        QString text;
        for (int i = 0; i < count; ++i) {
            const QString line = CProfileHelper::GetProfileString(kSection, QStringLiteral("Content%1").arg(i),
                                                                  QStringLiteral("ノルク"));
            text = text.isEmpty() ? line : QStringLiteral("%1\r\n%2").arg(text, line);
        }
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        a.m_strText = text;
        a.m_bMirror = readInt("bMirror", 0);
        return;
    }
    writeInt("lfWidth", f.lfWidth);
    writeInt("lfEscapement", f.lfEscapement);
    writeInt("lfOrientation", f.lfOrientation);
    writeInt("lfWeight", f.lfWeight);
    writeInt("lfItalic", f.lfItalic);
    writeInt("lfUnderline", f.lfUnderline);
    writeInt("lfHeight", f.lfHeight);
    writeInt("lfStrikeOut", f.lfStrikeOut);
    writeInt("lfCharSet", f.lfCharSet);
    writeInt("lfOutPrecision", f.lfOutPrecision);
    writeInt("lfClipPrecision", f.lfClipPrecision);
    writeInt("lfQuality", f.lfQuality);
    writeInt("lfPitchAndFamily", f.lfPitchAndFamily);
    CProfileHelper::WriteProfileString(kSection, QStringLiteral("lfFaceName"), GetFaceName(f));
    writeInt("TextColor", int(a.m_fill.m_color));
    writeInt("cBag", int(a.m_outline.m_color));
    writeInt("cShadow", int(a.m_shadow.m_color));
    writeInt("cBack", int(a.m_background.m_color));
    writeInt("cRect", int(a.m_frame.m_color));
    writeInt("bBag", a.m_outline.m_bEnabled);
    writeInt("bShadow", a.m_shadow.m_bEnabled);
    writeInt("bBack", a.m_background.m_bEnabled);
    writeInt("bRect", a.m_frame.m_bEnabled);
    writeInt("dBag", a.m_outline.m_nWidth);
    writeInt("dRect", a.m_frame.m_nWidth);
    writeInt("dShadow", a.m_shadow.m_nWidth);
    writeInt("softShadow", a.m_shadow.m_nBlur);
    writeInt("alphaShadow", a.m_shadow.m_nTransparency);
    writeInt("bAnti", m_bAntiAlias);
    writeInt("Extra", a.m_nCharExtra);
    writeInt("LineExtra", a.m_nLineExtra);
    writeInt("CurveDirection", a.m_nCurveDirection);
    writeInt("TextLocation", a.m_nTextLocation);
    writeInt("FixXYRate", a.m_bKeepAspect);
    // Placeholders are stored expanded, as the last text showed them.
    QStringList lines;
    CViewContext empty;
    SplitLines(lines, &empty);
    writeInt("ContentNum", int(lines.size()));
    CProfileHelper::WriteProfileString(kSection, QStringLiteral("Content"), QString());
    for (int i = 0; i < lines.size(); ++i)
        CProfileHelper::WriteProfileString(kSection, QStringLiteral("Content%1").arg(i), lines[i]);
    writeInt("bMirror", a.m_bMirror);
}

// ---- the record ------------------------------------------------------------------------

void CNolText::Serialize(CArchive& ar, int /*sectionVersion*/, int /*flag*/)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CNolText::Store(CArchive& ar)
{
    const CTextAttr& a = m_attr;
    ar << int32_t(kRecordVersion);
    const QByteArray font = LogFontToBytes(m_logFont);
    ar.Write(font.constData(), font.size());
    ar << uint32_t(a.m_fill.m_color);
    ar << a.m_strText;
    ar << m_rcOutline << m_rcPosition;
    ar << int32_t(0) << int32_t(0) << int32_t(0);
    ar << m_strName;
    ar << int32_t(m_bAntiAlias);
    ar << int32_t(a.m_background.m_bEnabled) << int32_t(a.m_outline.m_bEnabled) << int32_t(a.m_frame.m_bEnabled)
       << int32_t(a.m_shadow.m_bEnabled);
    ar << uint32_t(a.m_background.m_color) << uint32_t(a.m_outline.m_color) << uint32_t(a.m_frame.m_color)
       << uint32_t(a.m_shadow.m_color);
    ar << int32_t(a.m_outline.m_nWidth) << int32_t(a.m_frame.m_nWidth);
    ar << int32_t(a.m_nCharExtra);
    ar << a.m_ptCircleCenter;
    ar << int32_t(a.m_bCircleText) << int32_t(a.m_nCurveDirection) << int32_t(a.m_nTextLocation);
    ar << int32_t(a.m_bKeepAspect);
    ar << int32_t(a.m_shadow.m_nWidth);
    ar << int32_t(a.m_nLineExtra);
    ar << int32_t(a.m_bMirror);
    ar << int32_t(m_nTransparency) << int32_t(m_bLock);
    ar << int32_t(a.m_fill.m_nBlur) << int32_t(a.m_shadow.m_nTransparency) << int32_t(a.m_shadow.m_nBlur);
}

void CNolText::Load(CArchive& ar)
{
    // Everything is read into locals first: a record that ends early leaves
    // the object as it was.
    CTextAttr a;
    a.Reset();
    int32_t version = ar.Get<int32_t>();
    if (version < 0)
        throw CArchiveException(CArchiveException::badFormat,
                                QStringLiteral("text record version %1 is not known").arg(version));
    version = std::min(version, int32_t(kRecordVersion));  // a newer record is read as the newest known
    LOGFONT font = LogFontFromBytes(ar.ReadBytes(LOGFONT::kByteSize));
    a.m_fill.m_color = ar.Get<uint32_t>();
    a.m_strText = ar.ReadString();
    Rect outline = ar.Get<Rect>();
    Rect position = ar.Get<Rect>();
    const int32_t legacy1 = ar.Get<int32_t>();
    const auto legacy2 = ar.Get<uint32_t>();
    const int32_t legacy3 = ar.Get<int32_t>();
    QString name = m_strName;
    int antiAlias = 0;
    if (legacy3 == 1) {
        a.m_outline.m_bEnabled = 1;
        a.m_outline.m_color = legacy2;
    } else if (legacy3 == 2) {
        a.m_shadow.m_bEnabled = 1;
        a.m_shadow.m_color = legacy2;
    }
    a.m_bKeepAspect = 1;
    if (legacy1 != 0)
        font.lfEscapement = 2700;
    if (version >= 1)
        name = ar.ReadString();
    if (version >= 2)
        antiAlias = ar.Get<int32_t>();
    if (version >= 3) {
        a.m_background.m_bEnabled = ar.Get<int32_t>();
        a.m_outline.m_bEnabled = ar.Get<int32_t>();
        a.m_frame.m_bEnabled = ar.Get<int32_t>();
        a.m_shadow.m_bEnabled = ar.Get<int32_t>();
        a.m_background.m_color = ar.Get<uint32_t>();
        a.m_outline.m_color = ar.Get<uint32_t>();
        a.m_frame.m_color = ar.Get<uint32_t>();
        a.m_shadow.m_color = ar.Get<uint32_t>();
        a.m_outline.m_nWidth = ar.Get<int32_t>();
        ar.Get<int32_t>();  // the stored frame width: the frame always had the outline's width
        a.m_frame.m_nWidth = a.m_outline.m_nWidth;
    }
    if (version >= 4)
        a.m_nCharExtra = ar.Get<int32_t>();
    if (version >= 5) {
        a.m_ptCircleCenter = ar.Get<Point>();
        a.m_bCircleText = ar.Get<int32_t>();
        a.m_nCurveDirection = ar.Get<int32_t>();
        a.m_nTextLocation = ar.Get<int32_t>();
    }
    if (version >= 6)
        a.m_bKeepAspect = ar.Get<int32_t>();
    if (version >= 7)
        a.m_shadow.m_nWidth = ar.Get<int32_t>();
    if (version >= 8)
        a.m_nLineExtra = ar.Get<int32_t>();
    if (version >= 9)
        a.m_bMirror = ar.Get<int32_t>();
    int transparency = 0;
    int lock = 0;
    if (version >= 10) {
        transparency = ar.Get<int32_t>();
        lock = ar.Get<int32_t>();
    }
    if (version >= 11) {
        a.m_fill.m_nBlur = ar.Get<int32_t>();
        a.m_shadow.m_nTransparency = ar.Get<int32_t>();
        a.m_shadow.m_nBlur = ar.Get<int32_t>();
    }
    // The escapement is an angle in tenths of a degree; a damaged record may hold any value.
    WrapValue(font.lfEscapement, 3600);
    KeepToRecordRange(a);

    m_attr = a;
    m_logFont = font;
    m_rcOutline = ClampRecordRect(outline);
    m_rcPosition = ClampRecordRect(position);
    m_strName = name;
    m_bAntiAlias = antiAlias;
    if (version >= 10) {
        m_nTransparency = transparency;
        m_bLock = lock;
    }
    if (version <= 10 && GetAngle() != 0.0) {
        if (CObjectHost* main = CObjectHost::MainWindow())
            main->ShowHint(kOldRotationHint);
    }
}
