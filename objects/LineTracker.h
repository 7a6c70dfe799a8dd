#pragma once
// The tracker of a line: its rectangle is the line from (left, top) to
// (right, bottom). Shift keeps the length, Ctrl turns in steps of 15 degrees;
// the drag feedback is the line itself, drawn by a copy of the tracked line.

#include "objects/ObjectTracker.h"

class CNolObject;

class CLineTracker : public CObjectTracker {
public:
    static constexpr int kPromptId = 61458;
    static QString Prompt() { return QStringLiteral("Shiftで半径固定、Ctrlで15度ずつ回転できます。"); }

    CLineTracker() { m_bApplyMinSize = 0; }
    explicit CLineTracker(const CObjectTracker& base) : CObjectTracker(base) { m_bApplyMinSize = 0; }
    ~CLineTracker() override;

    BOOL Track(CViewContext* context, CObjectHost* view, int x, int y, BOOL allowInvert,
               Qt::KeyboardModifiers modifiers = {}) override;
    // Two squares beyond the ends of the line.
    void Draw(QPainter* painter) const override;
    // The line where the drag has it, drawn by a copy of the tracked line.
    void DrawFeedback(QPainter* painter) const override;
    // The line as the drag has it now (client pixels).
    Rect GetLastLine() const { return m_rcLast; }

    int m_bFirstDraw = 1;
    Rect m_rcLast;
    Rect m_rcReference;
    CNolObject* m_pLine = nullptr;

protected:
    void AdjustRect(int handle, Rect& rect) override;
    void DrawTrackerRect(const Rect& rect) override;
};
