#include "shell/SheetPrintCommands.h"

#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "paper/PolyPaper.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/PrintDetailDlg.h"
#include "shell/PrintImageDlg.h"
#include "shell/NoluView.h"
#include "shell/PrintRangeDlg.h"
#include "shell/SheetPrintDocument.h"
#include "shell/SheetPrintJob.h"
#include "platform/UserPrompt.h"

namespace {

std::function<void(CSheetPrintJob&)>& JobSetup()
{
    static std::function<void(CSheetPrintJob&)> setup;
    return setup;
}

} // namespace

void SetSheetPrintJobSetup(std::function<void(CSheetPrintJob&)> setup)
{
    JobSetup() = std::move(setup);
}

void RunSheetPrintCommand(int command, QWidget* view)
{
    CNoluDoc* document = CNoluDoc::GetActiveDoc();
    if (!document)
        return;
    CDocumentPrintSource source(*document);
    CSheetPrintJob job(source, view);
    if (JobSetup())
        JobSetup()(job);
    if (command == CNoluView::kPrintCommand)
        job.Print();
    else if (command == CNoluView::kPrintPreviewCommand)
        job.PrintPreview();
}

int RunPrintRangeChoice(QWidget* parent)
{
    CPrintRangeDlg dialog(parent);
    return dialog.DoModal();
}

void InstallViewPrinting()
{
    CNoluView::SetPrintRunner(RunSheetPrintCommand);
    CNoluView::SetPrintRangeChooser(RunPrintRangeChoice);
}

int RunPrintSettingsDialog(QWidget* parent, const CPolyPaper* currentPaper)
{
    CPrintConfirmDlg dialog(parent);
    dialog.LoadOptions();
    if (!currentPaper) {
        UserPrompt::MessageBox(CSheetPrintJob::NoPaperMessage(), MB_OK);
        return IDCANCEL;
    }
    dialog.m_strPaperName = currentPaper->GetName();
    dialog.m_nUpdateMode = 1;
    const int result = dialog.DoModal();
    if (result == IDOK)
        dialog.SaveOptions();
    return result;
}

int RunPrintDetailDialog(QWidget* parent, CSheel* sticker, const CPaperInfo* block, bool fitEnabled)
{
    if (!sticker)
        return IDCANCEL;
    CPrintDetailDlg dialog(parent);
    dialog.SetTarget(sticker, block);
    dialog.m_nAlign = sticker->GetPrintAlign() + 2;
    dialog.m_bFitEnabled = fitEnabled ? 1 : 0;
    return dialog.DoModal();
}

void ShowStickerPrintImage(QWidget* parent, int sticker, const CPaperInfo* block)
{
    CNoluDoc* document = CNoluDoc::GetActiveDoc();
    CSheel* own = document ? document->m_dNol.GetAt(sticker) : nullptr;
    if (!own)
        return;
    CPrintImageDlg dialog(parent);
    dialog.SetTarget(own, block);
    dialog.DoModal();
}
