#pragma once
// The editing view's print commands for the active document: print (57607)
// and print preview (57609), and the automatic print-range choice. The
// application installs them into the view once at start-up.

#include <QString>

#include <functional>

class CPaperInfo;
class CPolyPaper;
class CSheel;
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

// ---- the print dialogs as the document and the sheet preview open them ----

// The print settings command (32878): the confirmation in its update mode
// for the document's current paper, the settings saved on "更新". Without a
// paper only "用紙を選択してください". IDOK or IDCANCEL.
int RunPrintSettingsDialog(QWidget* parent, const CPolyPaper* currentPaper);
// The detail dialog for one sticker on its block, starting at the sticker's
// own alignment. It edits the sticker in place; a caller that gets IDCANCEL
// restores it.
int RunPrintDetailDialog(QWidget* parent, CSheel* sticker, const CPaperInfo* block, bool fitEnabled = true);
// The print image popup of sticker i of the active document on its block.
void ShowStickerPrintImage(QWidget* parent, int sticker, const CPaperInfo* block);
