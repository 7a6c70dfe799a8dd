#include "installer/UpdateEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(UpdateEnvironment, TheUsersOwnXdgFoldersAreUsed)
{
    QTemporaryDir dir;
    ScopedEnv data("XDG_DATA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    CUpdateEnvironment env = CUpdateEnvironment::FromSystem();
    EXPECT_EQ(env.currentFolder, QDir::currentPath());
    EXPECT_EQ(env.defaultInstallFolder, dir.path() + QStringLiteral("/data/Nolu"));
    EXPECT_EQ(env.applicationsFolder, dir.path() + QStringLiteral("/data/applications"));
    EXPECT_EQ(env.registryRoot, dir.path() + QStringLiteral("/config"));
    EXPECT_FALSE(env.desktopFolder.isEmpty());
}
