// Redrawing the editing view while an object is dragged over a 4000 x 3000
// background with twenty objects on it.
//
// Goal: a drag frame (a mouse move of the drag, then a paint of the view with
// the print range, the 1 mm grid, the centre mark, the selection frames and
// the drag's outline over the cached picture) stays within 2x of painting the
// cached picture alone (BM_PaintCachedPictureOnly, same run). The sticker is
// rendered once, before the timing; BM_RenderSticker shows what a frame would
// cost if the drag re-rendered it.

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/Dib.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "shell/FrameDocument.h"
#include "shell/NoluView.h"
#include "shell/NoluViewDocument.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPictureWidth = 4000;
constexpr int kPictureHeight = 3000;
constexpr int kClientWidth = 1200;
constexpr int kClientHeight = 800;
constexpr int kObjects = 20;

class BenchBox : public CNolObject {
public:
    explicit BenchBox(const Rect& r) { m_rcPosition = r; }
    void Draw(QPainter* painter, CViewContext*) override
    {
        const Rect& r = m_rcPosition;
        painter->setPen(QPen(Qt::black, 2));
        painter->setBrush(ColorRefToQColor(0x40A0E0));
        painter->drawRect(r.left, r.top, r.Width(), r.Height());
    }
};

// Just enough of the document for painting and dragging.
class BenchDocument : public CNoluViewDocument {
public:
    BenchDocument()
    {
        auto* sticker = new CSheel;
        auto picture = std::make_unique<CDib>();
        picture->CreateBlank(kPictureWidth, kPictureHeight, 0xE0F0FF);
        sticker->SetImage(std::move(picture));
        sticker->SetRect({100, 100, 3900, 2900});
        for (int i = 0; i < kObjects; ++i) {
            const int x = 150 + (i % 5) * 150, y = 150 + (i / 5) * 150;
            sticker->GetObjects()->Add(new BenchBox({x, y, x + 120, y + 100}));
        }
        stickers.SetAt(0, sticker);
        block.m_fWidth = 190;
        block.m_fHeight = 140;
    }

    CSheel* GetCurrentSticker(bool own) const override { return own ? stickers.GetAt(0) : stickers.GetEffective(0); }
    int GetCurrentIndex() const override { return 0; }
    const CSheelArray* GetStickers() const override { return &stickers; }
    CPaperInfo* GetOrientedBlock() override { return &block; }
    int SelectSticker(int) override { return 1; }
    void UpdateCanvasSize() override { canvas = {kPictureWidth, kPictureHeight}; }
    void SetLastEditedSticker(int) override {}
    double GetZoom(int) const override { return 1.0; }
    void StepZoom(int, int) override {}
    double GetPixelsPerMillimeter(int) const override { return 20.0; }
    int GetGridStep() const override { return gridStep; }
    bool GetDrawCentre() const override { return true; }
    bool GetDrawAllFrames() const override { return false; }
    int GetEditMode() const override { return 5; }
    bool IsDrawingSuspended() const override { return false; }
    void InvalidatePaperBrowser() override {}
    void RefreshObjectList() override {}
    CEditDragRecord& DragRecord() override { return drag; }
    Size GetCanvasSize() const override { return canvas; }
    void SetCanvasSize(Size size) override { canvas = size; }
    bool GetPressState() const override { return pressState; }
    void SetPressState(bool set) override { pressState = set; }
    int GetEditFullRedraw() const override { return fullRedraw; }
    void SetEditFullRedraw(int flag) override { fullRedraw = flag; }
    void SetSecondRedrawMarker() override {}
    void ClearEditRedrawFlags() override { fullRedraw = 0; }
    void RedrawEditView(int full) override { fullRedraw = full; }
    void RedrawPreview(int) override {}
    void RedrawAll() override { fullRedraw = 1; }
    void SetModifiedFlag(bool) override {}
    void SetUndoType(int) override {}
    void SaveUndo() override {}
    void SaveUndoRange(int, int) override {}
    void DiscardUndo() override {}
    void FlattenAllBackgroundObjects() override {}
    bool AddNewObject(int, const Rect*, CNolObject*) override { return false; }
    int OnObjectMessage(int, const CObjectMessageParam&) override { return 1; }
    bool IsDocumentFile(const QString&) const override { return false; }
    bool OnOpenDocument(const QString&) override { return false; }
    bool SetDocNolFromFile(const QString&, int) override { return false; }

    CSheelArray stickers;
    CPaperInfo block;
    CEditDragRecord drag;
    Size canvas{kPictureWidth, kPictureHeight};
    bool pressState = false;
    int fullRedraw = 1;
    int gridStep = 0;
};

struct Scene {
    QTemporaryDir settingsFolder;
    BenchDocument doc;
    CNoluView view{&doc};
    QImage target{kClientWidth, kClientHeight, QImage::Format_ARGB32_Premultiplied};

    explicit Scene(bool overlays)
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(settingsFolder.filePath(QStringLiteral("Nolu.ini"))));
        CProfileHelper::WriteProfileInt(QStringLiteral("Disp"), QStringLiteral("DrawSelectRect"), overlays ? 1 : 0);
        doc.gridStep = overlays ? 1 : 0;
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(kClientWidth, kClientHeight);
        view.UpdateScrollLayout(false);
        view.ScrollToPosition({0, 0});
        doc.fullRedraw = 1;
        Paint();  // the one render of the sticker
    }
    void Paint() { view.viewport()->render(&target); }
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, p, view.viewport()->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
};

void BM_PaintCachedPictureOnly(benchmark::State& state)
{
    Scene scene(false);
    for (auto _ : state) {
        scene.Paint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    state.counters["renders"] = scene.view.RenderCount();
}
BENCHMARK(BM_PaintCachedPictureOnly)->Unit(benchmark::kMicrosecond);

void BM_PaintDragFrame(benchmark::State& state)
{
    Scene scene(true);
    // Five objects selected, the first one dragged.
    scene.doc.GetCurrentSticker(true)->GetObjects()->SetSelection({0, 1, 2, 3, 4});
    scene.Mouse(QEvent::MouseButtonPress, {210, 200}, Qt::LeftButton);
    if (!scene.view.IsObjectDragRunning()) {
        state.SkipWithError("the drag did not start");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 200;
        scene.Mouse(QEvent::MouseMove, {210 + step, 200 + step / 2}, Qt::LeftButton);
        scene.Paint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    scene.Mouse(QEvent::MouseButtonRelease, {210 + step, 200 + step / 2}, Qt::NoButton);
    state.counters["renders"] = scene.view.RenderCount();
}
BENCHMARK(BM_PaintDragFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderSticker(benchmark::State& state)
{
    Scene scene(true);
    for (auto _ : state) {
        scene.doc.fullRedraw = 1;
        scene.Paint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}
BENCHMARK(BM_RenderSticker)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
