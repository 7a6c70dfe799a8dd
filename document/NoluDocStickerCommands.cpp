// The document's commands on a sticker's background and print settings, on
// all stickers at once and on the paper: plain backgrounds, pictures opened
// into stickers, background paste, copy, expansion, rotation, blur,
// replacement and colour, copying to and clearing every sticker, the print
// settings, the paper rotation, the settings sheet, the paper editor,
// refresh, the CSV binding and a new label.

#include "document/NoluDoc.h"

#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "common/ProfileHelper.h"
#include "document/CsvMergeData.h"
#include "document/DocumentDialogs.h"
#include "document/Sheel.h"
#include "document/WaitCursor.h"
#include "imaging/Dib.h"
#include "objects/ObjectList.h"
#include "paper/PaperInfo.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

namespace {

enum StickerCommand : int {
    cmdNewPlainBackground = 57600,
    cmdOpenImage = 57601,
    cmdOpenImageMenu = 32788,
    cmdPasteBackground = 57637,
    cmdCopyBackground = 32804,
    cmdExpandBackground = 32846,
    cmdRotateBackground = 32842,
    cmdBlurBackground = 32843,
    cmdReplaceBackground = 32876,
    cmdBackgroundColor = 32938,
    cmdCopyToAllStickers = 32821,
    cmdClearAllStickers = 32822,
    cmdPrintAllToFull = 32826,
    cmdPrintDetail = 32829,
    cmdRotatePaper = 32820,
    cmdRotateLeft = 32837,
    cmdRotateRight = 32836,
    cmdRotateUpsideDown = 32838,
    cmdClampNegativeMargins = 32903,
    cmdDrawCentre = 32937,
    cmdSettings = 32781,
    cmdPaperEditor = 32780,
    cmdPrint = 57607,
    cmdPrintPreview = 57609,
    cmdRefresh = 32847,
    cmdCsvMerge = 32966,
    cmdExportImage = 32971,
    cmdNewLabel = 32972,
    cmdShowPrintImage = 32775,
    cmdShowImageInfo = 32793,
    // Only their states are kept here.
    cmdStateOnlyAllowEmpty = 32777,
    cmdStateOnly1 = 32789,
    cmdStateOnly2 = 32797,
};

const QString kNolu = QStringLiteral("Nolu");
const QString kLinkedExpand = QStringLiteral("リンクコピーされてるシールの背景画像を変更することは出来ません");
const QString kLinkedReplace = QStringLiteral("リンクコピーされているシールの背景画像を変えることは出来ません｡");

CDocumentDialogs& Dialogs()
{
    return CDocumentDialogs::Current();
}

QString PaperFilePath()
{
    return CProfileHelper::GetProfileString(kNolu, QStringLiteral("DefaultKem"), GetAppFilePath(QStringLiteral("default.kem")));
}

// Pictures of 2 or 16 bits per pixel cannot be turned, blurred or expanded.
bool IsEditableBitCount(int bits)
{
    return bits != 2 && bits != 16;
}

// The turn that undoes (or applies) a paper rotation on the stickers.
int TurnBack(int mode)
{
    switch (mode) {
    case 0: return 0;
    case 1: return 2;
    default: return 1;
    }
}

int TurnForward(int mode)
{
    switch (mode) {
    case 0: return 2;
    case 1: return 0;
    default: return 1;
    }
}

} // namespace

// ---- new plain background --------------------------------------------------------------------

