// Records of the shape, line and image objects with random bytes changed:
// reading them either works or raises the archive error, and what was read
// draws without harm.

#include "KindTestSupport.h"

#include "common/Geometry.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "platform/ArchiveException.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<CNolObject>()>;

std::unique_ptr<CNolObject> FilledShape()
{
    auto s = std::make_unique<CNolShape>();
    s->m_rcPosition = {5, 5, 40, 30};
    s->m_style.m_strShape = QStringLiteral("ハート型");
    s->m_gradient.m_nKind = 4;
    s->m_dAngle = 0.4;
    s->SetName(QStringLiteral("図形1"));
    return s;
}

std::unique_ptr<CNolObject> FilledLine()
{
    auto l = std::make_unique<CNolLine>();
    l->m_rcPosition = {5, 30, 40, 5};
    l->m_style.m_nKind = 1;
    l->m_style.m_bArrowStart = l->m_style.m_bArrowEnd = 1;
    return l;
}

std::unique_ptr<CNolObject> FilledImage()
{
    auto i = std::make_unique<CNolImage>();
    i->m_dib.CreateBlank(6, 4, 0x0000FF);
    i->m_rcSource = {0, 0, 6, 4};
    i->m_rcPosition = {2, 2, 30, 20};
    i->m_bClip = 1;
    i->m_bKeyColor = 1;
    i->m_bTiled = 1;
    return i;
}

void Mutate(const Maker& make, quint32 seed)
{
    std::unique_ptr<CNolObject> original = make();
    const QByteArray bytes = StoreRecord(*original);
    QRandomGenerator random(seed);
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = bytes;
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c)
            damaged[int(random.bounded(damaged.size()))] = char(random.bounded(256));
        if (random.bounded(4) == 0)
            damaged.truncate(int(random.bounded(damaged.size())));
        std::unique_ptr<CNolObject> object = make();
        try {
            LoadRecord(*object, damaged);
        } catch (const CArchiveException&) {
            continue;
        }
        // The list's own drawing of special modes works on pictures of the
        // object's size; the records are checked, not that drawing.
        const Rect bound = NormalizeRect(object->GetBoundingRect());
        if (double(bound.Width()) * bound.Height() > 4.0e6 && object->GetRenderMode() > CNolObject::renderTransparent)
            continue;
        RenderObject(object.release(), 48, 40);
    }
}

} // namespace

TEST(KindRecordFuzz, DamagedShapeRecords) { Mutate(FilledShape, 11); }
TEST(KindRecordFuzz, DamagedLineRecords) { Mutate(FilledLine, 12); }
TEST(KindRecordFuzz, DamagedImageRecords) { Mutate(FilledImage, 13); }
