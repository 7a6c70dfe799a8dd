#include "support/TempProgramFolder.h"

#include "platform/ProfileStore.h"
#include "platform/ProgramPaths.h"

#include <QFile>

TempProgramFolder::TempProgramFolder()
{
    ProgramPaths::SetProgramFolder(m_program.path());
    ProgramPaths::SetTempFolder(m_temp.path());
    CProfileStore::SetCurrent(nullptr);
}

TempProgramFolder::~TempProgramFolder()
{
    ProgramPaths::SetProgramFolder({});
    ProgramPaths::SetTempFolder({});
    CProfileStore::SetCurrent(nullptr);
}

QString TempProgramFolder::Path() const
{
    return m_program.path() + u'/';
}

QString TempProgramFolder::TempPath() const
{
    return m_temp.path() + u'/';
}

void TempProgramFolder::WriteFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(File(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TempProgramFolder::ReadFile(const QString& name) const
{
    QFile file(File(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempProgramFolder::InstallShippedFiles() const
{
    const QString bin = qEnvironmentVariable("NOLU_BIN_DIR");
    for (const char* name : {"default.kem", "template.knw", "SaveJPG.so"}) {
        QFile source(bin + u'/' + QString::fromLatin1(name));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        WriteFile(QString::fromLatin1(name), source.readAll());
    }
    return true;
}
