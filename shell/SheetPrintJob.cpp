#include "shell/SheetPrintJob.h"

#include "common/Hint.h"
#include "common/HintTexts.h"
#include "common/TimeLog.h"
#include "paper/PolyPaper.h"
#include "platform/UserPrompt.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/PrintSettings.h"
#include "shell/PrinterSetup.h"
#include "shell/SheetPrintSource.h"
#include "shell/SheetPrinter.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace {

bool RunPrintDialog(QPrinter& printer, int maxPage, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, maxPage);
    dialog.setFromTo(1, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

void RunPreviewDialog(QPrinter& printer, const std::function<void(QPrinter*)>& paint, QWidget* parent)
{
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

} // namespace

CSheetPrintJob::CSheetPrintJob(CSheetPrintSource& source, QWidget* parent) : m_source(source), m_pParent(parent)
{
    m_runConfirm = [](CPrintConfirmDlg& dialog) { return dialog.DoModal(); };
    m_runPrinterDialog = [this](QPrinter& printer, int maxPage) { return RunPrintDialog(printer, maxPage, m_pParent); };
    m_runPreview = [this](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
        RunPreviewDialog(printer, paint, m_pParent);
    };
}

bool CSheetPrintJob::Prepare(bool preview, int& maxPage)
{
    if (!preview) {
        ShowHint(hintBackgroundAspect);
        CPrintConfirmDlg dialog(nullptr);
        dialog.LoadOptions();
        const CPolyPaper* paper = m_source.GetCurrentPaper();
        if (!paper) {
            UserPrompt::MessageBox(NoPaperMessage(), MB_OK);
            return false;
        }
        WriteLog(paper->LogInfoLine());
        dialog.m_strPaperName = paper->GetName();
        if (m_runConfirm(dialog) != IDOK)
            return false;
        dialog.SaveOptions();
    }
    ShowHint(hintPrinterPaperSize);
    // A count edited outside the confirmation could ask for any number of sheets.
    maxPage = std::clamp(PrintSettings::StoredPageCount(), 1, PrintSettings::maxPages);
    return true;
}

bool CSheetPrintJob::Print()
{
    int maxPage = 1;
    if (!Prepare(false, maxPage))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    CPrinterSetup::ApplyTo(printer);
    printer.setFromTo(1, maxPage);
    if (!m_runPrinterDialog(printer, maxPage))
        return false;
    CPrinterSetup::Remember(printer);
    int from = 1;
    int to = maxPage;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, maxPage);
        to = std::clamp(printer.toPage(), from, maxPage);
    }
    if (!CSheetPrinter(m_source).PrintPages(printer, from, to)) {
        UserPrompt::MessageBox(PrinterFailedMessage(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CSheetPrintJob::PrintPreview()
{
    int maxPage = 1;
    if (!Prepare(true, maxPage))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    CPrinterSetup::ApplyTo(printer);
    m_runPreview(printer, [this, maxPage](QPrinter* target) {
        if (target)
            CSheetPrinter(m_source).PrintPages(*target, 1, maxPage);
    });
    return true;
}
