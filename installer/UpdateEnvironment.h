#pragma once
// Where the installer looks and writes: the folder holding the package, the
// settings tree, the desktop and applications-menu folders and the folder it
// proposes. The program takes them from the user's XDG folders; tests hand
// in temporary ones.

#include <QString>

struct CUpdateEnvironment {
    QString currentFolder;        // the package folder "Nolu" is looked for here
    QString registryRoot;         // root of the per-user settings tree
    QString desktopFolder;        // desktop shortcut goes here
    QString applicationsFolder;   // applications-menu entry goes here
    QString defaultInstallFolder; // proposed install folder

    // The process's current folder and the user's XDG folders.
    static CUpdateEnvironment FromSystem();
};
