#pragma once
// A fresh program folder and temporary folder for one test; the real ones
// come back when it goes out of scope. The settings store is cleared too.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString Path() const;          // the program folder, ending with '/'
    QString TempPath() const;      // the temporary folder, ending with '/'
    QString File(const QString& name) const { return Path() + name; }

    void WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;

    // Copies the paper set, the templates and the JPEG library that the build
    // put into its program folder; false when one of them is missing there.
    bool InstallShippedFiles() const;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_temp;
};
