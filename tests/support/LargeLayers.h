#pragma once
// The fuzz tests draw what a damaged record left; this keeps one kind of
// drawing out of them.

#include "common/Geometry.h"
#include "objects/NolObject.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"

#include <algorithm>
#include <cmath>

namespace LargeLayers {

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

} // namespace LargeLayers
