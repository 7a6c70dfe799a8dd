#pragma once
// Points the per-user configuration folder (XDG_CONFIG_HOME, where the
// registry-style settings live) at a temporary one while it lives; the
// earlier value comes back afterwards.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempConfigHome {
public:
    TempConfigHome() : m_old(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8()); }
    ~TempConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    TempConfigHome(const TempConfigHome&) = delete;
    TempConfigHome& operator=(const TempConfigHome&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
