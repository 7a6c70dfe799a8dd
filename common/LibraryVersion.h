#pragma once
// The version of a system library, which lists and bars consult to decide
// whether to use their fuller styles. Our widgets come from the Qt toolkit,
// which has every one of those features, so the version reported for any
// library is the toolkit's own (6.x), above every threshold the callers test.

#include <QString>

class CDllVersion {
public:
    explicit CDllVersion(const QString& libraryName);
    virtual ~CDllVersion() = default;

    unsigned int m_nMajor = 0;
    unsigned int m_nMinor = 0;
    unsigned int m_nBuild = 0;
    bool m_bValid = false;

    // The first three dot-separated parts of a version text; false when
    // there are fewer than three (the numbers then stay as they were).
    static bool ParseVersionText(const QString& text, unsigned int& major, unsigned int& minor, unsigned int& build);
};
