#include "common/LibraryVersion.h"

#include <QStringList>
#include <QtGlobal>

CDllVersion::CDllVersion(const QString& libraryName)
{
    Q_UNUSED(libraryName);
    m_bValid = ParseVersionText(QString::fromLatin1(qVersion()), m_nMajor, m_nMinor, m_nBuild);
}

bool CDllVersion::ParseVersionText(const QString& text, unsigned int& major, unsigned int& minor, unsigned int& build)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return false;
    unsigned int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toUInt(&ok);
        if (!ok)
            return false;
    }
    major = numbers[0];
    minor = numbers[1];
    build = numbers[2];
    return true;
}
