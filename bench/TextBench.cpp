// Laying out and drawing a sheet of 40 stickers with five Japanese texts
// each (horizontal, vertical and along an arc, some decorated) into a
// screen-scale picture, against Qt's own drawText of the same strings at the
// same sizes.
//
// Goal: BM_TextSheet within 5x of BM_QtDrawTextSheet in the same run
// (about 3x when written: 9 ms against 3 ms for the 200 texts).

#include "common/Geometry.h"
#include "objects/NolText.h"
#include "objects/ViewContext.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kStickers = 40;
constexpr int kColumns = 4;
constexpr int kStickerWidth = 240;
constexpr int kStickerHeight = 150;

struct TextSpec {
    const char16_t* text;
    const char16_t* face;
    int height;
    int escapement;
    bool arc;
    bool shadow;
};

const TextSpec kSpecs[] = {
    {u"株式会社ノルク商事", u"ＭＳ Ｐゴシック", -18, 0, false, false},
    {u"〒100-0001 東京都千代田区", u"ＭＳ 明朝", -12, 0, false, true},
    {u"縦書きの住所", u"@ＭＳ 明朝", -14, 2700, false, false},
    {u"円に沿った文字", u"ＭＳ Ｐゴシック", -14, 0, true, false},
    {u"山田 太郎\r\n営業部", u"ＭＳ ゴシック", -16, 0, false, false},
};

std::vector<std::unique_ptr<CNolText>> MakeSheet()
{
    std::vector<std::unique_ptr<CNolText>> texts;
    for (int s = 0; s < kStickers; ++s) {
        const int x = (s % kColumns) * kStickerWidth;
        const int y = (s / kColumns) * kStickerHeight;
        int row = 0;
        for (const TextSpec& spec : kSpecs) {
            auto t = std::make_unique<CNolText>();
            t->m_attr.m_strText = QString::fromUtf16(spec.text);
            SetFaceName(t->m_logFont, QString::fromUtf16(spec.face));
            t->m_logFont.lfHeight = spec.height;
            t->m_logFont.lfEscapement = spec.escapement;
            t->m_attr.m_shadow.m_bEnabled = spec.shadow;
            t->m_attr.m_shadow.m_nWidth = 2;
            if (spec.escapement == 2700) {
                t->m_rcPosition = RectFromCenter(x + 220, y + 75, 120, 20);
            } else if (spec.arc) {
                t->m_attr.m_bCircleText = 1;
                t->m_attr.m_ptCircleCenter = {x + 160, y + 120};
                t->m_rcPosition = {x + 120, y + 80, x + 140, y + 100};
            } else {
                t->m_rcPosition = {x + 8, y + 8 + row * 26, x + 200, y + 30 + row * 26};
            }
            texts.push_back(std::move(t));
            ++row;
        }
    }
    return texts;
}

QImage SheetImage()
{
    QImage image(kColumns * kStickerWidth, (kStickers / kColumns) * kStickerHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void BM_TextSheet(benchmark::State& state)
{
    auto texts = MakeSheet();
    QImage image = SheetImage();
    CViewContext context;
    for (auto _ : state) {
        QPainter painter(&image);
        for (auto& t : texts)
            t->Draw(&painter, &context);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_QtDrawTextSheet(benchmark::State& state)
{
    auto texts = MakeSheet();
    QImage image = SheetImage();
    for (auto _ : state) {
        QPainter painter(&image);
        for (auto& t : texts) {
            painter.setFont(LogFontToQFont(t->m_logFont));
            const Rect& r = t->m_rcPosition;
            painter.drawText(QPointF(r.left, r.top - t->m_logFont.lfHeight), t->m_attr.m_strText);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_TextSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtDrawTextSheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
