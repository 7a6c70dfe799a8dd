// Drawing a sticker straight onto the device, on screen as on paper: the
// background colour and picture cut to the sticker's shape, then the
// objects (for a link copy its own, then its source's). Nothing goes through
// an off-screen picture of the whole sticker; only an object that has to be
// composited makes a layer of its own visible area (see CObjectList::Draw),
// so that text stays text and shapes stay paths in a PDF.

#include "document/Sheel.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/CsvMergeData.h"
#include "document/NoluDoc.h"
#include "document/SheelArray.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "paper/PaperInfo.h"
#include "paper/StickerShapes.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

bool IsPrinting(const QPainter* dc)
{
    const QPaintDevice* device = dc ? dc->device() : nullptr;
    if (!device)
        return false;
    const QPaintEngine* engine = dc->paintEngine();
    return device->devType() == QInternal::Printer || (engine && engine->type() == QPaintEngine::Pdf);
}

const CSheelArray* ActiveStickers()
{
    const CNoluDoc* doc = CNoluDoc::GetActiveDoc();
    return doc ? &doc->m_dNol : nullptr;
}

bool HasObjects(const CSheel* sticker)
{
    return sticker->GetObjects() && sticker->GetObjects()->GetSize() > 0;
}

// The share of the printer's resolution at which composited objects are
// drawn: the quality setting asks for all of it, else half.
double PrintLayerShare()
{
    return CProfileHelper::GetProfileInt(QStringLiteral("Print"), QStringLiteral("QulifyObject"), 1) == 1 ? 1.0 : 0.5;
}

// The picture's source part onto the destination, smooth unless the
// painter asks otherwise.
void DrawBackground(QPainter* dc, const Rect& dest, const Rect& source, const CDib& picture)
{
    if (!picture.IsValid())
        return;
    if (dc->testRenderHint(QPainter::SmoothPixmapTransform))
        picture.Draw(dc, source, dest);
    else
        picture.DrawFast(dc, dest, source);
}

} // namespace

void CSheel::Draw(QPainter* dc, CViewContext* context, const CSheelArray* stickers)
{
    if (!dc || !context)
        return;
    if (!stickers)
        stickers = ActiveStickers();

    // Bookkeeping for the placeholders of the objects.
    if (context->m_nStickerIndex < 0)
        context->m_nStickerIndex = m_nIndex;
    if (context->m_pPaperBlock)
        context->m_szInnerLomm = context->m_pPaperBlock->GetInnerSize();
    context->m_strPicturePath = m_strPath;
    context->m_nPictureTime = int(m_tPicture);
    if (stickers)
        context->m_pCsv = stickers->GetCsvData();

    const CSheel* source = this;
    if (IsLinked()) {
        source = stickers ? stickers->GetAt(m_nLink) : nullptr;
        // A link never leads to a link; anything else would draw forever.
        if (!source || source == this || source->IsLinked())
            return;
    }

    const bool printing = IsPrinting(dc);
    const CPaperInfo* block = context->m_pPaperBlock;
    const bool plainPicture = !HasObjects(this) && !HasObjects(source) && (!block || block->IsRectangle());
    // A sticker that is not printed leaves the page untouched; a plain
    // picture is drawn as it is (the print loop skips such stickers itself).
    if (printing && m_nPrintFlag == 0 && !plainPicture)
        return;
    const Rect dest = NormalizeRect(context->m_rcDest);
    if (dest.IsEmpty())
        return;
    const QPainterPath shape = context->m_bNoShapeClip ? QPainterPath() : StickerClipPath(block, context->m_rcSticker);
    const QRectF area(dest.left, dest.top, dest.Width(), dest.Height());

    dc->save();
    dc->setClipRect(area, Qt::IntersectClip);
    if (!shape.isEmpty())
        dc->setClipPath(shape, Qt::IntersectClip);
    if (context->m_bSheetOutput && CProfileHelper::GetProfileInt(QStringLiteral("Print"), QStringLiteral("Mirror"), 0)) {
        dc->translate(dest.left + dest.right, 0);
        dc->scale(-1, 1);
    }
    dc->fillRect(area, ColorRefToQColor(m_crBack));
    DrawBackground(dc, dest, context->m_rcSource, *source->m_pDib);
    if (!plainPicture)
        drawObjects(dc, context, source, printing ? PrintLayerShare() : 1.0);
    dc->restore();
    WhitenOutsideShape(*dc, context->m_rcSticker, shape);
}

void CSheel::drawObjects(QPainter* dc, CViewContext* context, const CSheel* source, double layerShare)
{
    const Rect dest = NormalizeRect(context->m_rcDest);
    const double shareBefore = context->m_dLayerShare;
    context->m_dLayerShare = layerShare;
    // The objects' positions are mapped relative to the destination's corner.
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing);
    dc->translate(dest.left, dest.top);
    m_pObjects->Draw(dc, context);
    if (source != this) {
        // A link copy shows its source's objects over its own, with the
        // source's picture path for their placeholders.
        const QString pathBefore = context->m_strPicturePath;
        const int timeBefore = context->m_nPictureTime;
        context->m_strPicturePath = source->m_strPath;
        context->m_nPictureTime = int(source->m_tPicture);
        source->m_pObjects->Draw(dc, context);
        context->m_strPicturePath = pathBefore;
        context->m_nPictureTime = timeBefore;
    }
    dc->restore();
    context->m_dLayerShare = shareBefore;
}

int CSheel::FlattenMarkedObjects()
{
    if (!m_pDib->IsValid())
        return -1;
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->BeginWaitCursor();
    m_bBlank = 0;
    if (m_strPath.isEmpty())
        m_strPath = QStringLiteral("オブジェクト貼り付け");
    CNolObject* marked = nullptr;
    int count = 0;
    if (m_pObjects->FindMarked(marked) >= 0) {
        const int width = m_pDib->GetWidth();
        const int height = m_pDib->GetHeight();
        QImage section = m_pDib->ToQImage().convertToFormat(QImage::Format_RGB32);
        for (int index = m_pObjects->FindMarked(marked); index >= 0 && marked; index = m_pObjects->FindMarked(marked)) {
            CObjectList single(false);
            single.Add(marked);
            CViewContext context;
            context.m_rcDest = context.m_rcSource = context.m_rcSticker = Rect{0, 0, width, height};
            {
                QPainter painter(&section);
                painter.setRenderHint(QPainter::Antialiasing);
                single.Draw(&painter, &context);
            }
            single.DetachAll();
            m_pObjects->RemoveAt(index);
            ++count;
        }
        SetImage(std::make_unique<CDib>(CDib::FromQImage(section)));
    }
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->EndWaitCursor();
    return count;
}
