#pragma once
// The accessor through which nearly every setting is read and written:
// (section, entry) with a default at each read. The reads and writes are
// class-level, forwarding to the store the application chose at start-up.

#include <QString>

class CProfileHelper {
public:
    CProfileHelper() = default;
    virtual ~CProfileHelper() = default;

    // Keeps `name` and makes the ini path: program folder + name + ".ini".
    void SetIniName(const QString& name);
    QString GetIniName() const { return m_name; }
    QString GetIniPath() const { return m_iniPath; }

    static QString GetProfileString(const QString& section, const QString& entry, const QString& def = {});
    static int GetProfileInt(const QString& section, const QString& entry, int def);
    static bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
    static bool WriteProfileInt(const QString& section, const QString& entry, int value);

private:
    QString m_name;
    QString m_iniPath;
};
