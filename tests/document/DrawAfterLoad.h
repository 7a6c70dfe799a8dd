#pragma once
// The fuzz tests of the document's readers draw what they loaded, as the
// views do after an open, a paste or an undo: stickers holding every object
// kind with its decorations are stored, damaged, read back and drawn.

#include "DocumentTestSupport.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "support/EveryKind.h"
#include "support/ObjectDrawing.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace DrawAfterLoad {

// A sticker with a small picture and every object kind.
inline CSheel* StickerWithEveryKind(int index)
{
    auto* sticker = new CSheel;
    sticker->SetImage(MakePicture(80, 80, RGB(200, 220, 240)));
    sticker->SetRect({2, 2, 78, 78});
    EveryKind::Fill(*sticker->GetObjects());
    sticker->SetIndex(index);
    return sticker;
}

// What the views make of a sticker: the editing view at 100 % when its
// picture is of a size the view renders, and the sheet preview's small copy.
inline void DrawSticker(CSheel& sticker, const CSheelArray* stickers)
{
    const Size picture = sticker.GetImageSize();
    const int w = std::abs(picture.cx), h = std::abs(picture.cy);
    const Rect preview = w > 0 && h > 0 ? FitRectInside(Rect{0, 0, 120, 90}, Rect{0, 0, w, h}) : Rect{0, 0, 120, 90};
    const Rect shown[] = {Rect{0, 0, w, h}, preview};
    for (const Rect& dest : shown) {
        if (dest.IsEmpty() || double(dest.Width()) * dest.Height() > 200.0 * 200.0)
            continue;
        QImage canvas(dest.Width(), dest.Height(), QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        CViewContext context;
        context.m_rcDest = dest;
        context.m_rcSource = {0, 0, w, h};
        context.m_rcSticker = dest;
        context.m_nStickerIndex = sticker.GetIndex();
        context.m_bNoShapeClip = 1;
        context.m_pDC = &painter;
        sticker.Draw(&painter, &context, stickers);
    }
}

inline void DrawStickers(const CSheelArray& stickers)
{
    for (int i = 0; i < stickers.GetSize(); ++i)
        if (CSheel* sticker = stickers.GetAt(i))
            DrawSticker(*sticker, &stickers);
}

// A list drawn as the editing view draws a sticker's objects, 1:1.
inline void DrawObjects(CObjectList& list)
{
    ObjectDrawing::DrawList(list, 100, 100);
}

} // namespace DrawAfterLoad
