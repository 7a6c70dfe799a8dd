// The default answers of the document's dialogs.

#include "document/DocumentDialogs.h"

#include "common/ColorDialog.h"
#include "document/CsvLinkDlg.h"
#include "document/DocumentHost.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "platform/UserPrompt.h"

namespace {

QWidget* DialogOwner()
{
    CDocumentFrame* frame = CDocumentFrame::Current();
    return frame ? frame->Window() : nullptr;
}

QStringList AskImageFiles(bool many, const QString& filter, const QString& folder)
{
    if (many)
        return UserPrompt::GetOpenFileNames(QString(), folder, filter);
    const QString path = UserPrompt::GetOpenFileName(QString(), folder, filter);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

bool ChoosePictureFile(std::unique_ptr<CDib>& picture, QString& path)
{
    const QStringList chosen = AskImageFiles(false, QString(), QString());
    if (chosen.isEmpty())
        return false;
    auto loaded = std::make_unique<CDib>();
    if (!CSheel::ReadPictureFile(*loaded, chosen.front()))
        return false;
    picture = std::move(loaded);
    path = chosen.front();
    return true;
}

bool RunCsvLinkDialog(CCsvLinkData& data)
{
    CCsvLinkDlg dialog(DialogOwner());
    dialog.m_stickerCount = data.stickerCount;
    dialog.m_firstDataRow = data.firstRow;
    dialog.m_csv = data.csv;
    dialog.m_labels = data.labels;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data.firstRow = dialog.m_firstDataRow;
    data.csv = dialog.m_csv;
    data.labels = dialog.m_labels;
    return true;
}

bool PasteClipboardPicture(CSheel& sticker)
{
    auto picture = std::make_unique<CDib>();
    if (!picture->PasteFromClipboard() || !picture->IsValid())
        return false;
    sticker.SetImage(std::move(picture));
    return true;
}

CDocumentDialogs MakeDefaults()
{
    CDocumentDialogs d;
    d.openImages = AskImageFiles;
    d.choosePicture = ChoosePictureFile;
    d.makeImageObject = [](std::unique_ptr<CDib>, bool) -> CNolObject* { return nullptr; };
    d.positionDialog = [](CPositionDialogData&) { return false; };
    // The values the document keeps are a sound background by themselves.
    d.newBackground = [](CNewBackgroundData&) { return true; };
    d.canvasExpand = [](CCanvasExpandData&) { return false; };
    d.rotateImage = [](CRotateImageData&) { return false; };
    d.rotatePaper = [](CRotatePaperData&) { return false; };
    d.printDetail = [](CSheel&, const CPaperInfo*) { return false; };
    d.settingsSheet = [] {
        if (CDocumentFrame* frame = CDocumentFrame::Current())
            frame->OpenSettingsSheet();
        return true;
    };
    d.paperEditor = [](CPaperEditorData&) { return false; };
    d.csvLink = RunCsvLinkDialog;
    d.colorDialog = [](COLORREF& color) { return RunColorDialog(color, CC_RGBINIT | CC_FULLOPEN, DialogOwner()); };
    d.exportImage = [](const CSheel*) {};
    d.printImage = [](int, const CPaperInfo*) {};
    d.print = [](int) {};
    d.pasteBackground = PasteClipboardPicture;
    d.refreshMainWindow = [] {};
    d.newKeepingPaper = nullptr;
    return d;
}

} // namespace

CDocumentDialogs& CDocumentDialogs::Current()
{
    static CDocumentDialogs current = MakeDefaults();
    return current;
}

void CDocumentDialogs::Restore()
{
    Current() = MakeDefaults();
}
