// The document's index printing: the multi-line creator for the current
// sticker, whose lines become text objects on the sticker's ruled lines;
// and the print settings, edited without printing.

#include "document/NoluDoc.h"

#include "common/Geometry.h"
#include "document/DocumentDialogs.h"
#include "document/MultiLinePlan.h"
#include "document/Sheel.h"
#include "document/WaitCursor.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <limits>

namespace {

enum IndexCommand : int {
    cmdIndexPrint = 32877,
    cmdPrintSettings = 32878,
};

const QString kNeedsBackground = QStringLiteral(
    "背景が必要です。背景画像を読み込むか、「新規背景」ボタンで背景を作成してください。");

// The placement seen unturned: for a block turned a quarter either way the
// sides change places about the same centre, which the turn afterwards
// goes round.
Rect UnturnedFrame(const Rect& placement, int rotation)
{
    if (rotation != 1 && rotation != 3)
        return placement;
    // The centre as the sticker turns its objects about it.
    const int cx = (placement.left + placement.right) / 2;
    const int cy = (placement.top + placement.bottom) / 2;
    return RectFromCenter(cx, cy, placement.Height(), placement.Width());
}

// A text of the line in the creator's font and colour, with the attributes
// every index line has; null for a line no text can hold.
std::unique_ptr<CNolText> MakeLineText(const QString& line, const CMultiLineData& data)
{
    auto text = std::make_unique<CNolText>();
    text->ResetAttributes();
    text->m_bKeepAspect = 1;
    text->m_bAntiAlias = 0;
    text->m_attr.m_bKeepAspect = 1;
    text->m_attr.m_fill.m_color = data.textColor;
    if (!text->SetTextAndFont(line, data.font))
        return nullptr;
    return text;
}

double AspectOf(CNolText& text)
{
    const Rect bound = text.GetBoundRect();
    return bound.Height() > 0 ? double(bound.Width()) / bound.Height() : 0.0;
}

}  // namespace

void CNoluDoc::OnIndexPrint()
{
    CSheel* own = GetCurrentSticker(true);
    if (!own)
        return;
    if (own->IsLinked()) {
        UserPrompt::MessageBox(QStringLiteral("リンクコピーされています｡"));
        return;
    }
    const CPaperInfo* block = GetOrientedBlock();
    if (!block)
        return;
    // Without a background there is no picture for the texts to lie on.
    if (own->GetRect().IsEmpty()) {
        UserPrompt::MessageBox(kNeedsBackground);
        return;
    }
    std::unique_ptr<CPaperInfo> unrotated = block->CreateUnrotated();
    if (!unrotated)
        return;
    CMultiLineData data;
    data.block = unrotated.get();
    if (CDocumentDialogs::Current().multiLine(data))
        placeIndexTexts(*own, block->m_nRotation, *unrotated, data);
    SelectSticker(GetCurrentIndex());
}

void CNoluDoc::placeIndexTexts(CSheel& sticker, int rotation, const CPaperInfo& block, const CMultiLineData& data)
{
    CObjectList* list = sticker.GetObjects();
    if (!list)
        return;
    CWaitCursor wait;
    const int columns = std::clamp(data.paragraphCount, 1, CMultiLineData::kMaxCount);
    const int textsPerLine = std::clamp(data.textsPerLine, 1, CMultiLineData::kMaxCount);
    const CMultiLineLayout adjusted =
        MultiLinePlan::AdjustForColumns(MultiLinePlan::LayoutOf(block), columns, textsPerLine);
    const Rect frame = UnturnedFrame(sticker.GetRect(), rotation);
    const Size inner = block.GetInnerSize();
    const double pxPerMm = inner.cx > 0 ? double(frame.Width()) / inner.cx * 10 : 0.0;

    const std::vector<CMultiLineSlot> planned =
        MultiLinePlan::PlanSlots(data.paragraphs, columns, textsPerLine, adjusted, block.m_fCutTop, block.m_fCutLeft);
    std::vector<CMultiLineSlot> used;
    std::vector<std::unique_ptr<CNolText>> texts;
    std::vector<double> aspects;
    for (const CMultiLineSlot& slot : planned) {
        if (std::unique_ptr<CNolText> text = MakeLineText(slot.text, data)) {
            aspects.push_back(AspectOf(*text));
            texts.push_back(std::move(text));
            used.push_back(slot);
        }
    }
    if (texts.empty())
        return;

    SaveUndoCurrent();
    const std::vector<Rect> rects =
        MultiLinePlan::PlaceTexts(used, aspects, adjusted, pxPerMm, {frame.left, frame.top});
    LONG largestHeight = std::numeric_limits<LONG>::min();
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i]->SetRect(rects[i], TRUE_);
        largestHeight = std::max(largestHeight, texts[i]->m_logFont.lfHeight);
    }
    // One character size for every line: the smallest any of them got.
    const int first = list->GetSize();
    for (std::unique_ptr<CNolText>& text : texts) {
        text->m_logFont.lfHeight = largestHeight;
        list->Add(text.release());
    }
    const int last = list->GetSize() - 1;
    if (rotation >= 1 && rotation <= 3)
        sticker.RotateObjects(rotation - 1, first, last);
    list->Select(last, 0);
    SetModifiedFlag(true);
    m_bPreviewFullRedraw = 1;
    RedrawAll();
}

void CNoluDoc::OnPrintSettings()
{
    const CPolyPaper* paper = GetCurrentPaper();
    if (!paper) {
        UserPrompt::MessageBox(QStringLiteral("用紙を選択してください"), MB_OK);
        return;
    }
    CDocumentDialogs::Current().printSettings(*paper);
}

bool CNoluDoc::HandlesIndexCommand(int id)
{
    return id == cmdIndexPrint || id == cmdPrintSettings;
}

void CNoluDoc::ExecuteIndexCommand(int id)
{
    try {
        if (id == cmdIndexPrint)
            OnIndexPrint();
        else if (id == cmdPrintSettings)
            OnPrintSettings();
    } catch (const CArchiveException&) {
        UserPrompt::MessageBox(QStringLiteral("ファイルの読み込みに失敗しました｡"), MB_OK | MB_ICONSTOP);
    }
}
