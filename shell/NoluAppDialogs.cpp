// The document's dialogs and windows that live above it in the shell: the
// print dialogs, the printing of the editing view and the image objects it
// makes from pictures. The document keeps its own fallbacks for the rest.

#include "shell/NoluApp.h"

#include "document/DocumentDialogs.h"
#include "imaging/Dib.h"
#include "objects/NolImage.h"
#include "platform/UserPrompt.h"
#include "shell/AppPropery.h"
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
    dialogs.settingsSheet = [frame] { return CAppPropery::Run(frame); };
    dialogs.printImage = [frame](int sticker, const CPaperInfo* block) { ShowStickerPrintImage(frame, sticker, block); };
    dialogs.print = [view](int command) { RunSheetPrintCommand(command, view); };
    dialogs.makeImageObject = [](std::unique_ptr<CDib> picture, bool asFrame) -> CNolObject* {
        if (!picture)
            return nullptr;
        auto* image = new CNolImage;
        // A frame's white lets the sticker show through until its key is chosen.
        if (asFrame)
            image->SetFrameBitmap(std::move(*picture), 0xFFFFFF);
        else
            image->SetBitmap(std::move(*picture));
        return image;
    };
}
