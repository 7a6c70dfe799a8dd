#pragma once
// The per-user hierarchical store that stands in for the registry: a folder
// per key under the XDG configuration folder ("ZVK/Nolu/<section>"), a file
// per value holding its kind (integer or string) and its text.
//
// As with the registry, keys are found without regard to case, every access
// opens its keys with create-if-missing (so a read leaves an empty section
// key behind), only a write makes a value, and a value of the other kind
// reads as missing.

#include "platform/ProfileStore.h"

class CRegistryProfileStore : public CProfileStore {
public:
    // `root` is the folder of the whole tree (the XDG configuration folder);
    // `keyPath` is the application's key below it, such as "ZVK/Nolu".
    CRegistryProfileStore(const QString& root, const QString& keyPath);

    // The XDG configuration folder of the user.
    static QString DefaultRoot();

    QString ReadString(const QString& section, const QString& entry, const QString& def) override;
    int ReadInt(const QString& section, const QString& entry, int def) override;
    bool WriteString(const QString& section, const QString& entry, const QString& value) override;
    bool WriteInt(const QString& section, const QString& entry, int value) override;

    // The folder of a key below the root ("ZVK/Update/Data"), created when
    // missing; empty when it cannot be made.
    QString OpenKey(const QString& keyPath);
    // Removes a key and everything below it; true when it is gone.
    bool DeleteKey(const QString& keyPath);

private:
    enum class Kind { integer, text };
    bool readValue(const QString& section, const QString& entry, Kind kind, QString* text);
    bool writeValue(const QString& section, const QString& entry, Kind kind, const QString& text);

    QString m_root;
    QString m_keyPath;
};
