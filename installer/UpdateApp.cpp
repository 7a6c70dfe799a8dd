#include "installer/UpdateApp.h"

#include "installer/UpdateDlg.h"

CUpdateApp::CUpdateApp(const CUpdateEnvironment& environment) : m_env(environment)
{
}

bool CUpdateApp::InitInstance()
{
    CUpdateDlg dialog(m_env);
    dialog.exec();
    return false;
}
