#pragma once
// The editing view's print commands for the active document: print (57607)
// and print preview (57609), and the automatic print-range choice. The
// application installs them into the view once at start-up.

#include <functional>

class CSheetPrintJob;
class QWidget;

// Runs 57607 or 57609 for the active document; nothing without one.
void RunSheetPrintCommand(int command, QWidget* view);
// The three-button choice: 1312, 1313 or IDCANCEL.
int RunPrintRangeChoice(QWidget* parent);
// Hands both to the editing view.
void InstallViewPrinting();

// Called on every job before it runs (tests replace its modal steps); null for none.
void SetSheetPrintJobSetup(std::function<void(CSheetPrintJob&)> setup);
