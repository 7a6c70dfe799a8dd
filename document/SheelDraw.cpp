// Drawing a sticker: straight from its picture when nothing needs an
// off-screen pass, else through a 24-bit layer that holds the picture and the
// objects (and, for a link copy, its source's content) before it is put into
// the sticker's shape on the device.

#include "document/Sheel.h"

#include "common/ColorRef.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/CsvMergeData.h"
#include "document/NoluDoc.h"
#include "document/SheelArray.h"
#include "document/StickerPicture.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "paper/PaperInfo.h"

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

void FillRect(QPainter* dc, const Rect& rect, COLORREF color)
{
    dc->fillRect(ToQRect(NormalizeRect(rect)), ColorRefToQColor(color));
}

} // namespace

void CSheel::DrawPicture(QPainter* dc, const Rect& dest, const Rect& source, const Rect& sticker,
                         const CPaperInfo* block) const
{
    if (!m_pDib->IsValid())
        return;
    StickerPicture::Draw(dc, dest, source, sticker, block, *m_pDib);
}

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
    const Rect destBefore = context->m_rcDest;
    const Rect stickerBefore = context->m_rcSticker;
    if (printing && CProfileHelper::GetProfileInt(QStringLiteral("Print"), QStringLiteral("QulifyObject"), 1) == 1) {
        const Rect& d = context->m_rcDest;
        const Rect& k = context->m_rcSticker;
        context->m_rcDest = ScaleRect(d.left, d.top, d.right, d.bottom, 2.0);
        context->m_rcSticker = ScaleRect(k.left, k.top, k.right, k.bottom, 2.0);
    }

    const CPaperInfo* block = context->m_pPaperBlock;
    // In overlay mode the layer below holds the calling sticker's work, which
    // the quick path would paint over.
    if (!context->m_bOverlay && !HasObjects(this) && !HasObjects(source) && (!block || block->IsRectangle())) {
        FillRect(dc, destBefore, m_crBack);
        source->DrawPicture(dc, destBefore, context->m_rcSource, stickerBefore, block);
        context->m_rcDest = destBefore;
        context->m_rcSticker = stickerBefore;
        return;
    }
    drawSection(dc, context, source, destBefore, stickerBefore);
    context->m_rcDest = destBefore;
    context->m_rcSticker = stickerBefore;
}

void CSheel::drawSection(QPainter* dc, CViewContext* context, const CSheel* source, const Rect& outDest,
                         const Rect& outSticker)
{
    const Rect dest = NormalizeRect(context->m_rcDest);
    const int width = dest.Width();
    const int height = dest.Height();
    if (width <= 0 || height <= 0 || width > CDib::kMaxSide || height > CDib::kMaxSide)
        return;
    QImage section(width, height, QImage::Format_RGB888);
    if (section.isNull())
        return;
    section.fill(ColorRefToQColor(m_crBack));
    QImage* const layerBefore = context->m_pLayer;
    const bool overlay = context->m_bOverlay != 0;
    {
        QPainter painter(&section);
        if (source->m_pDib->IsValid())
            source->m_pDib->Draw(&painter, context->m_rcSource, Rect{0, 0, width, height});
        if (overlay && layerBefore)
            painter.drawImage(QRect(0, 0, width, height), *layerBefore);
    }
    const bool printing = IsPrinting(dc);
    if (m_nPrintFlag == 0 && printing)
        return;  // a sticker that is not printed leaves the page untouched
    // Objects that blend with what lies below them read the layer they are
    // drawn into; for a link copy's source that is its own section too.
    context->m_pLayer = &section;
    {
        QPainter painter(&section);
        painter.setRenderHint(QPainter::Antialiasing);
        m_pObjects->Draw(&painter, context);
    }
    if (source != this) {
        const Rect savedDest = context->m_rcDest;
        const Rect savedSticker = context->m_rcSticker;
        const int savedOverlay = context->m_bOverlay;
        QImage* const savedLayer = context->m_pLayer;
        context->m_rcDest = Rect{0, 0, width, height};
        context->m_rcSticker = MakeSizeRect(savedSticker.left, savedSticker.top, savedSticker.right, savedSticker.bottom);
        context->m_bOverlay = 1;
        context->m_pLayer = &section;
        {
            QPainter painter(&section);
            // The source draws its own content over this layer; it is never
            // linked itself, so this goes exactly one level deep.
            const_cast<CSheel*>(source)->Draw(&painter, context, nullptr);
        }
        context->m_rcDest = savedDest;
        context->m_rcSticker = savedSticker;
        context->m_bOverlay = savedOverlay;
        context->m_pLayer = savedLayer;
    }

    if (context->m_bSheetOutput && CProfileHelper::GetProfileInt(QStringLiteral("Print"), QStringLiteral("Mirror"), 0))
        section = section.mirrored(true, false);
    if (overlay) {
        // Into the calling sticker's layer, whole.
        dc->drawImage(QRect(0, 0, width, height), section);
    } else {
        const CPaperInfo* block = context->m_bNoShapeClip ? nullptr : context->m_pPaperBlock;
        // Back to the destination as given: in quality mode the doubled
        // section is reduced into it here, and the shape is cut on the
        // sticker's own outline, not the doubled one (that would whiten the
        // page at twice the sticker's place and leave its corners unclipped).
        StickerPicture::DrawImage(dc, outDest, Rect{0, 0, width, height}, outSticker, block, section);
    }
    context->m_pLayer = layerBefore;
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
        QImage section = m_pDib->ToQImage().convertToFormat(QImage::Format_RGB888);
        for (int index = m_pObjects->FindMarked(marked); index >= 0 && marked; index = m_pObjects->FindMarked(marked)) {
            CObjectList single(false);
            single.Add(marked);
            CViewContext context;
            context.m_rcDest = context.m_rcSource = context.m_rcSticker = Rect{0, 0, width, height};
            context.m_pLayer = &section;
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
