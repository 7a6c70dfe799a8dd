#include "shell/NoluApp.h"

#include "common/FileHelpers.h"
#include "common/Hint.h"
#include "common/HintTexts.h"
#include "common/ResourceLookup.h"
#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "objects/ArcReferenceDlg.h"
#include "objects/TextDialogHooks.h"
#include "objects/ObjectList.h"
#include "objects/ObjectListMenu.h"
#include "paper/PaperBrowse.h"
#include "document/Placeholders.h"
#include "platform/IniProfileStore.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryProfileStore.h"
#include "resources/ResourceLoaders.h"
#include "shell/DocumentAdapter.h"
#include "shell/MainFrame.h"
#include "platform/UserPrompt.h"
#include "shell/AlphaView.h"
#include "shell/AppCommands.h"
#include "shell/NoluPreView.h"
#include "shell/NoluView.h"
#include "shell/ObjectView.h"
#include "shell/QtJapaneseTexts.h"
#include "shell/SheetPrintCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFile>

namespace {
CNoluApp* theApp = nullptr;
const QString mergeKeyword = QStringLiteral("UPDATE");
}  // namespace

CNoluApp::CNoluApp()
{
    theApp = this;
    QCoreApplication::setApplicationVersion(QStringLiteral(NOLU_VERSION));
    installQtTranslations();
    m_timeLog.Start();
    CTimeLog::SetApplicationLog(&m_timeLog);
    // Pictures that the system loader refuses go to the application's plug-ins.
    CPluginList::SetApplicationList(&m_plugins);
    // Texts expand their placeholders through the document's merge code.
    InstallPlaceholderExpansion();
}

CNoluApp::~CNoluApp()
{
    closeWindows();
    if (m_qtTextsJa)
        QCoreApplication::removeTranslator(m_qtTextsJa.get());
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    CTimeLog::SetApplicationLog(nullptr);
    if (theApp == this)
        theApp = nullptr;
}

CNoluApp* CNoluApp::Instance()
{
    return theApp;
}

QString CNoluApp::RawCommandLine(const QStringList& arguments)
{
    return arguments.mid(1).join(u' ');
}

// The program speaks Japanese whatever the desktop's language: Qt's own
// dialogs and buttons too (Debian's qt6-translations-l10n holds the catalogue).
void CNoluApp::installQtTranslations()
{
    if (!QCoreApplication::instance())
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the dialogs and buttons; qt_ja is the catalogue that takes in all of Qt's.
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) && !translator->load(QStringLiteral("qt_ja"), folder))
        return;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QCoreApplication::installTranslator(translator.get());
    m_qtTranslator = std::move(translator);
    // Asked before the catalogue, for the texts it leaves in English.
    m_qtTextsJa = std::make_unique<CQtJapaneseTexts>();
    QCoreApplication::installTranslator(m_qtTextsJa.get());
}

void CNoluApp::chooseSettingsStore()
{
    m_registryStore = FileExists(GetAppFilePath(RegistryMarkerName()));
    if (m_registryStore) {
        CProfileStore::SetCurrent(std::make_unique<CRegistryProfileStore>(CRegistryProfileStore::DefaultRoot(),
                                                                          QStringLiteral("ZVK/Nolu")));
        return;
    }
    m_profile.SetIniName(QStringLiteral("Nolu"));
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(m_profile.GetIniPath()));
}

void CNoluApp::deletePreviousLog()
{
    QString log = GetAppFilePath(QStringLiteral("log.log"));
    if (FileExists(log))
        QFile::remove(log);
}

bool CNoluApp::InitInstance(const QString& commandLine)
{
    chooseSettingsStore();
    deletePreviousLog();

    if (commandLine.startsWith(mergeKeyword)) {
        runPaperMerge(commandLine.mid(mergeKeyword.size()));
        return false;
    }

    return startWindows(commandLine);
}

// The document, the main window around it and its first new document; then
// the window is shown, a file named on the command line opened and the
// welcome hint given.
bool CNoluApp::startWindows(const QString& commandLine)
{
    InstallResourceLoaders();
    CNoluDoc::SetPluginList(&m_plugins);
    m_document = std::make_unique<CNoluDoc>();
    m_mainFrame = std::make_unique<CMainFrame>();
    CDocumentFrame::SetCurrent(m_mainFrame.get());
    m_documentAdapter = std::make_unique<CDocumentAdapter>(*m_document);
    m_mainFrame->SetDocument(m_documentAdapter.get());
    m_mainFrame->SetHintHandler([](int id) { ShowHint(id); });
    m_mainFrame->SetApplicationTarget(new CAppCommands(m_mainFrame.get()));
    CObjectHost::SetMainWindow(m_mainFrame.get());
    installViews();
    if (!m_document->OnNewDocument())
        return false;
    updateViewsFirstTime();

    if (CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("IsMax"), 0) != 0)
        m_mainFrame->showMaximized();
    else
        m_mainFrame->show();
    if (!commandLine.isEmpty())
        m_document->OnOpenDocument(commandLine);
    ShowHint(hintWelcome);
    return true;
}

