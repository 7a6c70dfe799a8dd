#pragma once
// The printer set-up of the running program (File / プリンタの設定): the
// printer, paper and page settings chosen last, in the page set-up dialog or
// in a print dialog. Every print job starts from them, as the old
// framework's jobs started from the application's printer.

#include <functional>

class QPrinter;
class QWidget;

class CPrinterSetup {
public:
    // Runs the page set-up dialog on the printer; true after OK. Tests
    // install their own; null puts QPageSetupDialog back.
    using Runner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void SetRunner(Runner runner);

    // Command 57606: the set-up dialog, starting from what was chosen last;
    // on OK its choices are kept for the following jobs.
    static bool Run(QWidget* parent);

    // A new job's printer takes the kept choices (not its output file).
    static void ApplyTo(QPrinter& printer);
    // The choices of a job's print dialog are kept for the next one.
    static void Remember(const QPrinter& printer);
    // Back to the system's default printer and page (a new test, a new run).
    static void Reset();
};
