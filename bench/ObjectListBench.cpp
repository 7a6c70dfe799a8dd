// Drawing a sticker's object list with transparency into its layer picture.
//
// Goal: drawing 50 objects, each 30 % transparent, into a 1000 x 1000 layer
// stays within 3x of drawing the same outlines with plain QPainter calls and
// no layering (BM_PlainOutlines, measured in the same run).

#include "common/ColorRef.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 50;
constexpr int kLayerSide = 1000;

// A filled, framed rectangle: about what a simple shape draws.
class BenchObject : public CNolObject {
public:
    void Draw(QPainter* painter, CViewContext*) override
    {
        const Rect& r = m_rcPosition;
        painter->setPen(QPen(Qt::black, 2));
        painter->setBrush(ColorRefToQColor(m_crFill));
        painter->drawRect(r.left, r.top, r.Width(), r.Height());
    }
    COLORREF m_crFill = 0;
};

Rect PlaceOf(int i)
{
    const int x = (i % 10) * 95 + 10, y = (i / 10) * 190 + 20;
    return {x, y, x + 120, y + 90};
}

COLORREF FillOf(int i) { return RGB(BYTE(i * 37), BYTE(255 - i * 5), BYTE(i * 11)); }

void FillList(CObjectList& list)
{
    for (int i = 0; i < kObjects; ++i) {
        auto* o = new BenchObject;
        o->m_rcPosition = PlaceOf(i);
        o->m_crFill = FillOf(i);
        o->m_nTransparency = 30;
        o->m_strName = QStringLiteral("o");
        list.Add(o);
    }
}

void BM_ObjectListDraw(benchmark::State& state)
{
    CObjectList list;
    FillList(list);
    QImage layer(kLayerSide, kLayerSide, QImage::Format_RGB32);
    CViewContext ctx;
    ctx.m_rcDest = ctx.m_rcSource = {0, 0, kLayerSide, kLayerSide};
    for (auto _ : state) {
        layer.fill(Qt::white);
        QPainter p(&layer);
        ctx.m_pDC = &p;
        list.Draw(&p, &ctx);
        p.end();
        benchmark::DoNotOptimize(layer.constBits());
    }
}
BENCHMARK(BM_ObjectListDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainOutlines(benchmark::State& state)
{
    QImage layer(kLayerSide, kLayerSide, QImage::Format_RGB32);
    for (auto _ : state) {
        layer.fill(Qt::white);
        QPainter p(&layer);
        for (int i = 0; i < kObjects; ++i) {
            const Rect r = PlaceOf(i);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(ColorRefToQColor(FillOf(i)));
            p.drawRect(r.left, r.top, r.Width(), r.Height());
        }
        p.end();
        benchmark::DoNotOptimize(layer.constBits());
    }
}
BENCHMARK(BM_PlainOutlines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
