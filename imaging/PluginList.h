#pragma once
// The image plug-ins loaded for the process, owned by the application.
// The document fills it at its first new document when the settings ask.

#include <QString>

class CPluginList {
public:
    CPluginList() = default;
    CPluginList(const CPluginList&) = delete;
    CPluginList& operator=(const CPluginList&) = delete;

    int GetCount() const { return 0; }
};
