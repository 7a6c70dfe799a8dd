#pragma once
// The shape object of a sticker: a rectangle, rounded rectangle, ellipse,
// diamond, heart or star, drawn with an outline pen, a fill brush or a
// two-colour gradient, at any rotation. Its position may be inverted; it is
// drawn like the normalised rectangle.

#include "objects/NolObject.h"

#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <functional>

// The figure's own settings (what the background mode keeps aside).
struct CShapeStyle {
    // The kinds and the draw ways in the order the dialog lists them.
    static QStringList Kinds();
    static QStringList DrawWays();
    static QString OutlineOnly() { return QStringLiteral("境界線のみ"); }
    static QString FillOnly() { return QStringLiteral("塗りつぶし"); }
    static QString NoDrawing() { return QStringLiteral("描画しない"); }

    QString m_strShape = QStringLiteral("四角形");
    // Any text but the three above draws outline and fill (the default
    // "境界線" included).
    QString m_strDrawWay = QStringLiteral("境界線");
    COLORREF m_crPen = 0;
    COLORREF m_crBrush = 0xFFFFFF;
    int m_nPenWidth = 5;      // sticker pixels
    int m_nEffect = 5;        // corner size of an unrotated rounded rectangle

    bool operator==(const CShapeStyle&) const = default;
};

// What the shape dialog edits: the style and the gradient.
struct CShapeDlgData {
    CShapeStyle m_style;
    int m_nGradientKind = 0;
    COLORREF m_crGradientStart = 0x0000FF;
    COLORREF m_crGradientEnd = 0x00FFFF;
};

class CNolShape : public CNolObject {
public:
    static constexpr int kRecordVersion = 3;
    static QString Tag() { return QStringLiteral("NOLSHAPE"); }

    CNolShape();
    ~CNolShape() override;

    void ExchangeDialogData(CShapeDlgData& data, BOOL toObject);

    // ---- the base's virtual operations ----
    void SaveLoadDefaults(BOOL save) override;
    void ClearBackground() override;
    void SetBackground() override;
    Rect GetBoundingRect() override;
    BOOL Rotate(double angle) override;
    void SetDefaultName(int number) override;
    void GetInfoStrings(QStringList& out) override;
    void Clone(CNolObject*& object) override;
    Size GetSize() override;
    void Serialize(CArchive& ar, int sectionVersion, int flag) override;
    void Draw(QPainter* painter, CViewContext* context) override;
    int EditProperties(CViewContext* context) override;
    BOOL RunPropertyDialog(CViewContext* context) override;

    CShapeStyle m_style;
    // Kept while the background mode is on.
    CShapeStyle m_savedStyle;
    Rect m_rcSaved;

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    // The brush of the fill: solid, or the gradient over the turned extent.
    QBrush MakeFillBrush(QPainter* painter) const;
    void DrawUnrotated(QPainter* painter, const Rect& r) const;
    // The figure's closed outline over the rectangle, turned by the angle.
    QPainterPath FigurePath(const QPainter& painter, const Rect& r) const;
};

// Runs the shape dialog (ShapeDlg.cpp); true after OK with the data changed.
bool RunShapeDialog(CShapeDlgData& data);
// Tests put a runner in the dialog's place; null puts the dialog back.
void SetShapeDialogRunner(std::function<bool(CShapeDlgData&)> runner);
