#pragma once
// The print and print-preview commands of the editing view: the
// confirmation of the print settings, the page range, the printer dialog or
// the preview window, and then the print loop for every page.

#include <QString>

#include <functional>

class CPrintConfirmDlg;
class CSheetPrintSource;
class QPrinter;
class QWidget;

class CSheetPrintJob {
public:
    explicit CSheetPrintJob(CSheetPrintSource& source, QWidget* parent = nullptr);

    // Before a job: outside the preview the hint and the confirmation (which
    // saves the settings on OK); then the preview's hint. False ends the job
    // (no paper, or the confirmation was not accepted). `maxPage` becomes the
    // stored page count.
    bool Prepare(bool preview, int& maxPage);

    // 57607: prepares, asks for the printer and prints the chosen pages.
    // True when pages went to the printer.
    bool Print();
    // 57609: prepares and shows the pages in the print preview window.
    bool PrintPreview();

    // The modal steps; tests replace them.
    std::function<int(CPrintConfirmDlg&)> m_runConfirm;
    // Runs the printer dialog for pages 1 .. maxPage; false when cancelled.
    std::function<bool(QPrinter&, int maxPage)> m_runPrinterDialog;
    // Runs the preview window, which calls `paint` for its pages.
    std::function<void(QPrinter&, const std::function<void(QPrinter*)>& paint)> m_runPreview;

    static QString NoPaperMessage() { return QStringLiteral("用紙を選択してください"); }
    // A printer (or output file) that would not start the job.
    static QString PrinterFailedMessage() { return QStringLiteral("印刷を開始できませんでした。"); }

private:
    CSheetPrintSource& m_source;
    QWidget* m_pParent;
};
