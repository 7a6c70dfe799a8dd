#include "shell/SheetPrintCommands.h"

#include "document/NoluDoc.h"
#include "shell/NoluView.h"
#include "shell/PrintRangeDlg.h"
#include "shell/SheetPrintDocument.h"
#include "shell/SheetPrintJob.h"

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
