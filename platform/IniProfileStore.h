#pragma once
// The private-profile ini file: "[section]" lines, "entry=value" lines,
// names compared without regard to case, string reads limited to 4095
// characters as the system's 4096-character buffer gives them.

#include "platform/ProfileStore.h"

#include <QDateTime>
#include <QStringList>

class CIniProfileStore : public CProfileStore {
public:
    static constexpr int maxStringRead = 4095;
    // A larger file is not read (its settings give their defaults): far more
    // than every setting of the program with its longest values.
    static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

    explicit CIniProfileStore(const QString& path);

    QString Path() const { return m_path; }

    QString ReadString(const QString& section, const QString& entry, const QString& def) override;
    int ReadInt(const QString& section, const QString& entry, int def) override;
    bool WriteString(const QString& section, const QString& entry, const QString& value) override;
    bool WriteInt(const QString& section, const QString& entry, int value) override;

    // The system's integer reader: blanks, an optional sign, then decimal
    // digits (or "0x" and hexadecimal ones); no digits give 0.
    static int ParseProfileInt(const QString& text);

private:
    void reloadIfChanged();
    bool find(const QString& section, const QString& entry, QString* value);
    bool save();

    QString m_path;
    QStringList m_lines;
    QDateTime m_loadedTime;
    qint64 m_loadedSize = -1;
};
