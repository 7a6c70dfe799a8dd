// The document's dialogs and windows that live above it in the shell: the
// picture and print dialogs and the printing of the editing view. The
// document keeps its own fallbacks for the rest.

#include "shell/NoluApp.h"

#include "document/CanvasExpandDlg.h"
#include "document/CddbDlgs.h"
#include "document/DocumentDialogs.h"
#include "document/ExportImageDlg.h"
#include "document/NewImageDlg.h"
#include "document/NoluDoc.h"
#include "document/PlaceholderCombo.h"
#include "document/Sheel.h"
#include "imaging/ImagePreviewDlg.h"
#include "imaging/RotateDlgs.h"
#include "objects/ArcReferenceDlg.h"
#include "objects/FontDlg.h"
#include "objects/ObjectList.h"
#include "objects/TextDialogHooks.h"
#include "paper/KemEditer.h"
#include "platform/UserPrompt.h"
#include "shell/AppPropery.h"
#include "shell/MainFrame.h"
#include "shell/NoluView.h"
#include "shell/SheetPrintCommands.h"
#include "shell/StatusMessage.h"

#include <QApplication>

namespace {

// The picture dialogs: each hook stays replaceable, so tests answer them without a window.
void InstallImageDialogs(QWidget* owner, CNoluDoc* document)
{
    CDocumentDialogs& dialogs = CDocumentDialogs::Current();
    dialogs.openImages = [owner](bool many, const QString& filter, const QString& folder) {
        return RunImagePreviewDialog(many, filter, folder, owner);
    };
    dialogs.newBackground = [owner](CNewBackgroundData& data) { return RunNewImageDialog(data, owner); };
    dialogs.canvasExpand = [owner, document](CCanvasExpandData& data) {
        const CSheel* sticker = document ? document->GetCurrentSticker(false) : nullptr;
        return RunCanvasExpandDialog(data, sticker, owner);
    };
    dialogs.rotateImage = [owner](CRotateImageData& data) {
        CRotateImageDlg dialog(owner);
        dialog.m_nDirection = data.direction;
        dialog.m_nTarget = data.target;
        if (dialog.exec() != QDialog::Accepted || dialog.m_nDirection < 0)
            return false;
        data.direction = dialog.m_nDirection;
        data.target = std::max(dialog.m_nTarget, 0);
        return true;
    };
    dialogs.rotatePaper = [owner](CRotatePaperData& data) {
        CRotatePaperDlg dialog(owner);
        dialog.m_nDirection = data.mode;
        dialog.m_bRotateContents = data.rotateContents ? 1 : 0;
        if (dialog.exec() != QDialog::Accepted || dialog.m_nDirection < 0)
            return false;
        data.mode = dialog.m_nDirection;
        data.rotateContents = dialog.m_bRotateContents != 0;
        return true;
    };
    dialogs.exportImage = [owner](const CSheel* sticker) { RunExportImageDialog(sticker, owner); };
}

// The text dialog's CD button fills its text from the disc in the drive.
void InstallCdDatabaseHook()
{
    CFontDlg::SetCdDatabaseHook([](QString& text) { return CddbFetch::FetchInto(text, QApplication::activeWindow()); });
}

// The text dialogs reach the document's merge pieces and the current sticker.
void InstallTextDialogHooks(CNoluDoc* document)
{
    TextDialogHooks::SetPlaceholderFiller(FillPlaceholderCombo);
    InstallCdDatabaseHook();
    TextDialogHooks::SetCsvMerge([document] {
        if (document)
            document->OnCsvMerge();
    });
    CArcTextDlg::SetSourceProvider([document](CArcReferenceSource& source) {
        CSheel* sticker = document ? document->GetCurrentSticker(false) : nullptr;
        if (!sticker || !document->GetOrientedBlock())
            return false;
        source.m_rcSticker = sticker->GetRect();
        source.m_objects.clear();
        if (CObjectList* objects = sticker->GetObjects())
            for (int i = 0; i < objects->GetSize(); ++i)
                source.m_objects.push_back(objects->GetAt(i));
        return true;
    });
}

} // namespace

void CNoluApp::installDocumentDialogs()
{
    CDocumentDialogs& dialogs = CDocumentDialogs::Current();
    CMainFrame* frame = m_mainFrame.get();
    CNoluView* view = m_editView;
    dialogs.printDetail = [frame](CSheel& sticker, const CPaperInfo* block) {
        return RunPrintDetailDialog(frame, &sticker, block) == IDOK;
    };
    dialogs.settingsSheet = [frame] { return CAppPropery::Run(frame); };
    dialogs.paperEditor = [frame](CPaperEditorData& data) {
        return CKemEditer::Run(data.set, data.paperName, frame, [](int prompt) { ShowStatusMessage(prompt); });
    };
    dialogs.printImage = [frame](int sticker, const CPaperInfo* block) { ShowStickerPrintImage(frame, sticker, block); };
    dialogs.print = [view](int command) { RunSheetPrintCommand(command, view); };
    dialogs.printSettings = [frame](const CPolyPaper& paper) { return RunPrintSettingsDialog(frame, &paper) == IDOK; };
    // F5 asks the whole window to be painted again, bars and panes included.
    dialogs.refreshMainWindow = [frame] {
        frame->update();
        for (QWidget* child : frame->findChildren<QWidget*>())
            child->update();
    };
    InstallImageDialogs(frame, m_document.get());
    InstallTextDialogHooks(m_document.get());
}