// The editing view and the printing behind it.
void CNoluApp::installViews()
{
    InstallViewPrinting();
    m_editView = new CNoluView(m_documentAdapter.get());
    m_mainFrame->InstallEditView(m_editView);
    m_document->AddView(m_editView);
    CMainFrame* frame = m_mainFrame.get();
    // The selected objects' menu over the editing view, its entries in the
    // states the command route gives them.
    CObjectListMenu::Install(m_editView->viewport(), [frame](QMenu& menu) {
        frame->Router().RefreshPopupMenu(menu, CObjectList::HandlesMenuCommand);
    });
    m_preview = new CNoluPreView(m_documentAdapter.get());
    m_preview->SetPaperBrowserOpener([frame] { frame->CallUpPaperBrowser(); });
    // The paper button is drawn while the browser is folded or hidden.
    m_preview->SetPaperButtonShown([frame] {
        const CPaperBrowse* browser = frame->PaperBrowser();
        return !browser || browser->GetDisplayMode() != CPaperBrowse::alwaysShown;
    });
    m_mainFrame->InstallPreview(m_preview);
    m_document->AddView(m_preview);
    m_objectView = new CObjectView(m_documentAdapter.get());
    m_mainFrame->InstallObjectView(m_objectView);
    m_document->AddView(m_objectView);
    m_alphaView = new CAlphaView;
    m_mainFrame->InstallTransparencyBar(m_alphaView);
    m_document->AddView(m_alphaView);
    CNoluPreView::SetPrintDetailRunner([](QWidget* parent, CSheel* sticker, CPaperInfo* block, int alignChoice) {
        return RunPrintDetailDialog(parent, sticker, block, alignChoice != 0) == IDOK;
    });
    installDocumentDialogs();
}

// The views' first update, once the document has its paper and stickers.
void CNoluApp::updateViewsFirstTime()
{
    m_editView->OnInitialUpdate();
    m_preview->OnInitialUpdate();
    m_objectView->OnInitialUpdate();
    // The entries take the states of the complete route at once, not only
    // at the first idle refresh.
    m_mainFrame->Router().RefreshAll();
}

void CNoluApp::closeWindows()
{
    if (m_document)
        for (CDocumentView* view : std::initializer_list<CDocumentView*>{m_editView, m_preview, m_objectView, m_alphaView})
            if (view)
                m_document->RemoveView(view);
    // What start-up handed to the views and the document goes with them.
    CNoluView::SetPrintRunner(nullptr);
    CNoluView::SetPrintRangeChooser(nullptr);
    CNoluPreView::SetPrintDetailRunner(nullptr);
    CDocumentDialogs::Restore();
    TextDialogHooks::SetPlaceholderFiller(nullptr);
    TextDialogHooks::SetCsvMerge(nullptr);
    CArcTextDlg::SetSourceProvider(nullptr);
    SetIconResourceLoader(nullptr);
    SetCursorResourceLoader(nullptr);
    CObjectList::SetMenuRunner(nullptr);
    m_editView = nullptr;
    m_preview = nullptr;
    m_objectView = nullptr;
    m_alphaView = nullptr;
    if (CObjectHost::MainWindow() == m_mainFrame.get())
        CObjectHost::SetMainWindow(nullptr);
    if (m_mainFrame)
        m_mainFrame->SetDocument(nullptr);
    if (CDocumentFrame::Current() == m_mainFrame.get())
        CDocumentFrame::SetCurrent(nullptr);
    m_mainFrame.reset();
    m_documentAdapter.reset();
    m_document.reset();
}

int CNoluApp::ExitInstance()
{
    closeWindows();
    // Our "*nol.tmp" files live in the process's own temporary folder, never
    // in whatever the current folder happens to be.
    QStringList leftovers;
    EnumFiles(leftovers, GetAppFilePath(QStringLiteral("*nol.tmp"), true), false, true, false);
    for (const QString& file : leftovers)
        QFile::remove(file);
    for (const char* name : {"objectclip.tmp", "sheelclip.tmp"}) {
        QString path = GetAppFilePath(QString::fromLatin1(name));
        if (FileExists(path))
            QFile::remove(path);
    }
    return 0;
}

QString CNoluApp::GetFolderOfPath(const QString& path)
{
    return GetFolderOf(path);
}