void CNoluDoc::OnNewPlainBackground()
{
    CNewBackgroundData data;
    data.block = GetOrientedBlock();
    data.printableWidthMm = m_dPrintableWidth;
    data.printableHeightMm = m_dPrintableHeight;
    data.width = m_nNewWidth;
    data.height = m_nNewHeight;
    data.color = m_crNew;
    data.marginPercent = CProfileHelper::GetProfileInt(kNolu, QStringLiteral("NewImage"), 20);
    if (m_bShowNewBackgroundDialog != 0) {
        if (!Dialogs().newBackground(data))
            return;
    } else {
        // Without the dialog the background is made for objects about to be
        // pasted: the sticker's own objects stay.
        data.keepObjects = true;
    }
    const int pending = m_nPendingOperation;
    m_nPendingOperation = pendingNone;
    if (pending != pendingCanvasExpanded)
        SaveUndoCurrent();
    m_nNewWidth = data.width;
    m_nNewHeight = data.height;
    m_crNew = data.color;

    if (CSheel* sticker = GetCurrentSticker(true)) {
        const int w = data.width;
        const int h = data.height;
        if (sticker->IsLinked())
            sticker->SetLink(-1);
        if (!data.keepObjects) {
            sticker->Reset();
        } else {
            sticker->GetImage()->Free();
            sticker->SetPath(QString());
        }
        if (data.monochrome) {
            auto picture = std::make_unique<CDib>();
            picture->CreateMonochrome(w, h);
            sticker->SetImage(std::move(picture));
        } else {
            sticker->SetBlankBackground(w, h, data.color);
        }

        int dx = 0;
        int dy = 0;
        if (data.keepStickerAspect) {
            const Size printed = sticker->GetBackgroundPixelSize(data.block);
            dx = (w - printed.cx) / 2;
            dy = (h - printed.cy) / 2;
        } else {
            dx = TruncToInt(w * data.marginPercent * 0.005);
            dy = TruncToInt(h * data.marginPercent * 0.005);
        }
        Rect range{dx, dy, w - dx, h - dy};
        if (data.block) {
            const Size inner = data.block->GetInnerSize();
            range = FitRectInside(range, {0, 0, inner.cx, inner.cy});
        }
        CenterRectOn(0, 0, w, h, range);
        sticker->SetRect(range);
        sticker->SetBlank(0);
        sticker->SetBackColor(data.color);
        SetDocNol(sticker, GetCurrentIndex());
    }
    UpdateCanvasSize();
    m_bPreviewFullRedraw = 1;
    m_bEditFullRedraw = 1;
    RedrawAll();
    SetModifiedFlag(true);
    m_bShowNewBackgroundDialog = 1;
}

// ---- pictures into stickers ----------------------------------------------------------------------

void CNoluDoc::OnFileOpenImage()
{
    if (GetCurrentIndex() < 0)
        SelectSticker(-1);
    OpenImagesIntoStickers(GetCurrentIndex());
    RedrawAll();
}

void CNoluDoc::OpenImagesIntoStickers(int start)
{
    const QString folder = CProfileHelper::GetProfileString(kNolu, QStringLiteral("path_Image"));
    QStringList paths = Dialogs().openImages(true, m_strPictureFilter, folder);
    if (paths.isEmpty() || start < 0)
        return;
    // Pictures beyond the paper's last sticker would be stored where nothing shows them.
    const int stickerCount = std::max(m_dNol.GetSize(), GetCurrentPaper() ? GetCurrentPaper()->GetStickerCount() : 0);
    const int room = std::max(stickerCount - start, 1);
    if (paths.size() > room) {
        UserPrompt::MessageBox(QStringLiteral("シールの数より多い %1 枚の画像は読み込みませんでした。").arg(paths.size() - room));
        paths = paths.mid(0, room);
    }
    m_bMultiLoad = 1;
    {
        CWaitCursor wait;
        const int n = int(paths.size());
        SaveUndoRange(start, start + n);
        for (int i = 0; i < n; ++i)
            SetDocNolFromFile(paths[i], start + i);
    }
    m_bMultiLoad = 0;
    CProfileHelper::WriteProfileString(kNolu, QStringLiteral("path_Image"), GetFolderOf(paths.back()));
    SelectSticker(start);
    SetModifiedFlag(true);
    RedrawAll();
}

// ---- background paste, copy and edits --------------------------------------------------------------

void CNoluDoc::OnPasteBackground()
{
    CSheel* sticker = GetCurrentSticker(true);
    if (!sticker)
        return;
    SaveUndoCurrent();
    if (Dialogs().pasteBackground(*sticker)) {
        UpdateCanvasSize();
        SetModifiedFlag(true);
    } else {
        DiscardUndoStep();
    }
    RedrawAll();
}

void CNoluDoc::OnCopyBackground()
{
    const CSheel* effective = GetCurrentSticker(false);
    if (!effective || !effective->HasImage())
        return;
    CWaitCursor wait;
    effective->GetImage()->CopyToClipboard(effective->GetRect());
}

