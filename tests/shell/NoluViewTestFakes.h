#pragma once
// The document side of the editing view for its tests: a few real stickers
// with plain pictures, one paper block, the zoom and display settings as
// plain fields, and a log of every operation the view asks for. Also a small
// object kind that is a filled box and counts its property dialogs.

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "document/Sheel.h"
#include "document/SheelArray.h"
#include "imaging/Dib.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "platform/ArchiveException.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "shell/FrameDocument.h"
#include "shell/NoluView.h"
#include "shell/NoluViewDocument.h"
#include "support/TempProgramFolder.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <memory>

// A program folder whose settings live in its own Nolu.ini.
struct ViewSettings {
    TempProgramFolder folder;
    ViewSettings() { CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini")))); }
};

class BoxObject : public CNolObject {
public:
    BoxObject(const Rect& rect, COLORREF color = 0x0000FF)
    {
        m_strType = QStringLiteral("TESTBOX");
        m_rcPosition = rect;
        m_color = color;
    }
    void Draw(QPainter* painter, CViewContext*) override { painter->fillRect(ToQRect(m_rcPosition), ColorRefToQColor(m_color)); }
    int EditProperties(CViewContext*) override
    {
        ++propertyDialogs;
        return propertiesChange ? 1 : 0;
    }

    COLORREF m_color;
    int propertyDialogs = 0;
    bool propertiesChange = true;
};

inline CSheel* MakeSticker(int widthPx, int heightPx, COLORREF color = 0xFFFFFF)
{
    auto* sticker = new CSheel;
    auto picture = std::make_unique<CDib>();
    picture->CreateBlank(widthPx, heightPx, color);
    sticker->SetImage(std::move(picture));
    return sticker;
}

inline QString RectText(const Rect& r) { return QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom); }

class FakeViewDocument : public CNoluViewDocument {
public:
    FakeViewDocument()
    {
        block.m_fWidth = 24;
        block.m_fHeight = 17;
        block.m_fCutLeft = block.m_fCutRight = block.m_fCutTop = block.m_fCutBottom = 0;
    }

    // Sticker i with a plain picture (the array grows as needed).
    CSheel* AddSticker(int i, int widthPx, int heightPx, COLORREF color = 0xFFFFFF)
    {
        CSheel* sticker = MakeSticker(widthPx, heightPx, color);
        stickers.SetAt(i, sticker);
        return sticker;
    }
    CSheel* Current() const { return stickers.GetAt(current); }
    CObjectList* Objects() const { return Current() ? Current()->GetObjects() : nullptr; }
    BoxObject* AddBox(const Rect& r)
    {
        auto* box = new BoxObject(r);
        Objects()->Add(box);
        return box;
    }

    CSheel* GetCurrentSticker(bool own) const override
    {
        return own ? stickers.GetAt(current) : stickers.GetEffective(current);
    }
    int GetCurrentIndex() const override { return current; }
    const CSheelArray* GetStickers() const override { return &stickers; }
    CPaperInfo* GetOrientedBlock() override { return hasBlock ? &block : nullptr; }
    int SelectSticker(int i) override
    {
        log << QStringLiteral("select %1").arg(i);
        return 1;
    }
    void UpdateCanvasSize() override
    {
        if (CSheel* s = Current()) {
            const Size p = s->GetImageSize();
            canvas = ScaleSize(p.cx, p.cy, zoom);
        }
    }
    void SetLastEditedSticker(int i) override { lastEdited = i; }

    double GetZoom(int) const override { return zoom; }
    void StepZoom(int direction, int view) override { log << QStringLiteral("stepZoom %1 %2").arg(direction).arg(view); }
    double GetPixelsPerMillimeter(int) const override { return pixelsPerMm; }
    int GetGridStep() const override { return gridStep; }
    bool GetDrawCentre() const override { return drawCentre; }
    bool GetDrawAllFrames() const override { return drawAllFrames; }
    int GetEditMode() const override { return mode; }
    bool IsDrawingSuspended() const override { return suspended; }
    void InvalidatePaperBrowser() override { ++browserInvalidations; }
    int browserInvalidations = 0;

