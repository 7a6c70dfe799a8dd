#pragma once
// The help page, the maker's web and mail links and the outside retouch
// program. Addresses open with the desktop's default program and the
// retouch program starts as a detached process with an argument list
// (never through a shell). Both the opener and the starter are
// replaceable, so that tests watch what would be opened or started.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace HelpLinks {

// The addresses are settings (section "Link") with these defaults.
QString MakerPageUrl();
QString PluginAuthorPageUrl();
QString MakerMailUrl();
QString DefaultMakerPageUrl();
QString DefaultPluginAuthorPageUrl();
QString DefaultMakerMailUrl();

// "help/contents.htm" in the program folder.
QString HelpPagePath();

void OpenHelp();
void OpenMakerPage();
void OpenPluginAuthorPage();
void MailMaker();

// The program of Property/Soft, asked for once when the setting is empty
// (the dialog proposes `windowTitle` as the file name). After a choice or
// with a stored program it is started and stored; Cancel starts and stores
// nothing. False when nothing was started.
bool StartRetouch(const QString& windowTitle);

using Opener = std::function<void(const QUrl& url)>;
using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
// Empty functions put the real ones back (QDesktopServices, QProcess::startDetached).
void SetOpener(Opener opener);
void SetStarter(Starter starter);
void Open(const QUrl& url);

}  // namespace HelpLinks