void CNoluDoc::OnExpandBackground()
{
    CSheel* effective = GetCurrentSticker(false);
    const CSheel* own = GetCurrentSticker(true);
    if (!effective || !own)
        return;
    if (own->IsLinked()) {
        UserPrompt::MessageBox(kLinkedExpand);
        return;
    }
    CCanvasExpandData data;
    data.block = GetCurrentBlock();
    data.color = m_crNew;
    data.width = effective->GetImageSize().cx;
    data.height = effective->GetImageSize().cy;
    if (!Dialogs().canvasExpand(data))
        return;
    SaveUndoCurrent();
    if (effective->ExpandCanvas(data.width, data.height, data.dx, data.dy, data.color)) {
        UpdateCanvasSize();
        SetModifiedFlag(true);
        RedrawAll();
    } else {
        DiscardUndoStep();
    }
}

void CNoluDoc::OnRotateBackground()
{
    CRotateImageData data;
    if (!Dialogs().rotateImage(data))
        return;
    CWaitCursor wait;
    // A turn of other stickers than the current one is undone with them.
    if (data.target == 0)
        SaveUndoCurrent();
    else
        SaveUndoRange(0, m_dNol.GetSize());
    m_dNol.Transform(GetCurrentIndex(), 1, data.direction, data.target);
    UpdateCanvasSize();
    RedrawAll();
    SetModifiedFlag(true);
}

void CNoluDoc::OnBlurBackground()
{
    CWaitCursor wait;
    SaveUndoCurrent();
    m_dNol.Transform(GetCurrentIndex(), 2, 3, 0);
    RedrawAll();
    SetModifiedFlag(true);
}

void CNoluDoc::OnReplaceBackground()
{
    CSheel* own = GetCurrentSticker(true);
    if (own && own->IsLinked()) {
        UserPrompt::MessageBox(kLinkedReplace);
        return;
    }
    std::unique_ptr<CDib> picture;
    QString path;
    if (!Dialogs().choosePicture(picture, path) || !own || !picture || !picture->IsValid())
        return;
    SaveUndoCurrent();
    auto blocks = picture->Release();
    own->SetImageAndFit(std::move(blocks.first), std::move(blocks.second));
    own->SetPath(path);
    UpdateCanvasSize();
    RedrawAll();
    SetModifiedFlag(true);
}

void CNoluDoc::OnBackgroundColor()
{
    // The dialog starts with white, whatever the sticker's colour.
    auto color = std::make_unique<COLORREF>(0xFFFFFF);
    if (!Dialogs().colorDialog(*color))
        return;
    // The colour is the sticker's own and goes into the file: an edit that
    // one undo takes back.
    if (CSheel* own = GetCurrentSticker(true)) {
        SaveUndoCurrent();
        own->SetBackColor(*color);
        own->SetBlank(0);
        SetModifiedFlag(true);
    }
    RedrawAll();
}

// ---- all stickers --------------------------------------------------------------------------------

void CNoluDoc::OnCopyToAllStickers()
{
    CSheel* effective = GetCurrentSticker(false);
    if (!effective)
        return;
    const Rect range = effective->GetRect();
    if (!IsNonEmptyRect(range.left, range.top, range.right, range.bottom)) {
        UserPrompt::MessageBox(QStringLiteral("印刷範囲を選択してください"));
        return;
    }
    if (UserPrompt::MessageBox(QStringLiteral("この操作を実行すると、全てのシールのデータに上書きされます。よろしいですか?"),
                               MB_YESNO) != IDYES)
        return;
    const int count = GetCurrentPaper() ? GetCurrentPaper()->GetStickerCount() : m_dNol.GetSize();
    if (count < 1)
        return;
    {
        CWaitCursor wait;
        SaveUndoRange(0, m_dNol.GetSize());
        m_bBusy = 1;
        // The sticker that holds the data, also when the current one is its link copy.
        const bool asLinks = CProfileHelper::GetProfileInt(QStringLiteral("Edit"), QStringLiteral("bLinkCopy"), 1) == 1;
        const int current = m_dNol.Replicate(effective, count, asLinks);
        m_bBusy = 0;
        if (GetCurrentPaper())
            SyncStickerCount(GetCurrentPaper()->GetStickerCount());
        SelectSticker(current);
    }
    RedrawPreview(1);
    SetModifiedFlag(true);
}

