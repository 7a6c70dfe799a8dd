// Opening and saving: the file tag and body, the open and save commands with
// their questions, the save-changes question, and pictures opened into the
// current sticker.
//
// A document read fails as a whole: the body is read into fresh stickers
// that replace the old ones only once all of it was read. A save writes into
// a temporary file that replaces the target only when every byte was written.

#include "document/NoluDoc.h"

#include "common/ArchiveFile.h"
#include "common/FileHelpers.h"
#include "common/FileTag.h"
#include "common/ProfileHelper.h"
#include "document/DocumentFile.h"
#include "document/Sheel.h"
#include "document/WaitCursor.h"
#include "objects/ObjectList.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/Archive.h"
#include "platform/UserPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kNolu = QStringLiteral("Nolu");
const QString kNoPaperSetMessage =
    QStringLiteral("用紙情報ファイルが設定されていません。\n\n用紙情報ファイルを選択するか、新しく用紙情報を登録してください。");
const QString kDocumentFilter =
    QStringLiteral("ノルクファイル(*.nol *.nlq)|*.nol;*.nlq|NOLファイル(*.nol)|*.nol|NLQファイル(*.nlq)|*.nlq||");
const QString kSaveFilter = QStringLiteral("NLQファイル(*.nlq)|*.nlq|NOLファイル(*.nol)|*.nol||");
const QString kNolQuestion =
    QStringLiteral("NOLファイルは画像ファイルのパスを保存するため、ファイルに保存されていない画像の情報が保存されません。\nNOLファイルで保存しますか?（NLQファイルならすべて保存されます）");
const QString kNolQuestionOnPrompt =
    QStringLiteral("NOLファイルは画像ファイルのパスを保存するため、文字や、ファイルに保存されていない画像の情報が保存されません。\nNOLファイルで保存しますか?（NLQファイルならすべて保存されます）");

// One pair of enclosing double quotes removed.
QString Unquoted(const QString& path)
{
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        return path.mid(1, path.size() - 2);
    return path;
}

} // namespace

// ---- the file tag and body ------------------------------------------------------

BOOL CNoluDoc::IsDocumentFile(const QString& path)
{
    return DocumentFile::IsDocumentFile(path);
}

BOOL CNoluDoc::SerializeHeader(CArchive& ar, QString& product, QString& kind, int& version)
{
    try {
        if (ar.IsStoring())
            ar << m_strSaveTag;
        else
            m_strSaveTag = ar.ReadString();
    } catch (const CArchiveException&) {
        return 0;
    }
    ParseTag(m_strSaveTag, product, kind, version);
    return 1;
}

