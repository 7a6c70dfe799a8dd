// Records of every object kind with random bytes changed, and with hard
// values (the ends of the int range, huge and negative sizes, NaN) written
// over every field in turn: reading them either works or raises the archive
// error, and what was read draws without harm, with no undefined arithmetic
// on the way (the sanitizer run of these tests is silent).

#include "KindTestSupport.h"

#include "common/Geometry.h"
#include "platform/ArchiveException.h"
#include "support/EveryKind.h"
#include "support/Mutation.h"
#include "support/ObjectDrawing.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<CNolObject>()>;

Maker Made(std::function<std::unique_ptr<CNolObject>(const Rect&)> make)
{
    return [make] { return make({4, 4, 40, 30}); };
}

Maker FilledText(int layout)
{
    return [layout] { return std::unique_ptr<CNolObject>(EveryKind::Text({4, 4, 40, 30}, layout)); };
}

const Maker FilledShape = Made([](const Rect& r) { return std::unique_ptr<CNolObject>(EveryKind::Shape(r)); });
const Maker FilledLine = Made([](const Rect& r) { return std::unique_ptr<CNolObject>(EveryKind::Line(r)); });
const Maker FilledImage = Made([](const Rect& r) { return std::unique_ptr<CNolObject>(EveryKind::Image(r)); });
const Maker FilledRichText = Made(EveryKind::RichText);

// The object read from the bytes and drawn, as the sheet preview, the
// editing view at its largest zoom and a printer draw it; nothing when the
// read failed.
void LoadAndDraw(const Maker& make, const QByteArray& bytes)
{
    std::unique_ptr<CNolObject> object = make();
    try {
        LoadRecord(*object, bytes);
    } catch (const CArchiveException&) {
        return;
    }
    CObjectList list(false);
    list.Add(object.get());
    for (const double scale : {0.25, 1.0, 4.75, 12.5})
        ObjectDrawing::DrawList(list, 48, 40, scale);
    list.DetachAll();
}

// Each hard value written over every byte offset of the record in turn.
void SweepHardValues(const Maker& make)
{
    std::unique_ptr<CNolObject> original = make();
    const QByteArray bytes = StoreRecord(*original);
    const int32_t ints[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -70000,
                            1 << 30, -(1 << 30), 0x10000};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (qsizetype at = 0; at + 4 <= bytes.size(); ++at) {
        for (const int32_t v : ints) {
            QByteArray damaged = bytes;
            Mutation::Overwrite(damaged, at, &v, sizeof v);
            LoadAndDraw(make, damaged);
        }
        QByteArray damaged = bytes;
        Mutation::Overwrite(damaged, at, &nan, sizeof nan);
        LoadAndDraw(make, damaged);
    }
}

void Mutate(const Maker& make, quint32 seed)
{
    std::unique_ptr<CNolObject> original = make();
    const QByteArray bytes = StoreRecord(*original);
    QRandomGenerator random(seed);
    for (int round = 0; round < 200; ++round)
        LoadAndDraw(make, Mutation::Damage(bytes, random));
}

} // namespace

TEST(KindRecordFuzz, DamagedShapeRecords) { Mutate(FilledShape, 11); }
TEST(KindRecordFuzz, DamagedLineRecords) { Mutate(FilledLine, 12); }
TEST(KindRecordFuzz, DamagedImageRecords) { Mutate(FilledImage, 13); }
TEST(KindRecordFuzz, DamagedRichTextRecords) { Mutate(FilledRichText, 14); }
TEST(KindRecordFuzz, DamagedTextRecords)
{
    for (int layout = 0; layout < 4; ++layout)
        Mutate(FilledText(layout), 15 + quint32(layout));
}

TEST(KindRecordFuzz, HardValuesInEveryFieldDrawSafely)
{
    for (const Maker& make : {FilledShape, FilledLine, FilledImage, FilledRichText, FilledText(0), FilledText(1),
                              FilledText(2), FilledText(3)})
        SweepHardValues(make);
}