void CNoluDoc::OnClearAllStickers()
{
    if (UserPrompt::MessageBox(QStringLiteral("画像データ、オブジェクトデータを完全に削除します。よろしいですか?"), MB_YESNO) != IDYES)
        return;
    SaveUndoRange(0, m_dNol.GetSize());
    m_dNol.ResetAll();
    if (GetCurrentPaper())
        SyncStickerCount(GetCurrentPaper()->GetStickerCount());
    SelectSticker(0);
    SetModifiedFlag(true);
    RedrawAll();
}

void CNoluDoc::OnPrintAllToFull()
{
    SaveUndoRange(0, m_dNol.GetSize());
    m_bPrintToFull = m_bPrintToFull ? 0 : 1;
    for (int i = 0; i < m_dNol.GetSize(); ++i)
        if (CSheel* sticker = m_dNol.GetAt(i))
            sticker->SetFitMode(m_bPrintToFull);
    SetModifiedFlag(true);
    RedrawPreview(1);
}

void CNoluDoc::OnPrintDetail()
{
    std::unique_ptr<CSheel> blank;
    CSheel* edited = GetCurrentSticker(true);
    if (GetCurrentIndex() < 0 || !edited) {
        blank = std::make_unique<CSheel>();
        edited = blank.get();
    }
    // The dialog edits print settings only; those come back on Cancel, and
    // the objects stay as they are (their selection included).
    CSheel kept;
    kept.CopySettings(edited);
    if (!Dialogs().printDetail(*edited, GetOrientedBlock())) {
        edited->CopySettings(&kept);
        return;
    }
    // The undo step must hold the stickers as they were before the dialog
    // edited the current one in place: the edit is set aside while it is written.
    CSheel chosen;
    chosen.CopySettings(edited);
    edited->CopySettings(&kept);
    SaveUndoRange(0, m_dNol.GetSize());
    edited->CopySettings(&chosen);
    int top = 0, left = 0, value3 = 0, value4 = 0;
    edited->GetPrintValues(top, left, value3, value4);
    for (int i = 0; i < m_dNol.GetSize(); ++i) {
        CSheel* sticker = m_dNol.GetAt(i);
        if (!sticker || sticker == edited)
            continue;
        sticker->SetFitMode(edited->GetFitMode());
        sticker->SetPrintAlign(edited->GetPrintAlign());
        sticker->SetUsePosition(edited->GetUsePosition());
        sticker->SetPrintValues(top, left, value3, value4);
        sticker->SetUseSize(edited->GetUseSize());
        sticker->SetScale(edited->GetScaleX(), edited->GetScaleY());
    }
    RedrawPreview(1);
    SetModifiedFlag(true);
}

// ---- the paper ----------------------------------------------------------------------------------

void CNoluDoc::OnRotatePaper()
{
    const int count = m_dNol.GetSize();
    if (IsPaperRotated()) {
        const int mode = GetRotationMode();
        if (UserPrompt::MessageBox(QStringLiteral("背景やオブジェクトも回転させますか?"), MB_YESNO) == IDYES) {
            SaveUndoRange(0, count);
            m_dNol.Transform(0, 1, TurnBack(mode), 1);
        }
        SetPaperRotated(false, mode);
        m_dNol.SetRotationRecord(-1);
    } else {
        CRotatePaperData data;
        data.mode = CProfileHelper::GetProfileInt(kNolu, QStringLiteral("PaperRotate"), 0);
        // A stored value that names no direction would open the dialog with
        // none chosen, and its OK would then turn nothing.
        if (data.mode < 0 || data.mode > 2)
            data.mode = 0;
        if (!Dialogs().rotatePaper(data))
            return;
        CProfileHelper::WriteProfileInt(kNolu, QStringLiteral("PaperRotate"), data.mode);
        SetPaperRotated(true, data.mode);
        if (data.rotateContents
            && UserPrompt::MessageBox(QStringLiteral("背景やオブジェクトも一緒に回転させますか?"), MB_YESNO) == IDYES) {
            SaveUndoRange(0, count);
            m_dNol.Transform(0, 1, TurnForward(data.mode), 1);
        }
        m_dNol.SetRotationRecord(data.mode);
    }
    // The rotation record is part of the file.
    SetModifiedFlag(true);
    ValidateCurrentSticker();
    RedrawAll();
}

