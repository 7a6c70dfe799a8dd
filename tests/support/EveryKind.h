#pragma once
// One object of every kind, each with what makes its reading and drawing
// work hardest, for the fuzz tests of the object records and of the files
// that hold them: texts in all four layouts with blurred, translucent
// decorations, a rich text, a clipped, tiled, keyed and turned picture, a
// turned heart with a gradient, and a curved line with arrows.

#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectList.h"
#include "platform/Archive.h"
#include "support/Bytes.h"

#include <QBuffer>

#include <memory>

namespace EveryKind {

// Layout 0 turned glyphs, 1 stretched, 2 along an arc, 3 mirrored.
inline std::unique_ptr<CNolText> Text(const Rect& position, int layout)
{
    auto text = std::make_unique<CNolText>();
    text->m_attr.m_strText = QStringLiteral("見本\r\nAbc");
    text->m_logFont.lfHeight = -16;
    text->m_logFont.lfEscapement = layout == 0 ? 300 : 0;
    text->m_rcPosition = position;
    CTextAttr& a = text->m_attr;
    a.m_bKeepAspect = layout == 1 ? 0 : 1;
    a.m_bCircleText = layout == 2 ? 1 : 0;
    a.m_bMirror = layout == 3 ? 1 : 0;
    a.m_ptCircleCenter = {position.left + 20, position.top + 60};
    a.m_shadow.m_bEnabled = a.m_outline.m_bEnabled = a.m_frame.m_bEnabled = a.m_background.m_bEnabled = 1;
    a.m_shadow.m_nBlur = 2;
    a.m_shadow.m_nTransparency = 30;
    a.m_fill.m_nBlur = layout == 1 ? 1 : 0;
    a.m_nCharExtra = 2;
    a.m_nLineExtra = 3;
    a.m_nTextLocation = layout;
    return text;
}

// The rich-text kind through its tag and its record (position, name, RTF,
// plain text), as a file brings it.
inline std::unique_ptr<CNolObject> RichText(const Rect& position)
{
    std::unique_ptr<CNolObject> object = CObjectFactory::Create(QStringLiteral("NOLTEXTRICH"));
    QByteArray record = Bytes()
                            .i32(0)
                            .rect(position.left, position.top, position.right, position.bottom)
                            .sjis(QStringLiteral("リッチ"))
                            .sjis(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 IPAGothic;}}\\f0\\fs24 \\b 太字\\b0 abc\\par}"))
                            .sjis(QStringLiteral("太字abc"));
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    object->Serialize(ar, 2, 0);
    return object;
}

inline std::unique_ptr<CNolImage> Image(const Rect& position)
{
    auto image = std::make_unique<CNolImage>();
    image->m_dib.CreateBlank(6, 4, 0x0000FF);
    image->m_rcSource = {0, 0, 6, 4};
    image->m_rcPosition = position;
    image->m_bClip = 1;
    image->m_bKeyColor = 1;
    image->m_bTiled = 1;
    image->m_dAngle = 0.3;
    image->m_nTransparency = 40;
    return image;
}

inline std::unique_ptr<CNolShape> Shape(const Rect& position)
{
    auto shape = std::make_unique<CNolShape>();
    shape->m_rcPosition = position;
    shape->m_style.m_strShape = QStringLiteral("ハート型");
    shape->m_gradient.m_nKind = 4;
    shape->m_dAngle = 0.4;
    shape->m_nTransparency = 20;
    shape->SetName(QStringLiteral("図形1"));
    return shape;
}

inline std::unique_ptr<CNolLine> Line(const Rect& position)
{
    auto line = std::make_unique<CNolLine>();
    line->m_rcPosition = position;
    line->m_style.m_nKind = 1;
    line->m_style.m_bArrowStart = line->m_style.m_bArrowEnd = 1;
    return line;
}

// All of them in one list, side by side on an 80 x 80 sticker.
inline void Fill(CObjectList& list)
{
    for (int layout = 0; layout < 4; ++layout)
        list.Add(Text({4 + 10 * layout, 4, 60 + 10 * layout, 30}, layout).release());
    list.Add(RichText({5, 40, 70, 70}).release());
    list.Add(Image({30, 30, 70, 60}).release());
    list.Add(Shape({10, 50, 50, 78}).release());
    list.Add(Line({5, 75, 75, 5}).release());
}

} // namespace EveryKind
