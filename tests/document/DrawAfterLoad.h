#pragma once
// The fuzz tests of the document's readers draw what they loaded, as the
// views do after an open, a paste or an undo: stickers holding every object
// kind with its decorations are stored, damaged, read back and drawn.

#include "DocumentTestSupport.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "support/Bytes.h"
#include "support/LargeLayers.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace DrawAfterLoad {

inline CNolText* MakeText(const Rect& position, int layout)
{
    auto* text = new CNolText;
    text->m_attr.m_strText = QStringLiteral("見本\r\nAbc");
    text->m_logFont.lfHeight = -16;
    text->m_rcPosition = position;
    CTextAttr& a = text->m_attr;
    a.m_bKeepAspect = layout == 1 ? 0 : 1;
    a.m_bCircleText = layout == 2 ? 1 : 0;
    a.m_bMirror = layout == 3 ? 1 : 0;
    a.m_ptCircleCenter = {position.left + 20, position.top + 60};
    a.m_shadow.m_bEnabled = 1;
    a.m_shadow.m_nBlur = 2;
    a.m_shadow.m_nTransparency = 30;
    a.m_outline.m_bEnabled = 1;
    a.m_frame.m_bEnabled = layout == 0;
    a.m_background.m_bEnabled = layout == 0;
    a.m_fill.m_nBlur = layout == 1 ? 1 : 0;
    a.m_nCharExtra = 2;
    a.m_nLineExtra = 3;
    text->m_logFont.lfEscapement = layout == 0 ? 300 : 0;
    return text;
}

// The rich-text kind through its tag and its record (position, name, RTF,
// plain text), as a file brings it.
inline CNolObject* MakeRichText(const Rect& position)
{
    std::unique_ptr<CNolObject> object = CObjectFactory::Create(QStringLiteral("NOLTEXTRICH"));
    if (!object)
        return nullptr;
    const QByteArray record = Bytes()
                                  .i32(0)
                                  .rect(position.left, position.top, position.right, position.bottom)
                                  .sjis(QStringLiteral("リッチ"))
                                  .sjis(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 IPAGothic;}}\\f0\\fs24 \\b 太字\\b0 abc\\par}"))
                                  .sjis(QStringLiteral("太字abc"));
    QByteArray bytes = record;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    object->Serialize(ar, 2, 0);
    return object.release();
}

// One object of every kind, each with what makes its drawing work hardest:
// texts in all four layouts with blurred, translucent decorations, a rich
// text, a clipped, tiled, keyed and turned picture, a turned heart with a
// gradient, and a curved line with arrows.
inline void FillWithEveryKind(CObjectList& list)
{
    for (int layout = 0; layout < 4; ++layout)
        list.Add(MakeText({4 + 10 * layout, 4, 60 + 10 * layout, 30}, layout));
    if (CNolObject* rich = MakeRichText({5, 40, 70, 70}))
        list.Add(rich);

    auto* image = new CNolImage;
    image->m_dib.CreateBlank(6, 4, 0x0000FF);
    image->m_rcSource = {0, 0, 6, 4};
    image->m_rcPosition = {30, 30, 70, 60};
    image->m_bClip = 1;
    image->m_bKeyColor = 1;
    image->m_bTiled = 1;
    image->m_dAngle = 0.3;
    image->m_nTransparency = 40;
    list.Add(image);

    auto* shape = new CNolShape;
    shape->m_rcPosition = {10, 50, 50, 78};
    shape->m_style.m_strShape = QStringLiteral("ハート型");
    shape->m_gradient.m_nKind = 4;
    shape->m_dAngle = 0.4;
    shape->m_nTransparency = 20;
    list.Add(shape);

    auto* line = new CNolLine;
    line->m_rcPosition = {5, 75, 75, 5};
    line->m_style.m_nKind = 1;
    line->m_style.m_bArrowStart = line->m_style.m_bArrowEnd = 1;
    list.Add(line);
}

// A sticker with a small picture and every object kind.
inline CSheel* StickerWithEveryKind(int index)
{
    auto* sticker = new CSheel;
    sticker->SetImage(MakePicture(80, 80, RGB(200, 220, 240)));
    sticker->SetRect({2, 2, 78, 78});
    FillWithEveryKind(*sticker->GetObjects());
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
        context.m_pLayer = &canvas;
        sticker.Draw(&painter, &context, stickers);
    }
}

inline void DrawStickers(const CSheelArray& stickers)
{
    for (int i = 0; i < stickers.GetSize(); ++i)
        if (CSheel* sticker = stickers.GetAt(i))
            LargeLayers::LeaveOutLargeLayers(*sticker->GetObjects());
    for (int i = 0; i < stickers.GetSize(); ++i)
        if (CSheel* sticker = stickers.GetAt(i))
            DrawSticker(*sticker, &stickers);
}

// A list drawn as the editing view draws a sticker's objects, 1:1 on a layer.
inline void DrawObjects(CObjectList& list)
{
    LargeLayers::LeaveOutLargeLayers(list);
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    CViewContext context;
    context.m_pDC = &painter;
    context.m_pLayer = &canvas;
    context.m_rcSource = {0, 0, 100, 100};
    context.m_rcDest = context.m_rcSource;
    context.m_rcSticker = context.m_rcDest;
    list.Draw(&painter, &context);
}

} // namespace DrawAfterLoad
