// The document's lifecycle: construction and its settings, the new-document
// step of the start-up, and how the document reaches and redraws its views.

#include "document/NoluDoc.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "document/Placeholders.h"
#include "document/Sheel.h"
#include "imaging/Dib.h"
#include "imaging/PluginList.h"
#include "objects/FontMetricCache.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "platform/ArchiveException.h"
#include "platform/UserPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <algorithm>

namespace {

CNoluDoc* s_activeDoc = nullptr;
CPluginList* s_plugins = nullptr;
bool s_jpegWarningShown = false;

const QString kNolu = QStringLiteral("Nolu");

QString ProgramFile(const QString& name)
{
    return GetAppFilePath(name);
}

} // namespace

CNoluDoc* CNoluDoc::GetActiveDoc()
{
    return s_activeDoc;
}

void CNoluDoc::SetPluginList(CPluginList* plugins)
{
    s_plugins = plugins;
}

CNoluDoc::CNoluDoc()
    : m_pPaperSet(std::make_unique<CPaperSet>()),
      m_pPlaceholderPaper(std::make_unique<CPolyPaper>()),
      m_pFontMetrics(std::make_unique<CFontMetricCache>())
{
    m_pCurrentPaper = m_pPlaceholderPaper.get();
    readSettings();
    loadSaveJpegLibrary();
    s_activeDoc = this;
    CDib::SetJpegConverter(m_pSaveJpeg);  // the thumbnail cache's JPEG records
    CFontMetricCache::SetActive(m_pFontMetrics.get());
    PublishCsvData();
}

void CNoluDoc::PublishCsvData() const
{
    if (s_activeDoc == this)
        SetActiveCsvData(m_dNol.GetCsvData());
}

CNoluDoc::~CNoluDoc()
{
    if (s_activeDoc == this) {
        s_activeDoc = nullptr;
        SetActiveCsvData(nullptr);
        CDib::SetJpegConverter(nullptr);  // the library goes with this document
        if (CFontMetricCache::Active() == m_pFontMetrics.get())
            CFontMetricCache::SetActive(nullptr);
    }
    m_dNol.RemoveAll();
    if (m_pJpegLibrary)
        m_pJpegLibrary->unload();
    writeSettings();
}

void CNoluDoc::readSettings()
{
    const QString fresh = QStringLiteral("新規作成");
    m_nNewWidth = CProfileHelper::GetProfileInt(fresh, QStringLiteral("Width"), 400);
    m_nNewHeight = CProfileHelper::GetProfileInt(fresh, QStringLiteral("Height"), 400);
    m_crNew = COLORREF(CProfileHelper::GetProfileInt(fresh, QStringLiteral("RGB"), 0xFFFFFF));
    m_crLastText = COLORREF(CProfileHelper::GetProfileInt(kNolu, QStringLiteral("RGB"), 0xFF0000));
    m_nRotationMode = CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("RotateMode"), 0);
    m_nCopyX = CProfileHelper::GetProfileInt(QStringLiteral("Object"), QStringLiteral("CopyX"), 0);
    m_nCopyY = CProfileHelper::GetProfileInt(QStringLiteral("Object"), QStringLiteral("CopyY"), 0);
    m_nEditMode = CProfileHelper::GetProfileInt(QStringLiteral("Object"), QStringLiteral("Mode"), 2);
    m_nEditZoom = CProfileHelper::GetProfileInt(QStringLiteral("EditWindow"), QStringLiteral("Rate"), -4);
    m_nGridStep = CProfileHelper::GetProfileInt(QStringLiteral("Draw"), QStringLiteral("GridDraw"), 5);
    m_bDrawAllFrames = CProfileHelper::GetProfileInt(QStringLiteral("Object"), QStringLiteral("DrawTrackAll"), 1);
}

void CNoluDoc::writeSettings() const
{
    const QString fresh = QStringLiteral("新規作成");
    CProfileHelper::WriteProfileInt(kNolu, QStringLiteral("RGB"), int(m_crLastText));
    CProfileHelper::WriteProfileInt(fresh, QStringLiteral("Width"), m_nNewWidth);
    CProfileHelper::WriteProfileInt(fresh, QStringLiteral("Height"), m_nNewHeight);
    CProfileHelper::WriteProfileInt(fresh, QStringLiteral("RGB"), int(m_crNew));
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("RotateMode"), m_nRotationMode);
    CProfileHelper::WriteProfileInt(QStringLiteral("Object"), QStringLiteral("CopyX"), m_nCopyX);
    CProfileHelper::WriteProfileInt(QStringLiteral("Object"), QStringLiteral("CopyY"), m_nCopyY);
    CProfileHelper::WriteProfileInt(QStringLiteral("Object"), QStringLiteral("Mode"), m_nEditMode);
    CProfileHelper::WriteProfileInt(QStringLiteral("Object"), QStringLiteral("DrawTrackAll"), m_bDrawAllFrames);
    CProfileHelper::WriteProfileInt(QStringLiteral("Draw"), QStringLiteral("GridDraw"), m_nGridStep);
    CProfileHelper::WriteProfileInt(QStringLiteral("EditWindow"), QStringLiteral("Rate"), m_nEditZoom);
}

