#include "shell/NoluApp.h"

#include "common/FileHelpers.h"
#include "common/Hint.h"
#include "common/HintTexts.h"
#include "document/NoluDoc.h"
#include "document/Placeholders.h"
#include "platform/IniProfileStore.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryProfileStore.h"
#include "shell/DocumentAdapter.h"
#include "shell/MainFrame.h"

#include <QDir>
#include <QFile>

namespace {
CNoluApp* theApp = nullptr;
const QString mergeKeyword = QStringLiteral("UPDATE");
}  // namespace

CNoluApp::CNoluApp()
{
    theApp = this;
    m_timeLog.Start();
    CTimeLog::SetApplicationLog(&m_timeLog);
    // Texts expand their placeholders through the document's merge code.
    InstallPlaceholderExpansion();
}

CNoluApp::~CNoluApp()
{
    closeWindows();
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
    CNoluDoc::SetPluginList(&m_plugins);
    m_document = std::make_unique<CNoluDoc>();
    m_mainFrame = std::make_unique<CMainFrame>();
    CDocumentFrame::SetCurrent(m_mainFrame.get());
    m_documentAdapter = std::make_unique<CDocumentAdapter>(*m_document);
    m_mainFrame->SetDocument(m_documentAdapter.get());
    m_mainFrame->SetHintHandler([](int id) { ShowHint(id); });
    if (!m_document->OnNewDocument())
        return false;

    if (CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("IsMax"), 0) != 0)
        m_mainFrame->showMaximized();
    else
        m_mainFrame->show();
    if (!commandLine.isEmpty())
        m_document->OnOpenDocument(commandLine);
    ShowHint(hintWelcome);
    return true;
}

void CNoluApp::closeWindows()
{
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