void CNoluDoc::SetRotationModeCommand(int mode)
{
    // While the paper is turned, the stickers and the document's rotation
    // record were made for the mode it was turned by: a new mode would show
    // the sheet one way and keep the stickers another. The choice waits for
    // the next turn, and the rotation dialog starts with it.
    if (IsPaperRotated())
        return;
    SetPaperRotated(false, mode);
    CProfileHelper::WriteProfileInt(kNolu, QStringLiteral("PaperRotate"), mode);
    RedrawPreview(1);
}

void CNoluDoc::ClampNegativeMargins()
{
    CPaperSet& set = GetPaperSet();
    for (int p = 0; p < set.GetCount(); ++p) {
        CPolyPaper* paper = set.GetAt(p);
        for (int b = 0; paper && b < paper->GetBlockCount(); ++b) {
            CPaperInfo* block = paper->GetBlock(b);
            if (!block)
                continue;
            for (float* margin : {&block->m_fCutBottom, &block->m_fCutLeft, &block->m_fCutRight, &block->m_fCutTop})
                if (*margin < 0)
                    *margin = 0;
        }
    }
}

void CNoluDoc::OnSettings()
{
    const QString before = PaperFilePath();
    if (!Dialogs().settingsSheet())
        return;
    const QString after = PaperFilePath();
    if (after != before) {
        if (!FileExists(after)
            && UserPrompt::MessageBox(QStringLiteral("このファイルは存在しません。\n新しく作りますか?"), MB_YESNO) == IDYES) {
            QFile created(after);
            if (!created.open(QIODevice::WriteOnly)) {
                UserPrompt::MessageBox(QStringLiteral("ファイル操作に失敗しました。"));
                return;
            }
        }
        OpenOrSavePaperFile(after, QStringLiteral("o"));
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("DefaultKem"), after);
        ApplyCurrentPaper();
        if (!m_bKeepPaper) {
            for (CDocumentView* view : {GetEditView(), GetPreView()})
                if (view)
                    view->UpdateScrollLayout(false);
            if (CDocumentFrame* frame = CDocumentFrame::Current())
                frame->AttachPaperBrowser(this);
        }
    }
    SelectSticker(0);
    RedrawAll();
}

void CNoluDoc::OnPaperEditor()
{
    m_bSuspendPreviewRedraw = 1;
    const bool wasModified = IsModified();
    SetModifiedFlag(false);
    CPaperSet& set = GetPaperSet();
    CPaperEditorData data;
    data.set = &set;
    data.paperName = GetCurrentPaper() ? GetCurrentPaper()->GetName() : QString();
    const QString original = data.paperName;
    const QString paperFile = PaperFilePath();
    m_nPendingOperation = pendingSkipSavePrompt;

    QString kept = original;
    if (Dialogs().paperEditor(data)) {
        SetCurrentPaper(set.GetAt(0));
        kept = data.paperName;
    } else {
        // Cancel undoes the editor's changes by reading the paper file again;
        // the current paper goes first, since the old papers go with the reload.
        SetCurrentPaper(nullptr);
        set.LoadFile(paperFile);
    }
    // What the editor left for its own opening and saving must not skip a later question.
    m_nPendingOperation = pendingNone;

    set.SaveFile(paperFile);
    SetCurrentPaper(set.GetAt(0));
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->AttachPaperBrowser(this);
    CPolyPaper* found = set.FindByName(kept, false);
    if (!found)
        found = set.FindByName(kept, true);
    if (found) {
        SetCurrentPaper(found);
        SyncStickerCount(found->GetStickerCount());
    }
    ApplyCurrentPaper();
    SelectSticker(0);
    m_bSuspendPreviewRedraw = 0;
    SetModifiedFlag(wasModified);
    RedrawAll();
}

// ---- refresh, CSV, new label, information -----------------------------------------------------------

void CNoluDoc::OnRefresh()
{
    m_bPreviewFullRedraw = 1;
    RedrawAll();
    SelectSticker(0);
    Dialogs().refreshMainWindow();
}