void CNoluDoc::loadSaveJpegLibrary()
{
    // Our JPEG library sits in the program folder, never on the search path.
    m_pJpegLibrary = std::make_unique<QLibrary>(ProgramFile(QStringLiteral("SaveJPG")));
    if (m_pJpegLibrary->load()) {
        m_pSaveJpeg = reinterpret_cast<SaveJpegFunction>(m_pJpegLibrary->resolve("SavetoJPEG"));
        return;
    }
    m_pJpegLibrary.reset();
    // Thumbnails are then kept uncompressed; saying so once per run is enough.
    if (!s_jpegWarningShown) {
        s_jpegWarningShown = true;
        UserPrompt::MessageBox(QStringLiteral("SaveJPG.dllが見つかりません。開発者に連絡してください。"), MB_OK);
    }
}

void CNoluDoc::DeleteContents()
{
    std::fill(std::begin(m_nDragPoints), std::end(m_nDragPoints), 0);
    m_bPreviewFullRedraw = 1;
    m_bEditFullRedraw = 1;
    m_strSaveTag.clear();
    if (m_nPendingOperation == pendingPaperFileRead) {
        m_nPendingOperation = pendingSkipSavePrompt;
        return;
    }
    m_nPendingOperation = pendingNone;
    m_nCurrent = 0;
    m_nCanvasWidth = 1;
    m_nCanvasHeight = 1;
}

void CNoluDoc::loadImagePlugins()
{
    // Loaded once for the run: a later new document keeps what is there.
    const bool wanted = CProfileHelper::GetProfileInt(kNolu, QStringLiteral("readPlugin"), 1) != 0;
    if (wanted && s_plugins && s_plugins->GetCount() == 0)
        s_plugins->Load();
    // Every document offers what can be opened, plug-ins or not.
    m_strPictureFilter = s_plugins && wanted ? s_plugins->GetFilter() : CPluginList().GetFilter();
}

BOOL CNoluDoc::OnNewDocument()
{
    // The framework's part: an empty, unnamed, unmodified document.
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->UpdateTitle();
    if (m_bKeepPaper)
        return 1;
    loadImagePlugins();
    CProfileHelper::WriteProfileInt(QStringLiteral("Print"), QStringLiteral("nPage"), 1);
    m_bFirstOpenPending = 0;
    m_bKeepPaper = 1;
    m_bSuspendPreviewRedraw = 1;

    const bool defaultOpened = readPaperSetAtStart();
    m_nPendingOperation = pendingNone;
    if (!findTemplate(defaultOpened))
        return 0;

    m_bKeepPaper = 0;
    if (m_pPaperSet->GetCount() == 0) {
        UserPrompt::MessageBox(QStringLiteral("用紙ファイルがないと起動できません"), MB_OK | MB_ICONSTOP);
        return 0;
    }
    m_bSuspendPreviewRedraw = 0;
    if (CDocumentFrame* frame = CDocumentFrame::Current()) {
        frame->ActivateObjectView();
        frame->AttachPaperBrowser(this);
    }
    offerWaitingPaperSet();
    return 1;
}

// Reads the paper set named in the settings, else the program folder's.
// True when the program folder's default.kem opened.
bool CNoluDoc::readPaperSetAtStart()
{
    const QString programDefault = ProgramFile(QStringLiteral("default.kem"));
    const QString named = CProfileHelper::GetProfileString(kNolu, QStringLiteral("DefaultKem"), programDefault);
    if (FileExists(named)) {
        OpenOrSavePaperFile(named, QStringLiteral("o"));
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("DefaultKem"), named);
        return false;
    }
    const bool defaultOpened = FileExists(programDefault);
    if (defaultOpened) {
        OpenOrSavePaperFile(programDefault, QStringLiteral("o"));
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("DefaultKem"), programDefault);
    }
    UserPrompt::MessageBox(QStringLiteral("用紙情報ファイルの読み込みに失敗しました。\n次に出る設定ダイアログで「default.kem」の位置を指定してください。"),
                           MB_OK | MB_ICONSTOP);
    if (CDocumentFrame* frame = CDocumentFrame::Current())
        frame->OpenSettingsSheet();
    return defaultOpened;
}

