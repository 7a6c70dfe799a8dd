#pragma once
// The image plug-ins loaded for the process, owned by the application.
// The document fills it at its first new document when the settings ask;
// picture loading asks it for files that the system loader refuses.
//
// Plug-ins are outside code, so they are loaded from two folders only: the
// program folder and the folder of the setting Nolu/SusieDir (an absolute
// path). Never from the current folder.

#include "imaging/Dib.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CImagePlugin;
class QFile;

class CPluginList {
public:
    static constexpr int kMaxPlugins = 6;

    CPluginList();
    CPluginList(const CPluginList&) = delete;
    CPluginList& operator=(const CPluginList&) = delete;
    virtual ~CPluginList();

    // The list that picture loading consults; null until the application sets it.
    static CPluginList* GetApplicationList();
    static void SetApplicationList(CPluginList* list);

    int GetCount() const { return int(m_plugins.size()); }
    const CImagePlugin* GetAt(int index) const;

    // Unloads what is held, then loads the *.spi files of the program folder
    // and of the configured plug-in folder (each in name order), at most
    // kMaxPlugins in all. A file that cannot be loaded ends the search.
    // Plug-ins that lack an entry stay in the list and are skipped by every use.
    void Load();
    // Unloads every plug-in and empties the list.
    void FreeLibraries();

    // The index of the first valid plug-in that accepts the open file, or -1.
    int FindPlugin(QFile& file) const;
    // False when no plug-in accepts the file; true otherwise, with the two
    // blocks set only when the plug-in decoded it. A file that a plug-in
    // accepts is closed first, since the plug-in opens it by name.
    bool LoadPicture(QFile& file, CDib::Block& bits, CDib::Block& header) const;

    // The open-file filter offering BMP, every other format the system's
    // picture readers decode, every plug-in's pattern and JPEG.
    QString GetFilter() const;
    // Appends the last three characters of every valid plug-in's lower-cased pattern.
    void GetExtensions(QStringList& extensions) const;
    // The lower-cased file extensions of the formats the system's picture
    // readers decode, BMP, JPEG and GIF left out (BMP and JPEG are named on
    // their own, GIF files always go to the GIF plug-in).
    static QStringList GetLoaderExtensions();

private:
    // False when the file could not be loaded (which ends the search).
    bool loadFolder(const QString& folder);

    std::vector<std::unique_ptr<CImagePlugin>> m_plugins;
};
