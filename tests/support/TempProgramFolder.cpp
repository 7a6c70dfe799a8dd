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
