#include "installer/UpdateApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(CUpdateApp::ApplicationName());
    CUpdateApp app;
    app.InitInstance();
    return 0;
}
