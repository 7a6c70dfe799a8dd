#pragma once
// The application of nolu: owns the settings accessor, the plug-in list and
// the timing log, chooses where settings live, runs the command-line paper
// merge, opens the main window and removes the temporary files at exit.

#include "common/ProfileHelper.h"
#include "common/TimeLog.h"
#include "imaging/PluginList.h"

#include <QString>
#include <QStringList>

#include <memory>

class CDocumentAdapter;
class CMainFrame;
class CNoluDoc;
class CNoluView;
class CNoluPreView;
class CObjectView;
class CAlphaView;
class CQtJapaneseTexts;
class QTranslator;

class CNoluApp {
public:
    CNoluApp();
    ~CNoluApp();
    CNoluApp(const CNoluApp&) = delete;
    CNoluApp& operator=(const CNoluApp&) = delete;

    // The one application of the process, or null before it exists.
    static CNoluApp* Instance();

    // The command line as the program saw it: the arguments joined by blanks.
    static QString RawCommandLine(const QStringList& arguments);

    // Start-up; false when the process should end without a message loop.
    bool InitInstance(const QString& commandLine);
    // Clean-up after the message loop; returns the exit code.
    int ExitInstance();

    // The folder of a path with its trailing separator; empty for a bare name.
    static QString GetFolderOfPath(const QString& path);

    // Name of the marker file that puts the settings into the per-user store.
    static QString RegistryMarkerName() { return QStringLiteral("レジストリに保存する"); }

    CProfileHelper& Profile() { return m_profile; }
    CPluginList& Plugins() { return m_plugins; }
    CTimeLog& TimeLog() { return m_timeLog; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CNoluDoc* Document() const { return m_document.get(); }

    // True while the settings live in the per-user store.
    bool UsesRegistryStore() const { return m_registryStore; }
    // Qt's own dialogs (file, colour, print, page set-up, their buttons)
    // speak Japanese while the application lives; false when Qt's Japanese
    // catalogue is not installed.
    bool HasQtTranslations() const { return m_qtTranslator != nullptr; }

private:
    void installQtTranslations();
    void chooseSettingsStore();
    void deletePreviousLog();
    int runPaperMerge(const QString& incomingPath);
    bool startWindows(const QString& commandLine);
    void installViews();
    void installDocumentDialogs();
    void updateViewsFirstTime();
    void closeWindows();

    CProfileHelper m_profile;
    CPluginList m_plugins;
    CTimeLog m_timeLog;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<CQtJapaneseTexts> m_qtTextsJa;
    // Made in this order at start-up and taken down in the reverse order.
    std::unique_ptr<CNoluDoc> m_document;
    std::unique_ptr<CDocumentAdapter> m_documentAdapter;
    std::unique_ptr<CMainFrame> m_mainFrame;
    // The views live in the main frame's widget tree; the document knows them
    // until the windows are taken down.
    CNoluView* m_editView = nullptr;
    CNoluPreView* m_preview = nullptr;
    CObjectView* m_objectView = nullptr;
    CAlphaView* m_alphaView = nullptr;
    bool m_registryStore = false;
};
