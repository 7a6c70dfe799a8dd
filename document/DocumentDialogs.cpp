// The default answers of the document's dialogs.

#include "document/DocumentDialogs.h"

#include "common/ColorDialog.h"
#include "document/CsvLinkDlg.h"
#include "document/DocumentHost.h"
#include "document/MultiLineDlg.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "objects/LocationDlg.h"
#include "objects/NolImage.h"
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

// The image dialog with only its picture part.
bool ChoosePicture(std::unique_ptr<CDib>& picture, QString& path)
{
    CImageDlgData data;
    data.m_bPictureOnly = true;
    if (!RunImageDialog(data) || !data.m_picture.IsValid())
        return false;
    picture = std::make_unique<CDib>(std::move(data.m_picture));
    path = data.m_strPath;
    return true;
}

CNolObject* MakeImageObject(std::unique_ptr<CDib> picture, bool asFrame)
{
    if (!picture || !picture->IsValid())
        return nullptr;
    auto image = std::make_unique<CNolImage>();
    if (asFrame) {
        // White is the usual surround of a frame; the user picks the real
        // key colour in the dialog that follows.
        image->SetFrameBitmap(std::move(*picture), 0xFFFFFF);
        image->m_bKeyColor = 1;
    } else {
        image->SetBitmap(std::move(*picture));
    }
    return image.release();
}

bool RunPositionDialog(CPositionDialogData& data)
{
    CLocationDlg dialog(DialogOwner());
    dialog.m_nX = int(data.x);
    dialog.m_nY = int(data.y);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data.x = dialog.m_nX;
    data.y = dialog.m_nY;
    data.useX = dialog.m_bXOn != 0;
    data.useY = dialog.m_bYOn != 0;
    data.millimetres = dialog.m_nUnit == CLocationDlg::unitMillimetres;
    data.relative = dialog.m_nMoveMode == CLocationDlg::moveBy;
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
    d.choosePicture = ChoosePicture;
    d.makeImageObject = MakeImageObject;
    d.positionDialog = RunPositionDialog;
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
    d.multiLine = [](CMultiLineData& data) { return RunMultiLineDialog(data, DialogOwner()); };
    d.printSettings = [](const CPolyPaper&) { return false; };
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
