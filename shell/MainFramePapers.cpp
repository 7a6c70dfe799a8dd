// The floating paper browser the main frame owns: made with the frame,
// handed the document once its paper set is read, and called up by the
// paper-change command.

#include "shell/MainFrame.h"

#include "common/ProfileHelper.h"
#include "document/NoluDoc.h"
#include "paper/PaperBrowse.h"
#include "paper/PaperBrowseDocument.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "resources/CommandIds.h"

namespace {

// The browser's view of the label document.
class CBrowserDocument : public CPaperBrowseDocument {
public:
    CBrowserDocument(CNoluDoc* document, CMainFrame* frame) : m_doc(document), m_frame(frame) {}

    CNoluDoc* Document() const { return m_doc; }

    CPaperSet* GetPaperSet() override { return &m_doc->GetPaperSet(); }
    CPolyPaper* GetCurrentPaper() const override { return m_doc->GetCurrentPaper(); }
    void SetCurrentPaper(CPolyPaper* paper) override { m_doc->SetCurrentPaper(paper); }
    void SyncStickerCount(int n) override { m_doc->SyncStickerCount(n); }
    bool IsLoading() const override { return m_doc->m_bBusy != 0; }
    void SetLoading(bool loading) override { m_doc->m_bBusy = loading ? 1 : 0; }
    void RedrawPreview(bool full) override { m_doc->RedrawPreview(full ? 1 : 0); }
    void ValidateCurrentSticker() override { m_doc->ValidateCurrentSticker(); }
    void SetStickerPaperName(const QString& name) override { m_doc->m_dNol.SetPaperName(name); }
    void ApplyCurrentPaper() override { m_doc->ApplyCurrentPaper(); }
    void SelectSticker(int index) override { m_doc->SelectSticker(index); }
    void OpenPaperEditor() override { m_doc->ExecuteStickerCommand(ID_PAPER_EDITOR); }
    void ShowStatusMessage(int id, const QString& text) override { m_frame->ShowStatusMessage(id, text); }

private:
    CNoluDoc* m_doc;
    CMainFrame* m_frame;
};

const QString kNolu = QStringLiteral("Nolu");

}  // namespace

void CMainFrame::ShowPaperBrowser()
{
    if (m_paperBrowse)
        return;
    m_paperBrowse = new CPaperBrowse(this);
    m_paperBrowse->move(CProfileHelper::GetProfileInt(kNolu, QStringLiteral("PaperBrowseX"), 100),
                        CProfileHelper::GetProfileInt(kNolu, QStringLiteral("PaperBrowseY"), 100));
    m_paperBrowse->show();
}

void CMainFrame::CallUpPaperBrowser()
{
    ShowPaperBrowser();
    m_paperBrowse->UpdateFold();
}

void CMainFrame::AttachPaperBrowser(CNoluDoc* document)
{
    if (!document)
        return;
    ShowPaperBrowser();
    auto* attached = static_cast<CBrowserDocument*>(m_paperBrowse->GetDocument());
    if (!attached || attached->Document() != document)
        m_paperBrowse->SetDocument(std::make_unique<CBrowserDocument>(document, this));
    if (!m_paperBrowse->IsInitialised()) {
        m_paperBrowse->OnInitialUpdate();
        return;
    }
    // The paper set was read again: the rows point to papers that are gone.
    m_paperBrowse->FillMakerUseCombos();
    m_paperBrowse->FillPaperList(nullptr, true);
}

void CMainFrame::SelectPaperInBrowser(const QString& name)
{
    if (m_paperBrowse && m_paperBrowse->GetDocument())
        m_paperBrowse->SelectPaperByName(name);
}
