// The document's dialogs and windows that live above it in the shell: the
// print dialogs and the printing of the editing view. The document keeps
// its own fallbacks for the rest.

#include "shell/NoluApp.h"

#include "document/DocumentDialogs.h"
#include "platform/UserPrompt.h"
#include "shell/MainFrame.h"
#include "shell/NoluView.h"
#include "shell/SheetPrintCommands.h"

void CNoluApp::installDocumentDialogs()
{
    CDocumentDialogs& dialogs = CDocumentDialogs::Current();
    CMainFrame* frame = m_mainFrame.get();
    CNoluView* view = m_editView;
    dialogs.printDetail = [frame](CSheel& sticker, const CPaperInfo* block) {
        return RunPrintDetailDialog(frame, &sticker, block) == IDOK;
    };
    dialogs.printImage = [frame](int sticker, const CPaperInfo* block) { ShowStickerPrintImage(frame, sticker, block); };
    dialogs.print = [view](int command) { RunSheetPrintCommand(command, view); };
}