    CEditDragRecord& DragRecord() override { return drag; }
    Size GetCanvasSize() const override { return canvas; }
    void SetCanvasSize(Size size) override { canvas = size; }
    bool GetPressState() const override { return pressState; }
    void SetPressState(bool set) override { pressState = set; }

    int GetEditFullRedraw() const override { return fullRedraw; }
    void SetEditFullRedraw(int flag) override { fullRedraw = flag; }
    void SetSecondRedrawMarker() override { secondMarker = 1; }
    void ClearEditRedrawFlags() override { fullRedraw = secondMarker = 0; }
    void RedrawEditView(int full) override
    {
        fullRedraw = full;
        if (view)
            view->RedrawNow(false);
    }
    void RedrawPreview(int full) override { log << QStringLiteral("redrawPreview %1").arg(full); }
    void RedrawAll() override
    {
        log << QStringLiteral("redrawAll");
        RedrawEditView(1);
    }
    void RefreshObjectList() override { log << QStringLiteral("refreshObjectList"); }

    void SetModifiedFlag(bool set) override { modified = set; }
    void SetUndoType(int type) override { log << QStringLiteral("undoType %1").arg(type); }
    void SaveUndo() override { log << QStringLiteral("undo %1").arg(current); }
    void SaveUndoRange(int first, int count) override { log << QStringLiteral("undoRange %1 %2").arg(first).arg(count); }
    void DiscardUndo() override { log << QStringLiteral("discardUndo"); }
    void FlattenAllBackgroundObjects() override { log << QStringLiteral("flatten"); }

    bool AddNewObject(int type, const Rect* rect, CNolObject*) override
    {
        log << QStringLiteral("add %1 %2").arg(type).arg(rect ? RectText(*rect) : QStringLiteral("none"));
        if (addThrows)
            throw CArchiveException(CArchiveException::badFormat);
        return addResult;
    }
    int OnObjectMessage(int message, const CObjectMessageParam& param) override
    {
        log << QStringLiteral("message %1 (%2,%3)").arg(message).arg(param.point.x).arg(param.point.y);
        return 1;
    }
    bool IsDocumentFile(const QString& path) const override { return path.endsWith(QStringLiteral(".nlq")); }
    bool OnOpenDocument(const QString& path) override
    {
        log << QStringLiteral("open %1").arg(path);
        return true;
    }
    bool SetDocNolFromFile(const QString& path, int i) override
    {
        log << QStringLiteral("load %1 %2").arg(path).arg(i);
        return !path.endsWith(QStringLiteral(".txt"));
    }

    // The entries of the log that start with the prefix.
    QStringList Calls(const QString& prefix) const { return log.filter(QRegularExpression(QStringLiteral("^") + prefix)); }

    CSheelArray stickers;
    int current = 0;
    CPaperInfo block;
    bool hasBlock = true;
    double zoom = 1.0;
    double pixelsPerMm = 4.0;
    int gridStep = 0;
    bool drawCentre = false;
    bool drawAllFrames = false;
    int mode = 5;
    bool suspended = false;
    CEditDragRecord drag;
    Size canvas{1, 1};
    bool pressState = false;
    int fullRedraw = 1;
    int secondMarker = 0;
    int lastEdited = -1;
    bool modified = false;
    bool addResult = true;
    bool addThrows = false;
    CNoluView* view = nullptr;
    QStringList log;
};

// A view of 200 x 150 client pixels (no scroll bars taking room) on a fake
// document, with a clock the test moves.
struct ViewFixture {
    ViewSettings settings;
    FakeViewDocument doc;
    uint32_t nowMs = 10000;
    std::unique_ptr<CNoluView> view;

    explicit ViewFixture(int widthPx = 400, int heightPx = 300)
    {
        doc.AddSticker(0, widthPx, heightPx);
        view = std::make_unique<CNoluView>(&doc);
        doc.view = view.get();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->SetClock([this] { return nowMs; });
        view->resize(200, 150);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        // The first layout centred the whole picture; the tests start at the origin.
        view->ScrollToPosition({0, 0});
    }
    QWidget* Viewport() const { return view->viewport(); }
    // A grab of the client area as the screen shows it.
    QImage Grab() const { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// 0x00BBGGRR of a pixel.
inline COLORREF PixelRef(const QImage& image, int x, int y) { return QColorToColorRef(image.pixelColor(x, y)); }
