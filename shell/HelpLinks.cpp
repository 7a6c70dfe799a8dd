#include "shell/HelpLinks.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"

#include <QDesktopServices>
#include <QProcess>

namespace {

const QString kLink = QStringLiteral("Link");
const QString kProperty = QStringLiteral("Property");
const QString kSoft = QStringLiteral("Soft");

HelpLinks::Opener& CurrentOpener()
{
    static HelpLinks::Opener opener;
    return opener;
}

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

QString DefaultMakerPageUrl()
{
    return QStringLiteral("https://nolu.example.org/");
}

QString DefaultPluginAuthorPageUrl()
{
    return QStringLiteral("https://nolu.example.org/plugins/");
}

QString DefaultMakerMailUrl()
{
    return QStringLiteral("mailto:nolu@example.org");
}

QString MakerPageUrl()
{
    return CProfileHelper::GetProfileString(kLink, QStringLiteral("MakerPage"), DefaultMakerPageUrl());
}

QString PluginAuthorPageUrl()
{
    return CProfileHelper::GetProfileString(kLink, QStringLiteral("PluginAuthorPage"), DefaultPluginAuthorPageUrl());
}

QString MakerMailUrl()
{
    return CProfileHelper::GetProfileString(kLink, QStringLiteral("MakerMail"), DefaultMakerMailUrl());
}

QString HelpPagePath()
{
    return GetAppFilePath(QStringLiteral("help/contents.htm"));
}

void Open(const QUrl& url)
{
    const Opener& opener = CurrentOpener();
    if (opener)
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

void OpenHelp()
{
    Open(QUrl::fromLocalFile(HelpPagePath()));
}

void OpenMakerPage()
{
    Open(QUrl(MakerPageUrl()));
}

void OpenPluginAuthorPage()
{
    Open(QUrl(PluginAuthorPageUrl()));
}

void MailMaker()
{
    Open(QUrl(MakerMailUrl()));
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

void SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}

void SetStarter(Starter starter)
{
    CurrentStarter() = std::move(starter);
}

}  // namespace HelpLinks
