#include "imaging/PluginList.h"
#include "imaging/ImagePlugin.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstring>

#include <dlfcn.h>

namespace {

std::atomic<CPluginList*> s_applicationList{nullptr};

// The 2048 bytes at the offset, zero past the end of the file.
QByteArray checkBlockAt(QFile& file, qint64 offset)
{
    QByteArray block(SPI_CHECK_BLOCK_SIZE, '\0');
    if (file.seek(offset)) {
        const qint64 read = file.read(block.data(), block.size());
        if (read < block.size())
            std::memset(block.data() + std::max<qint64>(read, 0), 0, block.size() - std::max<qint64>(read, 0));
    }
    return block;
}

} // namespace

CPluginList::CPluginList() = default;

CPluginList::~CPluginList()
{
    FreeLibraries();
    CPluginList* self = this;
    s_applicationList.compare_exchange_strong(self, nullptr);
}

CPluginList* CPluginList::GetApplicationList()
{
    return s_applicationList.load();
}

void CPluginList::SetApplicationList(CPluginList* list)
{
    s_applicationList.store(list);
}

const CImagePlugin* CPluginList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_plugins[size_t(index)].get() : nullptr;
}

void CPluginList::FreeLibraries()
{
    for (auto& plugin : m_plugins) {
        if (plugin->GetModule())
            dlclose(plugin->GetModule());
    }
    m_plugins.clear();
}

bool CPluginList::loadFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return true;
    QStringList files;
    EnumFiles(files, QDir(folder).absolutePath() + QStringLiteral("/*.spi"), false, true, true);
    for (const QString& path : files) {
        if (GetCount() >= kMaxPlugins)
            return true;
        if (!QFileInfo(path).isFile())
            continue;
        // An absolute path: dlopen searches no library path for it.
        void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            return false;
        auto plugin = std::make_unique<CImagePlugin>(module);
        plugin->LoadInfo();
        m_plugins.push_back(std::move(plugin));
    }
    return true;
}

void CPluginList::Load()
{
    FreeLibraries();
    const QString configured = CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("SusieDir"));
    for (const QString& folder : {ProgramPaths::ProgramFolder(), configured}) {
        if (!loadFolder(folder))
            return;
    }
}

int CPluginList::FindPlugin(QFile& file) const
{
    if (!file.isOpen())
        return -1;
    const QByteArray name = QFile::encodeName(file.fileName());
    const QByteArray head = checkBlockAt(file, 0);
    const QByteArray afterPrefix = checkBlockAt(file, 128);
    for (int i = 0; i < GetCount(); ++i) {
        const CImagePlugin& plugin = *m_plugins[size_t(i)];
        if (!plugin.IsValid())
            continue;
        const int supported = plugin.IsSupported(name.constData(), head.constData())
                              | plugin.IsSupported(name.constData(), afterPrefix.constData());
        if (supported == 1)
            return i;
    }
    return -1;
}

bool CPluginList::LoadPicture(QFile& file, CDib::Block& bits, CDib::Block& header) const
{
    const int index = FindPlugin(file);
    const QString path = file.fileName();
    if (index < 0)
        return false;
    file.close();  // the plug-in opens the file by name
    CDib::Block decodedBits;
    CDib::Block decodedHeader;
    if (m_plugins[size_t(index)]->DecodeFile(path, decodedBits, decodedHeader)) {
        bits = std::move(decodedBits);
        header = std::move(decodedHeader);
    }
    return true;
}

QString CPluginList::GetFilter() const
{
    QString description = QStringLiteral("(*.bmp)");
    QString patterns = QStringLiteral("*.bmp;");
    QStringList offered{QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    auto offer = [&](const QString& pattern) {
        if (offered.contains(pattern))
            return;
        offered.append(pattern);
        description += QStringLiteral("(%1)").arg(pattern);
        patterns += pattern + u';';
    };
    // The system's readers load more than BMP and JPEG (PNG, TIFF, WebP, ...):
    // a file the program can open must be one the dialog offers.
    for (const QString& extension : GetLoaderExtensions())
        offer(QStringLiteral("*.") + extension);
    for (const auto& plugin : m_plugins) {
        if (plugin->IsValid())
            offer(plugin->GetPattern().toLower());
    }
    description += QStringLiteral("(*.jpg)");
    patterns += QStringLiteral("*.jpg;*.jpeg;");
    return description + u'|' + patterns + QStringLiteral("||");
}

QStringList CPluginList::GetLoaderExtensions()
{
    QStringList found;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(format).toLower();
        if (extension == QLatin1String("bmp") || extension == QLatin1String("jpg")
            || extension == QLatin1String("jpeg") || extension == QLatin1String("gif") || found.contains(extension))
            continue;
        found.append(extension);
    }
    return found;
}

void CPluginList::GetExtensions(QStringList& extensions) const
{
    for (const auto& plugin : m_plugins) {
        if (plugin->IsValid())
            extensions.append(plugin->GetPattern().toLower().right(3));
    }
}
