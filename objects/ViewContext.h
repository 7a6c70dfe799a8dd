#pragma once
// The drawing context: the one record handed to every draw, hit test and
// drag of a sticker and its objects. It says where on the target the sticker
// goes, which part of it is shown, at which scale and scroll position, which
// sticker of the sheet it is (for placeholders and serial numbers), and it
// carries a few pointers one stage of drawing leaves for the next. The
// pointers own nothing; only the picture path is owned (and copied).

#include "platform/WinTypes.h"

#include <QString>
#include <QVector>

#include <vector>

class QPainter;
class CPaperInfo;
class CNolObject;
class CObjectHost;
class CCsvFile;

class CViewContext {
public:
    // The value that identifies a live context; a tracker that keeps a
    // context pointer uses it only while this word holds it.
    static constexpr int kLiveMarker = 415;

    CViewContext() = default;
    CViewContext(const CViewContext&) = default;
    CViewContext& operator=(const CViewContext&) = default;
    ~CViewContext() = default;

    bool IsLive() const { return m_nMarker == kLiveMarker; }

    // The device: every draw goes through this painter (not owned).
    QPainter* m_pDC = nullptr;

    Rect m_rcDest;                 // where the shown part goes on the device (device units)
    Rect m_rcSource;               // the shown part in sticker coordinates
    // The share of the device's resolution at which what must be composited
    // off screen (transparency, blur) is drawn: 1 on screen, 1 or 0.5 in
    // print by the quality setting.
    double m_dLayerShare = 1.0;
    int m_nReserved1 = 0;
    Point m_ptScroll;              // the view's scroll position, device units
    Point m_ptMouse;               // mouse point, client pixels; also an insertion point
    CPaperInfo* m_pPaperBlock = nullptr;
    int m_nSelectMode = 0;         // 0 no frames, 2 every unlocked object, else the selected ones
    Rect m_rcSticker;              // the whole sticker on the target
    int m_nReserved2 = 0;
    CObjectHost* m_pView = nullptr;        // the editing view
    CNolObject* m_pTrackedObject = nullptr; // whose tracker was built last
    int m_nReserved3 = 1;
    int m_bNoShapeClip = 0;
    Size m_szInnerLomm;            // the sticker less its inner margins, tenths of a millimetre
    int m_bSheetOutput = 0;
    Rect m_rcText;                 // output: unrotated extent of the last drawn text
    std::vector<Point>* m_pLineOrigins = nullptr;   // text layout scratch
    std::vector<int>* m_pCharExtras = nullptr;      // text layout scratch
    int m_nPage = 1;
    int m_nPageStep = 0;
    int m_nStickerIndex = -1;
    QString m_strPicturePath;
    int m_nPictureTime = 0;        // seconds; 0 or less means none
    CCsvFile* m_pCsv = nullptr;
    int m_bPrecise = 0;
    int m_nMarker = kLiveMarker;
    int m_nReserved4 = 0;
    double m_dScale = 1.0;         // device units per sticker unit in the editing view
    std::vector<Rect>* m_pRectAccumulator = nullptr; // tracker rectangles of the selected objects
    std::vector<double>* m_pAngleList = nullptr;     // their angles, same order
    int m_nDragMode = 0;           // 1 resize, 2 move, 3 rotate
};
