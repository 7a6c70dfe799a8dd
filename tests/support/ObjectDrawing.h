#pragma once
// Drawing objects in the tests as the views draw them: a list onto a white
// picture at a scale. The fuzz tests draw what a damaged record left, less
// one kind of drawing.

#include "common/Geometry.h"
#include "objects/NolObject.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ObjectDrawing {

// The list drawn onto a white picture of width x height, the sticker's
// 1000 x 1000 pixels shown at the scale.
inline QImage DrawList(CObjectList& list, int width, int height, double scale = 1.0)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CViewContext context;
    context.m_pDC = &painter;
    context.m_rcSource = {0, 0, 1000, 1000};
    context.m_rcDest = {0, 0, int(1000 * scale), int(1000 * scale)};
    context.m_rcSticker = context.m_rcDest;
    list.Draw(&painter, &context);
    return image;
}


// Drawing through a layer of an object's own extent (a blurred decoration,
// a turned, clipped or keyed picture) is sized by the layer code and tested
// with it; a damaged extent there would only measure that code again. Those
// layers are kept out of the drawing here. True when the object is to be
// left out at the scale it is drawn at; a text always stays, its blur taken
// away.
inline bool LeaveOut(CNolObject& object, double scale = 1.0)
{
    if (auto* text = dynamic_cast<CNolText*>(&object)) {
        text->m_attr.m_fill.m_nBlur = 0;
        text->m_attr.m_shadow.m_nBlur = 0;
        return false;
    }
    const Rect bound = NormalizeRect(object.GetBoundingRect());
    const double area = double(bound.Width()) * double(bound.Height()) * scale * scale;
    return object.GetRenderMode() > CNolObject::renderTransparent && area > 4.0e6;
}

inline void LeaveOutLargeLayers(CObjectList& list)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
        if (LeaveOut(*list.GetAt(i)))
            list.RemoveAt(i);
}

} // namespace ObjectDrawing
