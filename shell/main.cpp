/*
 * Runs the Qt event loop only when the program object initialises, then shuts it down and returns
 * the first non-zero exit code.
 */
#include "shell/NoluApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nolu"));
    CNoluApp app;
    int code = 0;
    if (app.InitInstance(CNoluApp::RawCommandLine(QApplication::arguments())))
        code = QApplication::exec();
    int exitCode = app.ExitInstance();
    return code != 0 ? code : exitCode;
}