// The paper templates of the wizard and the editor must be there.
bool CNoluDoc::findTemplate(bool defaultOpened)
{
    const QString programTemplate = ProgramFile(QStringLiteral("template.knw"));
    const QString named = CProfileHelper::GetProfileString(kNolu, QStringLiteral("Template"), programTemplate);
    const auto take = [](const QString& path) {
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("Template"), QFileInfo(path).absoluteFilePath());
    };
    if (FileExists(named)) {
        take(named);
        return true;
    }
    if (defaultOpened) {
        const QString bare = QFileInfo(QString(named).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        if (FileExists(bare)) {
            take(bare);
            return true;
        }
    } else {
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("Template"), programTemplate);
        if (FileExists(programTemplate))
            return true;
    }

    UserPrompt::MessageBox(QStringLiteral("用紙テンプレートファイルの読み込みに失敗しました。\n次に出るファイル選択ダイアログボックスで「template.knw」の位置を指定してください。"),
                           MB_OK | MB_ICONSTOP);
    const QString start = CProfileHelper::GetProfileString(kNolu, QStringLiteral("path_kemOpen"));
    const QString chosen = UserPrompt::GetOpenFileName(QString(), start, QStringLiteral("ウィザードテンプレート(*.knw)|*.knw|"));
    if (!chosen.isEmpty()) {
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("path_kemOpen"), GetFolderOf(chosen));
        if (FileExists(chosen)) {
            CProfileHelper::WriteProfileString(kNolu, QStringLiteral("Template"), chosen);
            return true;
        }
    }
    UserPrompt::MessageBox(QStringLiteral("用紙テンプレートファイルの読み込みに失敗しました。"), MB_OK | MB_ICONSTOP);
    return false;
}

void CNoluDoc::offerWaitingPaperSet()
{
    const QString waiting = ProgramFile(QStringLiteral("default.ke2"));
    if (!QFileInfo::exists(waiting))
        return;
    if (UserPrompt::MessageBox(QStringLiteral("新しい用紙セットが見つかりました。更新しますか?"), MB_YESNO) == IDYES)
        MergePaperFile(waiting);
    QFile::remove(waiting);
}

void CNoluDoc::OnCloseDocument()
{
    deleteUndoFiles();
}

// ---- command map -------------------------------------------------------------

bool CNoluDoc::HandlesCommand(int id)
{
    switch (id) {
    case cmdFileOpenDocument:
    case cmdFileSaveAs:
    case cmdFileSave:
    case cmdSwallowed1:
    case cmdSwallowed2:
        return true;
    default:
        return id >= cmdRecentFirst && id <= cmdRecentLast;
    }
}

void CNoluDoc::ExecuteCommand(int id)
{
    // Commands run from the event loop: a damaged file must not escape it.
    try {
        switch (id) {
        case cmdFileOpenDocument:
            OnFileOpenDocument();
            return;
        case cmdFileSaveAs:
            OnFileSaveAs();
            return;
        case cmdFileSave:
            OnFileSave();
            return;
        default:
            if (id >= cmdRecentFirst && id <= cmdRecentLast)
                OnOpenRecentFile(id);
            return;
        }
    } catch (const CArchiveException&) {
        UserPrompt::MessageBox(QStringLiteral("ファイルの読み書きに失敗しました。"), MB_OK | MB_ICONSTOP);
    }
}

// ---- views --------------------------------------------------------------------

void CNoluDoc::AddView(CDocumentView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CNoluDoc::RemoveView(CDocumentView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

CDocumentView* CNoluDoc::GetViewByKind(int kind) const
{
    switch (kind) {
    case CDocumentView::editView:
    case CDocumentView::preView:
    case CDocumentView::objectView:
    case CDocumentView::alphaView:
        break;
    default:
        return nullptr;
    }
    for (CDocumentView* view : m_views) {
        if (view->GetViewKind() == kind)
            return view;
    }
    return nullptr;
}

void CNoluDoc::RedrawEditView(int full)
{
    m_bEditFullRedraw = full;
    if (CDocumentView* view = GetEditView())
        view->RedrawNow(true);
}

void CNoluDoc::RedrawPreview(int /*full*/)
{
    if (m_bSuspendPreviewRedraw)
        return;
    m_bPreviewFullRedraw = 1;
    if (CDocumentView* view = GetPreView())
        view->RedrawNow(true);
}

void CNoluDoc::RedrawAll(int /*unused*/)
{
    RedrawPreview(1);
    RedrawEditView(1);
}