void CNoluDoc::OnCsvMerge()
{
    CPolyPaper* paper = GetCurrentPaper();
    CCsvMergeData* merge = m_dNol.GetCsvData();
    if (!paper || !merge)
        return;
    CCsvLinkData data;
    data.stickerCount = paper->GetStickerCount();
    data.firstRow = merge->GetFirstDataRow();
    data.csv = *merge;
    data.labels = merge->GetLabels();
    if (!Dialogs().csvLink(data))
        return;
    static_cast<CCsvFile&>(*merge) = data.csv;
    merge->SetFirstDataRow(data.firstRow);
    merge->SetLabels(data.labels);
    // The binding is stored with the document.
    SetModifiedFlag(true);
    RedrawAll();
}

void CNoluDoc::OnNewLabel()
{
    if (PromptSaveModified() == IDCANCEL)
        return;
    SetModifiedFlag(false);
    if (Dialogs().newKeepingPaper) {
        Dialogs().newKeepingPaper();
    } else {
        m_bKeepPaper = 1;
        OnNewDocument();
        m_bKeepPaper = 0;
        m_dNol.RemoveAll();
        ApplyCurrentPaper();
        SelectSticker(0);
    }
    RedrawAll();
}

void CNoluDoc::OnExportImage()
{
    Dialogs().exportImage(GetCurrentSticker(false));
}

void CNoluDoc::OnShowPrintImage()
{
    const int i = GetCurrentIndex();
    if (i < 0 || i > m_dNol.GetSize()) {
        UserPrompt::MessageBox(QStringLiteral("画像がありません"));
        return;
    }
    if (!m_dNol.GetEffective(i))
        return;
    CPolyPaper* paper = GetOrientedPaper();
    Dialogs().printImage(i, paper ? paper->GetBlockOfSticker(i) : nullptr);
}

void CNoluDoc::OnShowImageInfo()
{
    m_dNol.ShowImageInfo(GetCurrentIndex(), GetOrientedBlock());
}

void CNoluDoc::SetPrintAreaToObject(int objectIndex)
{
    CSheel* effective = GetCurrentSticker(false);
    const CNolObject* object = effective && effective->GetObjects() ? effective->GetObjects()->GetAt(objectIndex) : nullptr;
    if (!object)
        return;
    const Rect r = object->m_rcPosition;
    if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0) {
        UserPrompt::MessageBox(
            QStringLiteral("オブジェクトがキャンバス上にありません。キャンバス上にあるオブジェクトを選択してください。"));
        return;
    }
    SaveUndoCurrent();
    effective->SetRect(r);
    SetModifiedFlag(true);
    RedrawAll();
}

// ---- command routing ------------------------------------------------------------------------------

bool CNoluDoc::HandlesStickerCommand(int id)
{
    switch (id) {
    case cmdNewPlainBackground: case cmdOpenImage: case cmdOpenImageMenu: case cmdPasteBackground:
    case cmdCopyBackground: case cmdExpandBackground: case cmdRotateBackground: case cmdBlurBackground:
    case cmdReplaceBackground: case cmdBackgroundColor: case cmdCopyToAllStickers: case cmdClearAllStickers:
    case cmdPrintAllToFull: case cmdPrintDetail: case cmdRotatePaper: case cmdRotateLeft: case cmdRotateRight:
    case cmdRotateUpsideDown: case cmdClampNegativeMargins: case cmdDrawCentre: case cmdSettings:
    case cmdPaperEditor: case cmdPrint: case cmdPrintPreview: case cmdRefresh: case cmdCsvMerge:
    case cmdExportImage: case cmdNewLabel: case cmdShowPrintImage: case cmdShowImageInfo:
        return true;
    default:
        return false;
    }
}

