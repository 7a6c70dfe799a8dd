#include "installer/UpdateEnvironment.h"

#include "platform/RegistryProfileStore.h"

#include <QDir>
#include <QStandardPaths>

CUpdateEnvironment CUpdateEnvironment::FromSystem()
{
    CUpdateEnvironment env;
    env.currentFolder = QDir::currentPath();
    env.registryRoot = CRegistryProfileStore::DefaultRoot();
    env.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    env.applicationsFolder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // nolu keeps its state beside itself, so it goes into a folder the user
    // owns: the user's data folder, in a folder named like the package.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    env.defaultInstallFolder = QDir::cleanPath(data + QStringLiteral("/Nolu"));
    return env;
}
