#pragma once
// The two folders the program keeps its files in. The program folder is the
// folder of the running program (it holds the paper set, the template, the
// settings file and the clipboard files); the temporary folder is private to
// this process (mode 0700 inside the system's temporary folder), so undo
// steps and pictures on their way elsewhere never sit under fixed names in a
// shared folder. Both end with '/'. Tests point them at folders of their own.

#include <QString>

class ProgramPaths {
public:
    static QString ProgramFolder();
    static QString TempFolder();

    // An empty path restores the real folder.
    static void SetProgramFolder(const QString& folder);
    static void SetTempFolder(const QString& folder);
};
