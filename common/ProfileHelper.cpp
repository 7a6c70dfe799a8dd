#include "common/ProfileHelper.h"

#include "platform/ProfileStore.h"
#include "platform/ProgramPaths.h"

void CProfileHelper::SetIniName(const QString& name)
{
    m_name = name;
    m_iniPath = ProgramPaths::ProgramFolder() + name + QStringLiteral(".ini");
}

QString CProfileHelper::GetProfileString(const QString& section, const QString& entry, const QString& def)
{
    CProfileStore* store = CProfileStore::Current();
    return store ? store->ReadString(section, entry, def) : def;
}

int CProfileHelper::GetProfileInt(const QString& section, const QString& entry, int def)
{
    CProfileStore* store = CProfileStore::Current();
    return store ? store->ReadInt(section, entry, def) : def;
}

bool CProfileHelper::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    CProfileStore* store = CProfileStore::Current();
    return store && store->WriteString(section, entry, value);
}

bool CProfileHelper::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    CProfileStore* store = CProfileStore::Current();
    return store && store->WriteInt(section, entry, value);
}
