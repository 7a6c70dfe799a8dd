// CDib: loading picture files. GIF files go to the GIF plug-in in the
// program folder, other files to the system's picture readers, and what
// those refuse to the image plug-ins the application has loaded.

#include "imaging/Dib.h"
#include "imaging/ImagePlugin.h"
#include "imaging/PluginList.h"

#include "common/FileHelpers.h"
#include "common/Geometry.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <dlfcn.h>

namespace {

const char kGifPluginName[] = "vizi.spi";

enum class SystemLoad { decoded, refused, unusable };

// The picture of a file the system's readers understand. Transparent parts
// are laid on white, as on the paper the picture ends up on.
SystemLoad loadWithSystemReader(const QString& path, CDib& picture)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // The size the file announces is checked before anything is decoded; a
    // reader that cannot tell it beforehand is held to Qt's own allocation limit.
    const QSize announced = reader.size();
    if (announced.isValid() && !CDib::FitsLimits(announced.width(), announced.height()))
        return SystemLoad::unusable;
    QImage image = reader.read();
    if (image.isNull())
        return SystemLoad::refused;
    if (image.width() <= 0 || image.height() <= 0)
        return SystemLoad::unusable;
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = opaque;
    }
    picture = CDib::FromQImage(image);
    return picture.IsValid() ? SystemLoad::decoded : SystemLoad::unusable;
}

bool loadWithPlugins(const QString& path, CDib& picture)
{
    const CPluginList* plugins = CPluginList::GetApplicationList();
    if (!plugins)
        return false;
    QFile file;
    if (!OpenRegularFile(file, path))
        return false;
    CDib::Block bits;
    CDib::Block header;
    if (!plugins->LoadPicture(file, bits, header) || !bits || !header)
        return false;
    picture.Attach(std::move(bits), std::move(header));
    return picture.IsValid();
}

} // namespace

bool CDib::LoadFile(const QString& path)
{
    // The picture is built aside and taken over only when everything worked,
    // so a failed load leaves this picture as it was. A device or a pipe is
    // never read: its end would never come, or it would block.
    if (!IsReadableRegularFile(path))
        return false;
    CDib loaded;
    if (path.right(3).toLower() == QLatin1String("gif")) {
        if (!loaded.LoadGif(path))
            return false;
    } else {
        const SystemLoad system = loadWithSystemReader(path, loaded);
        if (system == SystemLoad::unusable)
            return false;
        if (system == SystemLoad::refused && !loadWithPlugins(path, loaded))
            return false;
    }
    if (!loaded.IsValid())
        return false;
    if (m_fit) {
        const Rect fitted = FitRectInside(Rect{0, 0, m_fitWidth, m_fitHeight}, loaded.GetRect());
        if (fitted.Width() != loaded.GetWidth() || fitted.Height() != loaded.GetHeight())
            loaded.Resize(fitted.Width(), fitted.Height());
    } else {
        loaded.ConvertTo24Bit();
    }
    if (!loaded.IsValid())
        return false;
    adopt(std::move(loaded.m_bitsBlock), std::move(loaded.m_headerBlock));
    m_fileName = path;
    return true;
}

bool CDib::LoadGif(const QString& path)
{
    // The GIF plug-in is ours and ships in the program folder; it is loaded
    // by its full path there and stays loaded.
    void* module = dlopen(QFile::encodeName(GetAppFilePath(QLatin1String(kGifPluginName))).constData(),
                          RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return false;
    const CImagePlugin plugin(module);
    Block bits;
    Block header;
    if (!plugin.DecodeFile(path, bits, header))
        return false;
    adopt(std::move(bits), std::move(header));
    m_fileName = path;
    return true;
}

bool CDib::GetGifBackgroundColor(const QString& path, COLORREF& color)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return false;
    const QByteArray head = file.read(13);
    if (head.size() < 13 || !head.startsWith("GIF"))
        return false;
    const BYTE flags = BYTE(head[10]);
    if (!(flags & 0x80))
        return false;  // no global colour table
    // The index is not checked against the table's size: a colour past the
    // table is read from the bytes that follow, as long as the file has them.
    const int index = BYTE(head[11]);
    if (!file.seek(13 + 3 * index))
        return false;
    const QByteArray rgb = file.read(3);
    if (rgb.size() < 3)
        return false;
    color = COLORREF(BYTE(rgb[0])) | COLORREF(BYTE(rgb[1])) << 8 | COLORREF(BYTE(rgb[2])) << 16;
    return true;
}
