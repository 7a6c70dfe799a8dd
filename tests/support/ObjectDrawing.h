#pragma once
// Drawing objects in the tests as the views draw them: a list onto a white
// picture at a scale. The fuzz tests draw whatever a damaged record left.

#include "common/Geometry.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"

#include <QImage>
#include <QPainter>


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

} // namespace ObjectDrawing