BOOL CNoluDoc::Serialize(CArchive& ar)
{
    QString product;
    QString kind;
    int version = 0;
    SerializeHeader(ar, product, kind, version);
    const bool document = DocumentFile::IsDocumentKind(kind);
    if (document && !IsPaperSetReady(false)) {
        UserPrompt::MessageBox(kNoPaperSetMessage, MB_OK | MB_ICONSTOP);
        if (CDocumentFrame* frame = CDocumentFrame::Current())
            frame->OpenSettingsSheet();
        return 0;
    }
    if (product != QLatin1String("NOLU")) {
        UserPrompt::MessageBox(QStringLiteral("ノルク対応ファイルではありません。"), MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (version < 0 || version > DocumentFile::kDocumentVersion)
        throw CArchiveException(CArchiveException::badFormat, QStringLiteral("document version"));
    if (ar.IsStoring()) {
        if (kind == QLatin1String("KEM")) {
            m_pPaperSet->Serialize(ar, DocumentFile::kPaperVersion);
            return 1;
        }
        if (document)
            return m_dNol.Store(ar, CDocumentHeader{product, kind, version});
        return 0;
    }
    if (kind == QLatin1String("KEM")) {
        loadPaperSet(ar, version);
        return 1;
    }
    if (!document)
        return 0;
    loadDocumentBody(ar, kind, version);
    return 1;
}

void CNoluDoc::loadPaperSet(CArchive& ar, int version)
{
    auto loaded = std::make_unique<CPaperSet>();
    loaded->Serialize(ar, version);
    m_nPendingOperation = pendingPaperFileRead;
    const QString currentName = m_pCurrentPaper ? m_pCurrentPaper->GetName() : QString();
    const bool wasPlaceholder = m_pCurrentPaper == m_pPlaceholderPaper.get();
    m_pPaperSet.swap(loaded);
    // The old papers go with the old set; the current paper follows its name.
    CPolyPaper* same = wasPlaceholder ? nullptr : m_pPaperSet->FindByName(currentName, false);
    m_pCurrentPaper = same ? same : m_pPlaceholderPaper.get();
    m_pRotatedPaper.reset();
    m_pRotatedFrom = nullptr;
    if (QFileDevice* file = qobject_cast<QFileDevice*>(ar.GetDevice()))
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("DefaultKem"), file->fileName());
}

void CNoluDoc::loadDocumentBody(CArchive& ar, const QString& kind, int version)
{
    CDocumentView* objectView = GetObjectView();
    if (objectView)
        objectView->HoldUpdates(true);
    m_bBusy = 1;
    m_bIgnoreNextRelease = 1;
    try {
        m_dNol.Load(ar, CDocumentHeader{QStringLiteral("NOLU"), kind, version});
        PublishCsvData();
    } catch (...) {
        // No view may stop drawing for good because one file was damaged.
        m_bBusy = 0;
        if (objectView)
            objectView->HoldUpdates(false);
        throw;
    }
    CPolyPaper* paper = m_pPaperSet->FindByName(m_dNol.GetPaperName(), false);
    m_pCurrentPaper = paper;
    if (!paper) {
        UserPrompt::MessageBox(QStringLiteral("[%1]が用紙セットに見つかりません。デザインが乱れるおそれがありますので保存しないで下さい。")
                                   .arg(m_dNol.GetPaperName()),
                               MB_OK);
    }
    SetPaperRotated(m_dNol.GetRotationRecord() != -1, m_dNol.GetRotationRecord() != -1 ? m_dNol.GetRotationRecord() : m_nRotationMode);
    m_bBusy = 0;
    UpdateCanvasSize();
    m_bPreviewFullRedraw = m_bEditFullRedraw = m_bObjectFullRedraw = 1;
    SelectSticker(0);
    RedrawAll();
    if (objectView) {
        if (CSheel* first = m_dNol.GetAt(0))
            objectView->ShowObjectList(first->GetObjects());
        objectView->HoldUpdates(false);
    }
}

void CNoluDoc::reportFailure(const QString& text) const
{
    UserPrompt::MessageBox(text, MB_OK | MB_ICONSTOP);
}

// ---- opening --------------------------------------------------------------------

BOOL CNoluDoc::openDocumentFile(const QString& path)
{
    auto ar = OpenArchive(path, true);
    if (!ar) {
        reportFailure(QStringLiteral("ファイル「%1」を開けません。").arg(path));
        return 0;
    }
    // What DeleteContents resets comes back when the file cannot be read.
    const QString saveTag = m_strSaveTag;
    const int pending = m_nPendingOperation;
    const int current = m_nCurrent;
    const int canvasWidth = m_nCanvasWidth;
    const int canvasHeight = m_nCanvasHeight;
    DeleteContents();
    BOOL ok = 0;
    try {
        ok = Serialize(*ar);
    } catch (const CArchiveException&) {
        m_strSaveTag = saveTag;
        m_nPendingOperation = pending;
        m_nCurrent = current;
        m_nCanvasWidth = canvasWidth;
        m_nCanvasHeight = canvasHeight;
        m_bBusy = 0;
        reportFailure(QStringLiteral("ファイル「%1」は壊れているため読み込めません。").arg(path));
        return 0;
    }
    if (ok)
        SetModifiedFlag(false);
    return ok;
}

BOOL CNoluDoc::OnOpenDocument(const QString& rawPath)
{
    if (rawPath.isEmpty())
        return 0;
    const QString path = Unquoted(rawPath);
    if (m_pPaperSet->GetCount() == 0 && m_bFirstOpenPending)
        OnNewDocument();
    CWaitCursor wait;
    CDocumentFrame* frame = CDocumentFrame::Current();
    const bool paperFile = path.right(3).compare(QLatin1String("kem"), Qt::CaseInsensitive) == 0;
    // A document is never a picture; everything else is tried as one first.
    if (!paperFile && !DocumentFile::IsDocumentFile(path, true)) {
        CSheel* sticker = LoadStickerFromFile(path);
        if (frame)
            frame->RebuildRecentMenu(1);
        if (sticker) {
            SaveUndoCurrent();
            SetDocNol(sticker, m_nCurrent);
            m_bEditFullRedraw = 1;
            RedrawAll();
            SetPathName(path, true);
            SetModifiedFlag(true);
            return 1;
        }
    }
    if (PromptSaveModified() == IDCANCEL)
        return 0;
    if (frame)
        frame->RebuildRecentMenu(2);
    const BOOL result = openDocumentFile(path);
    if (result)
        SetPathName(path, true);
    m_strSaveTag.clear();
    if (frame) {
        frame->AttachPaperBrowser(this);
        frame->SelectPaperInBrowser(m_dNol.GetPaperName());
    }
    return result;
}

void CNoluDoc::OnFileOpenDocument()
{
    const QString start = CProfileHelper::GetProfileString(kNolu, QStringLiteral("path_noluOpen"));
    const QString path = UserPrompt::GetOpenFileName(QString(), start, kDocumentFilter);
    if (path.isEmpty())
        return;
    CProfileHelper::WriteProfileString(kNolu, QStringLiteral("path_noluOpen"), GetFolderOf(path));
    OnOpenDocument(path);
    RedrawAll();
}

CSheel* CNoluDoc::LoadStickerFromFile(const QString& path)
{
    if (path.isEmpty()) {
        m_nPendingOperation = pendingEmptyPath;
        return nullptr;
    }
    if (!IsPaperSetReady(false)) {
        UserPrompt::MessageBox(kNoPaperSetMessage, MB_OK | MB_ICONSTOP);
        if (CDocumentFrame* frame = CDocumentFrame::Current())
            frame->OpenSettingsSheet();
        return nullptr;
    }
    if (!FileExists(path)) {
        m_nPendingOperation = pendingPictureOpenFailed;
        return nullptr;
    }
    auto sticker = std::make_unique<CSheel>();
    sticker->LoadImageFile(path);
    if (!sticker->HasImage())
        return nullptr;
    SetPathName(path, true);
    UpdateCanvasSize();
    return sticker.release();
}

void CNoluDoc::SetDocNol(CSheel* sticker, int i)
{
    if (!sticker) {
        UserPrompt::MessageBox(QStringLiteral("内部エラー　SetDocNol  nol==NULLです"), MB_OK);
        return;
    }
    if (i < 0 || i > m_dNol.GetSize()) {
        UserPrompt::MessageBox(QStringLiteral("内部エラー　SetDocNolFromFile  index<0 || index>m_dNol.GetSize()です"), MB_OK);
        delete sticker;
        return;
    }
    m_dNol.SetAt(i, sticker, true);
}

BOOL CNoluDoc::SetDocNolFromFile(const QString& path, int i)
{
    if (path.isEmpty()) {
        UserPrompt::MessageBox(QStringLiteral("内部エラー　SetDocNolFromFile  filename==_T()です"), MB_OK);
        return 0;
    }
    if (i < 0 || i > m_dNol.GetSize()) {
        UserPrompt::MessageBox(QStringLiteral("内部エラー　SetDocNolFromFile  index<0 || index>m_dNol.GetSize()です"), MB_OK);
        return 0;
    }
    CSheel* sticker = LoadStickerFromFile(path);
    if (!sticker)
        return 0;
    SetDocNol(sticker, i);
    return 1;
}

int CNoluDoc::OpenOrSavePaperFile(const QString& path, const QString& mode)
{
    if (mode == QLatin1String("o")) {
        OnOpenDocument(path);
    } else if (mode == QLatin1String("s")) {
        const bool skip = m_nPendingOperation == pendingSkipPaperSave;
        m_nPendingOperation = pendingNone;
        if (!skip) {
            m_strSaveTag = MakeTag(DocumentFile::kPaperTagFormat, DocumentFile::kPaperVersion);
            OnSaveDocument(path);
        }
    }
    return 1;
}

// ---- saving -----------------------------------------------------------------------

BOOL CNoluDoc::OnSaveDocument(const QString& path)
{
    if (m_strSaveTag.isEmpty())
        return 0;
    const QString tag = m_strSaveTag;
    auto ar = OpenArchive(path, false);
    if (!ar) {
        reportFailure(QStringLiteral("ファイル「%1」に保存できませんでした。").arg(path));
        return 0;
    }
    bool unmappable = false;
    try {
        if (!Serialize(*ar))
            return 0;  // refused before the body: the old file stays
        unmappable = ar->HadUnmappableText();
    } catch (const CArchiveException&) {
        reportFailure(QStringLiteral("ファイル「%1」に保存できませんでした。以前のファイルはそのまま残っています。").arg(path));
        return 0;
    }
    if (!CloseArchive(std::move(ar))) {
        reportFailure(QStringLiteral("ファイル「%1」に保存できませんでした。以前のファイルはそのまま残っています。").arg(path));
        return 0;
    }
    if (unmappable)
        UserPrompt::MessageBox(QStringLiteral("Shift-JISで表せない文字は「?」として保存されました。"), MB_OK | MB_ICONEXCLAMATION);
    if (DocumentFile::IsDocumentKind(DocumentFile::KindOfTag(tag))) {
        m_strSaveTag = tag;
        SetPathName(path, true);
        SetModifiedFlag(false);
    }
    return 1;
}

BOOL CNoluDoc::saveWithTag(const QString& path, const QString& tag)
{
    m_strSaveTag = tag;
    return OnSaveDocument(path);
}

BOOL CNoluDoc::saveUnderExtension(const QString& path)
{
    return saveWithTag(path, DocumentFile::TagForPath(path));
}

int CNoluDoc::runSaveAsDialog(const QString& proposedName, const QString& nolQuestion, bool alwaysAsk)
{
    for (;;) {
        const QString folder = CProfileHelper::GetProfileString(kNolu, QStringLiteral("path_noluSave"));
        QString start = folder;
        if (!proposedName.isEmpty())
            start = folder.isEmpty() ? proposedName : QDir(folder).filePath(proposedName);
        const QString path = UserPrompt::GetSaveFileName(QString(), start, kSaveFilter, QStringLiteral("nlq"));
        if (path.isEmpty())
            return IDCANCEL;
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("path_noluSave"), GetFolderOf(path));
        const QString extension = QFileInfo(path).suffix().toLower();
        if (extension == QLatin1String("nol")) {
            const int confirm = CProfileHelper::GetProfileInt(kNolu, QStringLiteral("ConfirmAtNol"), 1);
            const bool ask = alwaysAsk ? confirm != 0 : confirm == 1;
            if (ask && UserPrompt::MessageBox(nolQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                continue;
            return saveWithTag(path, MakeTag(DocumentFile::kNolTagFormat, DocumentFile::kDocumentVersion)) ? IDOK : IDCANCEL;
        }
        if (extension == QLatin1String("nlq"))
            return saveWithTag(path, MakeTag(DocumentFile::kNlqTagFormat, DocumentFile::kDocumentVersion)) ? IDOK : IDCANCEL;
        return IDCANCEL;
    }
}

void CNoluDoc::OnFileSaveAs()
{
    runSaveAsDialog(GetTitle(), kNolQuestion, false);
}

void CNoluDoc::OnFileSave()
{
    if (m_strPathName.isEmpty()) {
        OnFileSaveAs();
        return;
    }
    if (UserPrompt::MessageBox(QStringLiteral("上書きしますか?"), MB_YESNO) != IDYES)
        return;
    saveUnderExtension(m_strPathName);
}

int CNoluDoc::PromptSaveModified()
{
    const int ask = m_bAskToSave;
    m_bAskToSave = 1;
    if (ask != 1 || !IsModified())
        return -1;
    const int pending = std::exchange(m_nPendingOperation, int(pendingNone));
    if (pending == pendingSkipSavePrompt)
        return -1;
    const QString name = m_strPathName.isEmpty() ? QStringLiteral("無題") : m_strPathName;
    const int answer = UserPrompt::MessageBox(QStringLiteral("[%1]は変更されています。保存しますか?").arg(name),
                                              MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer != IDYES)
        return answer;
    // Unsaved work is kept whenever the save did not happen.
    if (m_strPathName.isEmpty())
        return runSaveAsDialog(QString(), kNolQuestionOnPrompt, true) == IDOK ? IDYES : IDCANCEL;
    return saveUnderExtension(m_strPathName) ? IDYES : IDCANCEL;
}

BOOL CNoluDoc::CanCloseFrame()
{
    return PromptSaveModified() == IDCANCEL ? 0 : 1;
}

// ---- path name --------------------------------------------------------------------

QString CNoluDoc::GetTitle() const
{
    if (m_strPathName.isEmpty())
        return QStringLiteral("無題");
    return QFileInfo(m_strPathName).fileName();
}

void CNoluDoc::SetPathName(const QString& rawPath, bool addToRecent)
{
    const QString key = m_strSaveTag.left(8);
    const QString path = Unquoted(rawPath);
    QString ending = path;
    if (ending.endsWith(QLatin1Char('"')))
        ending.chop(1);
    const QString extension = ending.right(3).toLower();
    if (key == QLatin1String("NOLU_NOL") || key == QLatin1String("NOLU_NLQ") || extension == QLatin1String("nlq")
        || extension == QLatin1String("nol")) {
        deleteUndoFiles();
        m_strPathName = path;
        if (CDocumentFrame* frame = CDocumentFrame::Current())
            frame->UpdateTitle();
    }
    if (addToRecent && key != QLatin1String("NOLU_KEM"))
        AddToRecentList(path, key);
    m_strSaveTag.clear();
}
