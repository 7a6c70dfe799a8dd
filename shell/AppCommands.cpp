#include "shell/AppCommands.h"

#include "resources/CommandIds.h"
#include "shell/AboutDlg.h"
#include "shell/HelpLinks.h"
#include "shell/PrinterSetup.h"

#include <QWidget>

CAppCommands::CAppCommands(QWidget* window) : QObject(window), m_window(window)
{
    m_runAbout = [this] {
        CAboutDlg dialog(m_window);
        dialog.DoModal();
    };
}

bool CAppCommands::handles(int id) const
{
    switch (id) {
    case ID_APP_ABOUT:
    case ID_FILE_PRINT_SETUP:
    case ID_HELP:
    case ID_RETOUCH:
    case ID_LINK_AUTHOR_PAGE:
    case ID_LINK_MAIL_AUTHOR:
    case ID_LINK_PLUGIN_AUTHOR:
        return true;
    default:
        return false;
    }
}

void CAppCommands::execute(int id)
{
    switch (id) {
    case ID_APP_ABOUT:
        if (m_runAbout)
            m_runAbout();
        break;
    case ID_FILE_PRINT_SETUP:
        CPrinterSetup::Run(m_window);
        break;
    case ID_HELP:
        HelpLinks::OpenHelp();
        break;
    case ID_RETOUCH:
        HelpLinks::StartRetouch(m_window ? m_window->windowTitle() : QString());
        break;
    case ID_LINK_AUTHOR_PAGE:
        HelpLinks::OpenMakerPage();
        break;
    case ID_LINK_MAIL_AUTHOR:
        HelpLinks::MailMaker();
        break;
    case ID_LINK_PLUGIN_AUTHOR:
        HelpLinks::OpenPluginAuthorPage();
        break;
    default:
        break;
    }
}
