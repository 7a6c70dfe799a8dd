#pragma once
// The base of the label objects a sticker carries (text, rich text, image,
// line, shape). It holds what every object has (position, angle, name, lock,
// transparency, selection and background flags, a rotatable tracker, a
// gradient) and fixes, as virtual operations, how the object list, the views
// and the document commands talk to any object. The base is never placed on a
// sticker itself; its operations are the defaults the kinds inherit.
//
// Coordinates: the position is in pixels of the sticker's picture, y down;
// the angle is in radians, positive counter-clockwise on the screen.

#include "objects/Gradient.h"
#include "objects/ObjectTracker.h"
#include "platform/WinTypes.h"

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <Qt>

#include <memory>

class CArchive;
class CObjectHost;
class CViewContext;
class QPainter;

class CNolObject {
public:
    // Coordinates below this in MoveTo and Offset mean "keep this one".
    static constexpr int kKeepCoordinate = -9999;
    // Render modes: plain, plain through the transparency blend; the image's
    // special modes use other values.
    enum RenderMode { renderPlain = 0, renderTransparent = 2, renderMaskCopy = 4 };
    // Cursor resource of the rotation handle; the hint shown the first time.
    static constexpr int kRotateCursor = 263;
    static constexpr int kRotateHint = 62010;

    // Coordinates and lengths a record may hold: far beyond any sticker, small
    // enough that sums of them and their zoomed values never overflow an int.
    // A damaged record's values are kept to this range as they are read.
    static constexpr int kMaxRecordCoordinate = 1 << 24;
    static int ClampRecordValue(int value);
    static Point ClampRecordPoint(const Point& point);
    static Rect ClampRecordRect(const Rect& rect);

    CNolObject();
    CNolObject(const CNolObject&) = delete;
    CNolObject& operator=(const CNolObject&) = delete;
    virtual ~CNolObject();

    // ---- the virtual operations, in their traditional order ----
    // Replaces the position; returns the previous one.
    virtual Rect SetRect(const Rect& rect);
    // Whether (x, y), sticker coordinates, lies on the object (turned by its angle).
    virtual BOOL HitTest(int x, int y, CViewContext* context);
    virtual void AdjustHitRect(Rect& rect);
    virtual void OnRectScaled(const Rect& oldRect, const Rect& newRect);
    virtual void SaveLoadDefaults(BOOL save);
    virtual BOOL IsRotatable();
    virtual void BuildOutlinePath(QPainterPath& path, CViewContext* context);
    virtual int GetRenderMode();
    // The mask of a special render mode; none and 0 in the base.
    virtual int RenderSpecial(std::unique_ptr<QImage>& mask, CViewContext* context);
    virtual void SetAngle(double angle);
    virtual Rect GetBoundRect();
    virtual void ClearBackground();
    virtual void SetBackground();
    virtual Size GetScaledSize(double factor);
    virtual Size GetDecorationExtent(double factor);
    virtual Size GetOuterSize();
    virtual Rect GetOuterRect();
    virtual Rect GetBoundingRect();
    virtual void SerializeCurrent(CArchive& ar);
    // The cursor over the object: the rotation handle or the tracker's own.
    // The cursor position is the context's mouse point (client pixels).
    virtual BOOL OnSetCursor(CObjectHost* view, int hitCode, int message, CViewContext* context);
    // Fills the object's tracker for the context and returns a copy of it.
    virtual void GetTracker(CObjectTracker& out, CViewContext* context);
    // Starts a drag at the press point (client pixels) with the scroll origin.
    // FALSE when nothing is under the press (or the object is locked).
    virtual BOOL Track(CViewContext* context, CObjectHost* view, int x, int y, int flag, int scrollX, int scrollY,
                       Qt::KeyboardModifiers modifiers = {});
    virtual BOOL GetAntiAlias();
    virtual void DrawSelection(QPainter* painter, CViewContext* context);
    virtual double GetAngle();
    virtual void SetZoom(double zoom);
    // Turns the object by the angle; TRUE when the caller may keep the turn.
    virtual BOOL Rotate(double angle);
    virtual void SetDefaultName(int number);
    virtual void EndDrag(int a, int b);
    virtual void BeginDrag(int a, int b);
    virtual BOOL CanResize();
    // Name, transparency text, type word, description (the base: three strings).
    virtual void GetInfoStrings(QStringList& out);
    // Kinds create the copy when `object` is null; the base copies lock,
    // transparency, position and name into it. The caller owns the copy.
    virtual void Clone(CNolObject*& object);
    virtual Size GetSize();
    // The object's record, beginning with its own version (the type tag that
    // precedes it belongs to the object section).
    virtual void Serialize(CArchive& ar, int sectionVersion, int flag);
    virtual void Draw(QPainter* painter, CViewContext* context);
    virtual int EditProperties(CViewContext* context);
    virtual void SetRectFromTracker(const Rect& rect, int x, int y, CObjectHost* view);
    virtual BOOL RunPropertyDialog(CViewContext* context);
    // The property edit of the kinds that have a dialog: the dialog, then a
    // redraw, and the values kept as the defaults of the next new object.
    int EditThroughDialog(CViewContext* context);

    // ---- the drag, continued: the view feeds moves and the release ----
    virtual void TrackMove(int x, int y, Qt::KeyboardModifiers modifiers = {});
    // TRUE when the object changed (rectangle stored or angle set).
    virtual BOOL TrackEnd(int x, int y, Qt::KeyboardModifiers modifiers = {});
    void TrackCancel();
    bool IsTracking() const { return m_pDrag && m_pDrag->IsTracking(); }
    // The tracker of the running drag (its feedback is painted by the view).
    CObjectTracker* GetDragTracker() const { return m_pDrag.get(); }

    // ---- plain operations ----
    Rect MoveTo(int x, int y);
    Rect Offset(int dx, int dy);
    void SetSelected(BOOL selected) { m_bSelected = selected; }
    void ResetZoom() { m_dZoom = 1.0; }
    // The bounding rectangle in view coordinates (zoomed, plus the scroll origin).
    Rect GetViewRect(const CViewContext* context);
    QString GetTransparencyText() const;
    QString GetTypeTag() const { return m_strType; }
    QString GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }

    int m_bLock = 0;
    int m_nTransparency = 0;
    Rect m_rcRotateHandle;
    int m_bRotateDrag = 0;
    double m_dAngle = 0.0;
    CObjectTracker m_tracker;
    int m_bAllowInvert = 0;
    int m_bSelected = 0;
    int m_bBackground = 0;
    int m_bNoRotateHandle = 1;
    QString m_strType = QStringLiteral("NOTHING");
    Rect m_rcPosition;
    int m_nLastHit = 0;
    int m_bMergeMark = 0;
    int m_bKeepAspect = 1;
    QString m_strName;
    int m_bAntiAlias = 0;
    double m_dZoom = 1.0;
    Point m_ptDragAnchor;
    CGradient m_gradient;
    CViewContext* m_pCurrentContext = nullptr;

protected:
    // The tracker a drag runs on (the line uses its own kind).
    virtual std::unique_ptr<CObjectTracker> CreateDragTracker(const CObjectTracker& filled);
    // Reads the record version and refuses one newer than the kind knows (its
    // fields could not be read correctly) or a negative one.
    static int ReadRecordVersion(CArchive& ar, int newestKnown);

    std::unique_ptr<CObjectTracker> m_pDrag;
    Point m_ptDragScroll;
    CObjectHost* m_pDragView = nullptr;
};
