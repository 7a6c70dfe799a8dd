#pragma once
// The line object of a sticker: a line from (left, top) to (right, bottom)
// of its position, straight or curly (two Bezier curves that swing out to
// one side and loop back), with optional arrow heads at either end. The
// position may be inverted and may have no width or height.

#include "objects/LineTracker.h"
#include "objects/NolObject.h"

#include <QString>
#include <QStringList>

#include <functional>

// The line's fourteen settings, in their stored order.
struct CLineStyle {
    enum Kind { kindStraight = 0, kindCurly = 1 };

    COLORREF m_crPen = 0;
    int m_nPenWidth = 5;          // sticker pixels
    int m_nKind = kindStraight;
    int m_nCurlAngle = 25;        // degrees between the line and the curve's first tangent
    int m_nCurlHeight = 20;       // sticker pixels; below 1 drawn as 1
    int m_nCurlWidth = 20;        // percent of the line's length; below 1 drawn as 1
    int m_bArrowStart = 0;
    int m_bArrowEnd = 0;
    int m_nArrowAngle = 30;       // degrees
    int m_nArrowLength = 10;      // sticker pixels, added to the pen width
    int m_nArrowWidth = 100;      // percent
    int m_bArrowFilled = 1;
    int m_bArrowLineColor = 1;    // the arrow is filled with the pen colour
    COLORREF m_crArrowFill = 0;

    bool operator==(const CLineStyle&) const = default;
};

// What the line dialog edits, and the zoom its preview draws at.
struct CLineDlgData {
    CLineStyle m_style;
    double m_dPreviewZoom = 1.0;
};

class CNolLine : public CNolObject {
public:
    static constexpr int kRecordVersion = 2;
    static QString Tag() { return QStringLiteral("NOLLINE"); }

    CNolLine();
    ~CNolLine() override;

    // ---- the base's virtual operations ----
    // Whether the point lies on the line's rectangle widened by its pen.
    BOOL HitTest(int x, int y, CViewContext* context) override;
    void SaveLoadDefaults(BOOL save) override;
    Rect GetBoundingRect() override;
    void GetTracker(CObjectTracker& out, CViewContext* context) override;
    BOOL Track(CViewContext* context, CObjectHost* view, int x, int y, int flag, int scrollX, int scrollY,
               Qt::KeyboardModifiers modifiers = {}) override;
    void DrawSelection(QPainter* painter, CViewContext* context) override;
    BOOL Rotate(double angle) override;
    void SetDefaultName(int number) override;
    void GetInfoStrings(QStringList& out) override;
    void Clone(CNolObject*& object) override;
    Size GetSize() override;
    void Serialize(CArchive& ar, int sectionVersion, int flag) override;
    void Draw(QPainter* painter, CViewContext* context) override;
    int EditProperties(CViewContext* context) override;
    BOOL RunPropertyDialog(CViewContext* context) override;

    CLineStyle m_style;
    CLineTracker m_lineTracker;

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);
};

// Runs the line dialog (LineDlg.cpp); true after OK with the data changed.
bool RunLineDialog(CLineDlgData& data);
// Tests put a runner in the dialog's place; null puts the dialog back.
void SetLineDialogRunner(std::function<bool(CLineDlgData&)> runner);
