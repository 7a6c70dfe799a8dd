#pragma once
// The help page, the maker's web and mail links and the outside retouch
// program. Pages and mail open through the desktop (DesktopOpener; the
// addresses are the settings of MakerAddresses) and the retouch program
// starts as a detached process with an argument list (never through a
// shell). The starter is replaceable, so that tests watch what would start.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace HelpLinks {

// "help/contents.htm" in the program folder.
QString HelpPagePath();

void OpenHelp();
// Each tells the user which setting to fill in when its address is not set.
void OpenMakerPage();
void OpenPluginAuthorPage();
void MailMaker();

// The program of Property/Soft, asked for once when the setting is empty
// (the dialog proposes `windowTitle` as the file name). After a choice or
// with a stored program it is started and stored; Cancel starts and stores
// nothing. False when nothing was started.
bool StartRetouch(const QString& windowTitle);

using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
// An empty function puts the real one back (QProcess::startDetached).
void SetStarter(Starter starter);

}  // namespace HelpLinks
