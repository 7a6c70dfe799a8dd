#include "shell/PrinterSetup.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QString>

#include <memory>

namespace {

// What a job takes over from the set-up: the printer and how it prints.
// The output format and file stay each job's own.
struct Choices {
    bool chosen = false;
    QString printerName;
    QPageLayout layout;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
};

Choices& choices()
{
    static Choices kept;
    return kept;
}

CPrinterSetup::Runner& runner()
{
    static CPrinterSetup::Runner installed;
    return installed;
}

bool RunPageSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void CPrinterSetup::SetRunner(Runner newRunner)
{
    runner() = std::move(newRunner);
}

bool CPrinterSetup::Run(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyTo(printer);
    const bool accepted = runner() ? runner()(printer, parent) : RunPageSetupDialog(printer, parent);
    if (accepted)
        Remember(printer);
    return accepted;
}

void CPrinterSetup::ApplyTo(QPrinter& printer)
{
    const Choices& kept = choices();
    if (!kept.chosen)
        return;
    if (!kept.printerName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(kept.printerName);
    printer.setPageLayout(kept.layout);
    printer.setColorMode(kept.colorMode);
    printer.setDuplex(kept.duplex);
}

void CPrinterSetup::Remember(const QPrinter& printer)
{
    Choices& kept = choices();
    kept.chosen = true;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        kept.printerName = printer.printerName();
    kept.layout = printer.pageLayout();
    kept.colorMode = printer.colorMode();
    kept.duplex = printer.duplex();
}

void CPrinterSetup::Reset()
{
    choices() = Choices{};
}
