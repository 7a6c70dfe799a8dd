#pragma once
// Helpers of the tests of the shape, line and image objects: records in and
// out of a byte buffer (support/ObjectRecords.h), and drawing through an
// object list onto a white picture.

#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "support/ObjectDrawing.h"
#include "support/ObjectRecords.h"

#include <QImage>
#include <QPainter>

// The object drawn 1:1 (or at the scale) through a non-owning list onto a
// white picture, as the views draw it. The object is deleted afterwards.
inline QImage RenderObject(CNolObject* object, int width = 120, int height = 100, double scale = 1.0)
{
    CObjectList list(false);
    list.Add(object);
    const QImage image = ObjectDrawing::DrawList(list, width, height, scale);
    list.DetachAll();
    delete object;
    return image;
}

// The object's own drawing at zoom 1, without the list around it.
inline QImage DrawDirectly(CNolObject* object, int width = 120, int height = 100)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CViewContext context;
    context.m_pDC = &painter;
    object->Draw(&painter, &context);
    return image;
}

inline QRgb Px(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
constexpr QRgb kWhite = 0xFFFFFF;
