// The document's first paper, chosen as the paper browser chooses it: the
// paper remembered in the settings, else the first paper of the set. Until
// the paper browser window exists, the frame does this part of its set-up.

#include "shell/MainFrame.h"

#include "common/ProfileHelper.h"
#include "document/NoluDoc.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"

namespace {

CPolyPaper* rememberedPaper(const CPaperSet& set)
{
    const QString name = CProfileHelper::GetProfileString(QStringLiteral("Paper"), QStringLiteral("LastSelected"), {});
    CPolyPaper* paper = name.isEmpty() ? nullptr : set.FindByName(name, false);
    if (!paper && !name.isEmpty())
        paper = set.FindByName(name, true);
    return paper ? paper : (set.GetCount() > 0 ? set.GetAt(0) : nullptr);
}

}  // namespace

void CMainFrame::AttachPaperBrowser(CNoluDoc* document)
{
    if (!document)
        return;
    CPolyPaper* paper = rememberedPaper(document->GetPaperSet());
    if (!paper)
        return;
    // What choosing the paper in the browser's list does.
    CProfileHelper::WriteProfileString(QStringLiteral("Paper"), QStringLiteral("LastSelected"), paper->GetName());
    document->SetCurrentPaper(paper);
    document->SyncStickerCount(paper->GetStickerCount());
    document->ValidateCurrentSticker();
    document->m_dNol.SetPaperName(paper->GetName());
    // The browser's first set-up: apply the paper and show sticker 0.
    document->ApplyCurrentPaper();
    document->SyncStickerCount(1);
    document->SelectSticker(0);
}
