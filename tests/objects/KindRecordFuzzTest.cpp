// Records of every object kind with random bytes changed, and with hard
// values (the ends of the int range, huge and negative sizes, NaN) written
// over every field in turn: reading them either works or raises the archive
// error, and what was read draws without harm, with no undefined arithmetic
// on the way (the sanitizer run of these tests is silent).

#include "KindTestSupport.h"

#include "common/Geometry.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/NolText.h"
#include "objects/ObjectFactory.h"
#include "platform/ArchiveException.h"
#include "support/Bytes.h"
#include "support/LargeLayers.h"
#include "support/Mutation.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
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

// A text in one of its four layouts (turned glyphs, stretched, arc,
// mirrored) with every decoration on.
Maker FilledText(int layout)
{
    return [layout] {
        auto t = std::make_unique<CNolText>();
        t->m_attr.m_strText = QStringLiteral("見本\r\nAb");
        t->m_logFont.lfHeight = -12;
        t->m_logFont.lfEscapement = layout == 0 ? 450 : 0;
        t->m_rcPosition = {4, 4, 40, 30};
        CTextAttr& a = t->m_attr;
        a.m_bKeepAspect = layout == 1 ? 0 : 1;
        a.m_bCircleText = layout == 2;
        a.m_bMirror = layout == 3;
        a.m_ptCircleCenter = {20, 50};
        a.m_shadow.m_bEnabled = a.m_outline.m_bEnabled = a.m_frame.m_bEnabled = a.m_background.m_bEnabled = 1;
        a.m_shadow.m_nBlur = 1;
        a.m_nCharExtra = 1;
        a.m_nLineExtra = 2;
        a.m_nTextLocation = layout;
        return std::unique_ptr<CNolObject>(std::move(t));
    };
}

std::unique_ptr<CNolObject> FilledRichText()
{
    std::unique_ptr<CNolObject> rich = CObjectFactory::Create(QStringLiteral("NOLTEXTRICH"));
    LoadRecord(*rich, Bytes()
                          .i32(0)
                          .rect(3, 3, 45, 35)
                          .sjis(QStringLiteral("リッチ"))
                          .sjis(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 IPAGothic;}}\\f0\\fs20 \\b 太\\b0 a\\par}"))
                          .sjis(QStringLiteral("太a")));
    return rich;
}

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
    for (const double scale : {0.25, 1.0, 4.75, 12.5}) {
        if (LargeLayers::LeaveOut(*object, scale))
            continue;
        QImage image(48, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CViewContext context;
        context.m_pDC = &painter;
        context.m_pLayer = &image;
        context.m_rcSource = {0, 0, 100, 100};
        context.m_rcDest = {0, 0, int(100 * scale), int(100 * scale)};
        context.m_rcSticker = context.m_rcDest;
        CObjectList list(false);
        list.Add(object.get());
        list.Draw(&painter, &context);
        list.DetachAll();
    }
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
    for (const Maker& make : {Maker(FilledShape), Maker(FilledLine), Maker(FilledImage), Maker(FilledRichText),
                              FilledText(0), FilledText(1), FilledText(2), FilledText(3)})
        SweepHardValues(make);
}
