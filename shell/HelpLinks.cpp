#include "shell/HelpLinks.h"

#include "common/DesktopOpener.h"
#include "common/FileHelpers.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"

#include <QProcess>

namespace {

const QString kProperty = QStringLiteral("Property");
const QString kSoft = QStringLiteral("Soft");

HelpLinks::Starter& CurrentStarter()
{
    static HelpLinks::Starter starter;
    return starter;
}

bool Start(const QString& program)
{
    const HelpLinks::Starter& starter = CurrentStarter();
    if (starter)
        return starter(program, {});
    return QProcess::startDetached(program, {});
}

}  // namespace

namespace HelpLinks {

QString HelpPagePath()
{
    return GetAppFilePath(QStringLiteral("help/contents.htm"));
}

void OpenHelp()
{
    DesktopOpener::Open(QUrl::fromLocalFile(HelpPagePath()));
}

void OpenMakerPage()
{
    MakerAddresses::Open(MakerAddresses::Address::makerPage);
}

void OpenPluginAuthorPage()
{
    MakerAddresses::Open(MakerAddresses::Address::pluginAuthorPage);
}

void MailMaker()
{
    MakerAddresses::Open(MakerAddresses::Address::makerMail);
}

bool StartRetouch(const QString& windowTitle)
{
    QString program = CProfileHelper::GetProfileString(kProperty, kSoft);
    if (program.isEmpty()) {
        program = UserPrompt::GetOpenFileName(QStringLiteral("レタッチソフトの場所"), windowTitle,
            QStringLiteral("実行ファイル(*.exe)|*.exe|すべてのファイル(*.*)|*.*||"));
        if (program.isEmpty())
            return false;
    }
    // A program that cannot be started stays stored; it is changed in the settings.
    const bool started = Start(program);
    CProfileHelper::WriteProfileString(kProperty, kSoft, program);
    return started;
}

void SetStarter(Starter starter)
{
    CurrentStarter() = std::move(starter);
}

}  // namespace HelpLinks