void CNoluDoc::ExecuteStickerCommand(int id)
{
    try {
        switch (id) {
        case cmdNewPlainBackground: OnNewPlainBackground(); break;
        case cmdOpenImage:
        case cmdOpenImageMenu: OnFileOpenImage(); break;
        case cmdPasteBackground: OnPasteBackground(); break;
        case cmdCopyBackground: OnCopyBackground(); break;
        case cmdExpandBackground: OnExpandBackground(); break;
        case cmdRotateBackground: OnRotateBackground(); break;
        case cmdBlurBackground: OnBlurBackground(); break;
        case cmdReplaceBackground: OnReplaceBackground(); break;
        case cmdBackgroundColor: OnBackgroundColor(); break;
        case cmdCopyToAllStickers: OnCopyToAllStickers(); break;
        case cmdClearAllStickers: OnClearAllStickers(); break;
        case cmdPrintAllToFull: OnPrintAllToFull(); break;
        case cmdPrintDetail: OnPrintDetail(); break;
        case cmdRotatePaper: OnRotatePaper(); break;
        case cmdRotateLeft: SetRotationModeCommand(0); break;
        case cmdRotateRight: SetRotationModeCommand(1); break;
        case cmdRotateUpsideDown: SetRotationModeCommand(2); break;
        case cmdClampNegativeMargins: ClampNegativeMargins(); break;
        case cmdDrawCentre:
            m_bDrawCentre = m_bDrawCentre ? 0 : 1;
            RedrawEditView(1);
            break;
        case cmdSettings: OnSettings(); break;
        case cmdPaperEditor: OnPaperEditor(); break;
        case cmdPrint:
        case cmdPrintPreview: Dialogs().print(id); break;
        case cmdRefresh: OnRefresh(); break;
        case cmdCsvMerge: OnCsvMerge(); break;
        case cmdExportImage: OnExportImage(); break;
        case cmdNewLabel: OnNewLabel(); break;
        case cmdShowPrintImage: OnShowPrintImage(); break;
        case cmdShowImageInfo: OnShowImageInfo(); break;
        default: break;
        }
    } catch (const CArchiveException&) {
        UserPrompt::MessageBox(QStringLiteral("ファイルの読み込みに失敗しました｡"), MB_OK | MB_ICONSTOP);
    }
}

namespace {

bool CanPasteBackground()
{
    if (FileExists(GetAppFilePath(CObjectList::ClipFileName())))
        return true;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

int BitCountOf(const CSheel* sticker)
{
    return sticker ? sticker->GetImageBitCount() : 0;
}

} // namespace

namespace {

bool StickerCommandState(CNoluDoc& doc, int id, bool& enabled, bool& checked)
{
    const CSheel* own = doc.GetCurrentSticker(true);
    const CSheel* effective = doc.GetCurrentSticker(false);
    switch (id) {
    case cmdNewPlainBackground: case cmdOpenImage: case cmdOpenImageMenu: case cmdPaperEditor:
    case cmdPrint: case cmdPrintPreview: case cmdStateOnly1: case cmdStateOnly2:
        enabled = doc.IsPaperSetReady(false) != 0;
        return true;
    case cmdStateOnlyAllowEmpty:
        enabled = doc.IsPaperSetReady(true) != 0;
        return true;
    case cmdPasteBackground:
        enabled = CanPasteBackground();
        return true;
    case cmdCopyBackground:
        enabled = effective && effective->HasImage();
        return true;
    case cmdExpandBackground:
        enabled = own && own->HasImage() && !own->IsLinked() && IsEditableBitCount(BitCountOf(own));
        return true;
    case cmdRotateBackground:
        enabled = own && own->HasImage() && IsEditableBitCount(BitCountOf(own));
        return true;
    case cmdBlurBackground:
        enabled = IsEditableBitCount(BitCountOf(own));
        return true;
    case cmdReplaceBackground:
        enabled = effective && effective->HasImage() && own && !own->IsLinked();
        return true;
    case cmdPrintAllToFull:
        checked = doc.m_bPrintToFull != 0;
        return true;
    case cmdRotatePaper:
        checked = doc.IsPaperRotated();
        return true;
    // The direction is chosen while the paper is not turned (SetRotationModeCommand).
    case cmdRotateLeft:
        checked = doc.GetRotationMode() == 0;
        enabled = !doc.IsPaperRotated();
        return true;
    case cmdRotateRight:
        checked = doc.GetRotationMode() == 1;
        enabled = !doc.IsPaperRotated();
        return true;
    case cmdRotateUpsideDown:
        checked = doc.GetRotationMode() == 2;
        enabled = !doc.IsPaperRotated();
        return true;
    case cmdDrawCentre:
        checked = doc.m_bDrawCentre != 0;
        return true;
    default:
        return CNoluDoc::HandlesStickerCommand(id);
    }
}

} // namespace

bool CNoluDoc::UpdateStickerCommandState(int id, bool& enabledOut, bool& checkedOut)
{
    bool enabled = true;
    bool checked = false;
    if (!StickerCommandState(*this, id, enabled, checked))
        return false;
    enabledOut = enabled;
    checkedOut = checked;
    return true;
}
