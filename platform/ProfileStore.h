#pragma once
// Where settings live: a section, an entry, and an integer or string value.
// Two stores stand behind it (the ini file and the per-user registry tree);
// the application chooses one at start-up and keeps it for the whole run.

#include <QString>

#include <memory>

class CProfileStore {
public:
    virtual ~CProfileStore() = default;

    virtual QString ReadString(const QString& section, const QString& entry, const QString& def) = 0;
    virtual int ReadInt(const QString& section, const QString& entry, int def) = 0;
    virtual bool WriteString(const QString& section, const QString& entry, const QString& value) = 0;
    virtual bool WriteInt(const QString& section, const QString& entry, int value) = 0;

    // The store in force for the process. With none installed reads yield
    // their defaults and writes fail, as with an unreadable store.
    static CProfileStore* Current();
    static void SetCurrent(std::unique_ptr<CProfileStore> store);
};
