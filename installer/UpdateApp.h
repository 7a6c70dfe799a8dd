#pragma once
// The installer program: one main window, and the program ends when it closes.

#include "installer/UpdateEnvironment.h"

class CUpdateApp {
public:
    explicit CUpdateApp(const CUpdateEnvironment& environment = CUpdateEnvironment::FromSystem());

    // Runs the main window; false, as nothing remains to run after it.
    bool InitInstance();

    // The program's name, which names its key in the settings tree too.
    static QString ApplicationName() { return QStringLiteral("Update"); }

private:
    CUpdateEnvironment m_env;
};
