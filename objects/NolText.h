#pragma once
// The text object of a sticker: lines of text in one font with up to five
// decorations (fill, shadow, outline, frame, background), laid out straight,
// turned, stretched to its rectangle, mirrored or along an arc, and drawn
// from glyph outlines.
//
// Layout modes: 0 rotatable (the text keeps its proportions and turns with
// its escapement, painted with the system's glyph rendering), 1 stretched to
// the rectangle, 2 along an arc, 3 mirrored; 1 to 3 are painted from the
// outline path.

#include "objects/GdiPath.h"
#include "objects/LogFont.h"
#include "objects/NolObject.h"
#include "objects/TextAttr.h"
#include "objects/TextTracker.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CTextShaper;
class CViewContext;
struct CFontDlgData;

class CNolText : public CNolObject {
public:
    static constexpr int kRecordVersion = 11;
    static constexpr int kOldRotationHint = 62006;
    enum LayoutMode { layoutRotatable = 0, layoutStretched = 1, layoutArc = 2, layoutMirrored = 3 };

    CNolText();
    // Text pasted from the clipboard: the default text with the given string.
    explicit CNolText(const QString& text);
    ~CNolText() override;

    using PlaceholderExpander = QString (*)(const QString& text, const CViewContext& context, bool rich);
    // The document installs its placeholder expansion here; without it texts
    // are drawn as stored.
    static void SetPlaceholderExpander(PlaceholderExpander expander) { s_expander = expander; }
    static PlaceholderExpander GetPlaceholderExpander() { return s_expander; }

    // ---- attributes ----
    void ResetAttributes() { m_attr.Reset(); }
    // Takes both when the text is usable and recomputes the rectangles.
    BOOL SetTextAndFont(const QString& text, const LOGFONT& font);
    // The text, its placeholders expanded against the context when asked to.
    QString GetText(const CViewContext* context) const;
    // GetText split at CR LF; an empty line is the element "\r\n" itself.
    void SplitLines(QStringList& out, const CViewContext* context) const;
    static BOOL IsUsable(const QString& text) { return !text.isEmpty() && text != QStringLiteral("\r\n"); }
    int GetLayoutMode() const;
    void ExchangeDialog(CFontDlgData& data, BOOL toObject);
    // Runs the property dialog for a new or edited text at the context's
    // mouse point; FALSE, with the object unchanged, when there is no view or
    // the dialog is cancelled or left without text.
    BOOL Construct(const LOGFONT& font, CViewContext* context);

    // ---- layout ----
    // Lays the text out at the font height into `out` (0: the display height).
    void LayoutText(int height, CGdiPath& out, const Rect& origin, CViewContext* context);
    int GetDisplayFontHeight(const CViewContext* context) const;
    // Recomputes the position, outline and extent rectangles from a layout.
    void RecalcExtent(CViewContext* context);
    // Where the glyphs land when the text is drawn with the context, in
    // sticker coordinates: with its placeholders expanded for the sticker
    // drawn, which the rectangles measured without a sticker do not know.
    Rect GetGlyphExtent(CViewContext* context);
    // Per line, the bytes of the blank run at each end (a full-width blank is
    // two); nothing without an active document.
    static void CountBlanks(const QStringList& lines, std::vector<int>& leading, std::vector<int>& trailing);
    int GetTextAlign() const;
    BOOL IsJustified() const { return m_attr.m_nTextLocation == CTextAttr::locJustify; }
    Point GetArcAnchor() const;

    // ---- drawing ----
    void SetSoftFromDecoration(CGdiPath& path, const CTextDecoration& decoration) const;
    // How far laid-out glyphs with these bounds move to stand in the position
    // rectangle as the text location says, in the text's own unturned frame.
    QPointF GetAlignOffset(const QRectF& glyphs, const Rect& position) const;

    // ---- the base's virtual operations ----
    void SaveLoadDefaults(BOOL save) override;
    BOOL IsRotatable() override { return m_attr.m_bKeepAspect != 0; }
    void SetAngle(double angle) override;
    Rect GetBoundRect() override;
    Size GetScaledSize(double factor) override;
    Size GetDecorationExtent(double factor) override;
    Rect GetOuterRect() override;
    void SerializeCurrent(CArchive& ar) override { Serialize(ar, kRecordVersion, 0); }
    BOOL GetAntiAlias() override { return m_bAntiAlias == 1; }
    double GetAngle() override;
    BOOL Rotate(double degrees) override;
    void SetDefaultName(int number) override;
    void GetInfoStrings(QStringList& out) override;
    void Clone(CNolObject*& object) override;
    Size GetSize() override;
    void Serialize(CArchive& ar, int sectionVersion, int flag) override;
    void Draw(QPainter* painter, CViewContext* context) override;
    int EditProperties(CViewContext* context) override;

    // ---- interaction (moving, resizing, turning on the editing view) ----
    Rect SetRect(const Rect& rect) override { return SetRect(rect, FALSE_); }
    // With scaleFont the font height follows the mean of the two size ratios.
    Rect SetRect(const Rect& rect, BOOL scaleFont);
    BOOL HitTest(int x, int y, CViewContext* context) override;
    // Arc text: the point lies in the band of the glyphs along the circle.
    BOOL HitTestArcBand(int x, int y) const;
    BOOL OnSetCursor(CObjectHost* view, int hitCode, int message, CViewContext* context) override;
    void GetTracker(CObjectTracker& out, CViewContext* context) override;
    BOOL Track(CViewContext* context, CObjectHost* view, int x, int y, int flag, int scrollX, int scrollY,
               Qt::KeyboardModifiers modifiers = {}) override;
    BOOL TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers = {}) override;
    void DrawSelection(QPainter* painter, CViewContext* context) override;
    void EndDrag(int dx, int dy) override;
    void BeginDrag(int dx, int dy) override;
    CTextTracker& GetTextTracker() { return m_textTracker; }

    double m_dArcSweep = 0.0;
    double m_dArcRadius = 0.0;
    CTextAttr m_attr;
    LOGFONT m_logFont;
    Rect m_rcOutline;
    Point m_ptArcAnchor;
    int m_bArcAnchorValid = 0;
    Rect m_rcExtent;

private:
    void DrawArcSelection(QPainter* painter, CViewContext* context);

    CTextTracker m_textTracker;
    int m_nTrackStartWidth = 0;

    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void DrawPathText(QPainter* painter, CViewContext* context);
    void DrawRotatableText(QPainter* painter, CViewContext* context);
    // The largest enabled width among frame, shadow and outline.
    int LargestDecorationWidth() const;
    bool AnyFrameDecoration() const;
    LOGFONT LayoutFont(int height) const;
    // A layout before the outline path takes it in whole units: the lines
    // laid out (placeholders expanded) and the shaper that placed them (and
    // knows their bold width), the glyph outlines (when asked for), the
    // bounds of their points, the blank margins common to every line.
    struct LaidOutText {
        QStringList lines;
        std::shared_ptr<const CTextShaper> shaper;
        QPainterPath path;
        QRectF glyphs;
        Rect margins;
        // The glyphs' bounds with the margins, exact: a text is placed by
        // them, so that it lands alike at every resolution, on screen and on paper.
        QRectF Bounds() const;
    };
    // LayoutText's work, with or without the outlines (arc text always has
    // them); LayoutText takes them into its path and mirrors a mirrored text.
    LaidOutText LayOutGlyphs(int height, const Rect& origin, CViewContext* context, bool outlines);

    static inline PlaceholderExpander s_expander = nullptr;
};
