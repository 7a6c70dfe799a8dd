#pragma once
// One loaded image plug-in: its module and its three entry points, found by
// name. The module stays loaded when the wrapper goes; the plug-in list
// unloads it.

#include "imaging/Dib.h"
#include "imaging/ImagePluginApi.h"

#include <QString>

class CImagePlugin {
public:
    // With a module, looks up "GetPicture", "IsSupported" and "GetPluginInfo";
    // with null, all stay null.
    explicit CImagePlugin(void* module);
    CImagePlugin(const CImagePlugin&) = delete;
    CImagePlugin& operator=(const CImagePlugin&) = delete;
    virtual ~CImagePlugin();

    // True when all three entries were found.
    bool IsValid() const;
    void* GetModule() const { return m_module; }

    // Asks a valid plug-in for the file pattern of its first format.
    void LoadInfo();
    QString GetPattern() const { return m_pattern; }

    // The plug-in's entries with the arguments passed through;
    // SPI_NO_FUNCTION (or 0 for IsSupported) when the entry is missing.
    int GetPicture(const char* fileName, intptr_t offset, unsigned int flag, SPI_HLOCAL* info, SPI_HLOCAL* bits,
                   SPI_PROGRESS progress, intptr_t userValue) const;
    int IsSupported(const char* fileName, const void* data) const;
    // Info number 2 into a buffer of SPI_INFO_BUFFER_SIZE bytes, whatever else is asked.
    int GetPluginInfo(char* buffer) const;

    // Decodes the file at offset 0 and, when that fails, at offset 128 (a
    // file with a 128-byte prefix). True when one call succeeded and the
    // plug-in's blocks passed the checks: `header` then holds a 40-byte
    // header with its colour table and `bits` the rows it describes. The
    // plug-in's blocks are released in every case.
    bool DecodeFile(const QString& path, CDib::Block& bits, CDib::Block& header) const;

    // Checks the two blocks a plug-in handed over and copies them into blocks
    // of our own; releases the plug-in's blocks in every case. A header that
    // the program cannot hold, or blocks smaller than the header says, are refused.
    static bool TakeBlocks(SPI_HLOCAL info, SPI_HLOCAL bits, CDib::Block& outBits, CDib::Block& outHeader);

private:
    QString m_pattern;
    SPI_GetPicture m_getPicture = nullptr;
    SPI_IsSupported m_isSupported = nullptr;
    SPI_GetPluginInfo m_getPluginInfo = nullptr;
    void* m_module = nullptr;
};
