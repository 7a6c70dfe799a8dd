// The image plug-in list: which folders are searched, how many plug-ins are
// kept, the filter string, and every kind of wrong answer a plug-in can give.
// The plug-ins are real modules loaded with dlopen: copies of the test
// plug-in the build makes (its pattern follows its file name).

#include "PictureFixtures.h"

#include "common/ProfileHelper.h"
#include "imaging/ImagePlugin.h"
#include "imaging/PluginList.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

const QString kProbe = QStringLiteral("probe.spi");
const QString kIncomplete = QStringLiteral("probe_incomplete.spi");

void CopyPlugin(const QString& plugin, const QString& folder, const QString& name)
{
    const QString to = QDir(folder).filePath(name);
    ASSERT_TRUE(QFile::copy(TestPluginFolder() + u'/' + plugin, to)) << to.toStdString();
}

// The plug-in folder setting, in a settings file of the program folder.
void SetPluginFolder(const TempProgramFolder& folder, const QString& pluginFolder)
{
    CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
    ASSERT_TRUE(CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("SusieDir"), pluginFolder));
}

QStringList PatternsOf(const CPluginList& list)
{
    QStringList patterns;
    for (int i = 0; i < list.GetCount(); ++i)
        patterns << list.GetAt(i)->GetPattern();
    return patterns;
}

QString WriteFile(const TempProgramFolder& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.TempPath() + name;
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
}

} // namespace

namespace {

// The patterns of a filter in the "description|patterns||" form.
QStringList FilterPatterns(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    return parts.size() > 1 ? parts[1].split(u';', Qt::SkipEmptyParts) : QStringList();
}

} // namespace

TEST(PluginList, FilterOffersEveryFormatTheLoaderReads)
{
    TempProgramFolder folder;
    const QString filter = CPluginList().GetFilter();
    EXPECT_TRUE(filter.startsWith(QStringLiteral("(*.bmp)")));
    EXPECT_TRUE(filter.endsWith(QStringLiteral("(*.jpg)|") + FilterPatterns(filter).join(u';') + QStringLiteral(";||")));
    QStringList patterns = FilterPatterns(filter);
    EXPECT_TRUE(patterns.contains(QStringLiteral("*.png")));
    EXPECT_EQ(patterns.removeDuplicates(), 0);
    // Every picture file the system's readers open is one the filter offers.
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    int written = 0;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QString path = folder.TempPath() + QStringLiteral("picture.") + QString::fromLatin1(format);
        if (!image.save(path, format.constData()))
            continue;
        ++written;
        CDib picture;
        if (!picture.LoadFile(path))
            continue;  // written but not read back (a format that cannot hold this picture)
        EXPECT_TRUE(patterns.contains(QStringLiteral("*.") + QString::fromLatin1(format))) << format.constData();
    }
    EXPECT_GE(written, 3);  // bmp, jpg and png at least
}

TEST(PluginList, FilterAddsEveryPluginPatternOnceBeforeJpeg)
{
    TempProgramFolder none;
    const QString loaderOnly = CPluginList().GetFilter();
    auto withPlugins = [&](const QStringList& added) {
        QString filter = loaderOnly;
        QString description, patterns;
        for (const QString& pattern : added) {
            description += QStringLiteral("(%1)").arg(pattern);
            patterns += pattern + u';';
        }
        filter.replace(QStringLiteral("(*.jpg)|"), description + QStringLiteral("(*.jpg)|"));
        filter.replace(QStringLiteral("*.jpg;*.jpeg;||"), patterns + QStringLiteral("*.jpg;*.jpeg;||"));
        return filter;
    };
    struct Case {
        QStringList plugins;
        QStringList added;
        QStringList extensions;
    } cases[] = {
        {{}, {}, {}},
        // PNG is read by the system already: its plug-in adds no second entry.
        {{"png.spi", "gif.spi", "abc.spi"}, {"*.abc", "*.gif"}, {"abc", "gif", "png"}},
        // JPEG is offered anyway: a JPEG plug-in adds nothing, whatever the case of its pattern.
        {{"jpg.spi", "JPEG.spi", "XYZ.spi"}, {"*.xyz"}, {"peg", "jpg", "xyz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugins.join(u' ').toStdString());
        TempProgramFolder folder;
        for (const QString& name : c.plugins)
            CopyPlugin(kProbe, folder.Path(), name);
        CPluginList list;
        list.Load();
        EXPECT_EQ(list.GetCount(), c.plugins.size());
        EXPECT_EQ(list.GetFilter(), withPlugins(c.added));
        QStringList extensions{"first"};
        list.GetExtensions(extensions);
        EXPECT_EQ(extensions, QStringList{"first"} + c.extensions);
    }
}

TEST(PluginList, AtMostSixPluginsAndAnUnloadableFileEndsTheSearch)
{
    TempProgramFolder folder;
    for (const char* name : {"a.spi", "b.spi", "c.spi", "d.spi", "e.spi", "f.spi", "g.spi"})
        CopyPlugin(kProbe, folder.Path(), QLatin1String(name));
    CPluginList list;
    list.Load();
    EXPECT_EQ(PatternsOf(list), (QStringList{"*.a", "*.b", "*.c", "*.d", "*.e", "*.f"}));

    // A file that is no shared object cannot be loaded: the search stops
    // there, in its folder and in the configured one.
    TempProgramFolder broken;
    CopyPlugin(kProbe, broken.Path(), QStringLiteral("a.spi"));
    broken.WriteFile(QStringLiteral("b.spi"), QByteArray("this is no plug-in"));
    CopyPlugin(kProbe, broken.Path(), QStringLiteral("c.spi"));
    QTemporaryDir configured;
    CopyPlugin(kProbe, configured.path(), QStringLiteral("later.spi"));
    SetPluginFolder(broken, configured.path());
    list.Load();
    EXPECT_EQ(PatternsOf(list), QStringList{"*.a"});
    // Without the broken file both folders are searched.
    ASSERT_TRUE(QFile::remove(broken.File(QStringLiteral("b.spi"))));
    list.Load();
    EXPECT_EQ(PatternsOf(list), (QStringList{"*.a", "*.c", "*.later"}));
    list.FreeLibraries();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(PluginList, OnlyTheProgramFolderAndTheConfiguredFolderAreSearched)
{
    TempProgramFolder folder;
    CopyPlugin(kProbe, folder.Path(), QStringLiteral("own.spi"));
    QTemporaryDir configured, current, elsewhere;
    CopyPlugin(kProbe, configured.path(), QStringLiteral("configured.spi"));
    CopyPlugin(kProbe, current.path(), QStringLiteral("current.spi"));
    CopyPlugin(kProbe, elsewhere.path(), QStringLiteral("elsewhere.spi"));
    const QString oldCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    CPluginList list;

    list.Load();  // no configured folder
    EXPECT_EQ(PatternsOf(list), QStringList{"*.own"});

    SetPluginFolder(folder, configured.path());
    list.Load();
    EXPECT_EQ(PatternsOf(list), (QStringList{"*.own", "*.configured"}));

    // A relative folder would be found from the current folder: it is not searched.
    SetPluginFolder(folder, QStringLiteral("."));
    list.Load();
    EXPECT_EQ(PatternsOf(list), QStringList{"*.own"});
    ASSERT_TRUE(QDir::setCurrent(oldCurrent));
}

TEST(PluginList, APluginWithoutAllEntriesIsKeptButNeverUsed)
{
    TempProgramFolder folder;
    CopyPlugin(kIncomplete, folder.Path(), QStringLiteral("a.spi"));
    CopyPlugin(kProbe, folder.Path(), QStringLiteral("b.spi"));
    CPluginList list;
    list.Load();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list.GetAt(0)->IsValid());
    EXPECT_EQ(list.GetAt(0)->GetPattern(), QString());
    EXPECT_TRUE(list.GetAt(1)->IsValid());
    QString expected = CPluginList().GetFilter();
    expected.replace(QStringLiteral("(*.jpg)|"), QStringLiteral("(*.b)(*.jpg)|"));
    expected.replace(QStringLiteral("*.jpg;*.jpeg;||"), QStringLiteral("*.b;*.jpg;*.jpeg;||"));
    EXPECT_EQ(list.GetFilter(), expected);
    QFile file(WriteFile(folder, QStringLiteral("x.dat"), QByteArray("PROBEg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.FindPlugin(file), 1);
}

TEST(PluginList, FindPluginLooksAtTheStartAndBehindA128BytePrefix)
{
    TempProgramFolder folder;
    CopyPlugin(kProbe, folder.Path(), QStringLiteral("probe.spi"));
    CPluginList list;
    list.Load();
    struct Case {
        const char* name;
        QByteArray bytes;
        int index;
    } cases[] = {
        {"at the start", "PROBEg", 0},
        {"after a prefix", QByteArray(128, 'x') + "PROBEg", 0},
        {"elsewhere", QByteArray(64, 'x') + "PROBEg", -1},
        {"empty", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(WriteFile(folder, QStringLiteral("find.dat"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(list.FindPlugin(file), c.index);
    }
    QFile closed(WriteFile(folder, QStringLiteral("closed.dat"), "PROBEg"));
    EXPECT_EQ(list.FindPlugin(closed), -1);
}

TEST(PluginListDamaged, WrongAnswersOfAPluginAreRefused)
{
    TempProgramFolder folder;
    CopyPlugin(kProbe, folder.Path(), QStringLiteral("probe.spi"));
    CPluginList list;
    list.Load();
    struct Case {
        const char* name;
        QByteArray bytes;
        bool decoded;
        int bitCount;
    } cases[] = {
        {"sound 24-bit picture", "PROBEg", true, 24},
        {"sound picture behind a prefix", QByteArray(128, 'x') + "PROBEg", true, 24},
        {"rows shorter than the header says", "PROBEs", false, 0},
        {"unknown header size", "PROBEh", false, 0},
        {"width past every limit", "PROBEw", false, 0},
        {"negative height", "PROBEz", false, 0},
        {"success without blocks", "PROBEn", false, 0},
        {"colour table cut short", "PROBEt", false, 0},
        {"failure with rubbish in the handles", "PROBEx", false, 0},
        {"plain refusal", "PROBE?", false, 0},
        {"two used colours", "PROBEu", true, 8},
        {"core header", "PROBEc", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(WriteFile(folder, QStringLiteral("answer.dat"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        CDib::Block bits, header;
        EXPECT_TRUE(list.LoadPicture(file, bits, header));  // the plug-in took the file either way
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(bits != nullptr, c.decoded);
        EXPECT_EQ(header != nullptr, c.decoded);
        if (!c.decoded)
            continue;
        const auto& info = reinterpret_cast<const BITMAPINFO*>(header.get())->bmiHeader;
        EXPECT_EQ(info.biSize, 40u);
        EXPECT_EQ(info.biBitCount, c.bitCount);
        EXPECT_EQ(info.biWidth, 3);
        EXPECT_EQ(info.biHeight, 2);
        EXPECT_EQ(info.biSizeImage, CDib::CalcImageSize(info));
    }
}

TEST(PluginList, ShortColourTablesAndCoreHeadersAreWidened)
{
    TempProgramFolder folder;
    CopyPlugin(kProbe, folder.Path(), QStringLiteral("probe.spi"));
    CPluginList list;
    list.Load();
    struct Case {
        QByteArray bytes;
        std::vector<DWORD> topRow;  // 0x00RRGGBB from the top-left
    } cases[] = {
        // Two used colours, red and blue, indexes 1 0 1 on the top row.
        {"PROBEu", {0x0000FF, 0xFF0000, 0x0000FF}},
        // Core header: black and white, bits 010 on the top row.
        {"PROBEc", {0x000000, 0xFFFFFF, 0x000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        QFile file(WriteFile(folder, QStringLiteral("widen.dat"), c.bytes));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        CDib::Block bits, header;
        ASSERT_TRUE(list.LoadPicture(file, bits, header));
        ASSERT_TRUE(bits && header);
        CDib dib;
        dib.Attach(std::move(bits), std::move(header));
        EXPECT_EQ(dib.GetHeaderSize(), 40u + 4u * dib.GetColorCount());
        dib.ConvertTo24Bit();
        for (int x = 0; x < 3; ++x) {
            const BYTE* p = dib.GetPixelAddress(x, 0);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(DWORD(p[2]) << 16 | DWORD(p[1]) << 8 | p[0], c.topRow[size_t(x)]) << x;
        }
    }
}

TEST(PluginList, NoPluginAcceptsTheFile)
{
    TempProgramFolder folder;
    CopyPlugin(kProbe, folder.Path(), QStringLiteral("probe.spi"));
    CPluginList list;
    list.Load();
    QFile file(WriteFile(folder, QStringLiteral("other.dat"), QByteArray("OTHER")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CDib::Block bits, header;
    EXPECT_FALSE(list.LoadPicture(file, bits, header));
    EXPECT_FALSE(bits);
    EXPECT_FALSE(header);
}

TEST(ImagePlugin, WithoutAModuleNothingIsFound)
{
    CImagePlugin plugin(nullptr);
    EXPECT_FALSE(plugin.IsValid());
    plugin.LoadInfo();
    EXPECT_EQ(plugin.GetPattern(), QString());
    char buffer[SPI_INFO_BUFFER_SIZE] = {};
    EXPECT_EQ(plugin.GetPluginInfo(buffer), 0);
    EXPECT_EQ(plugin.IsSupported("x", buffer), 0);
    EXPECT_EQ(plugin.GetPicture("x", 0, 0, nullptr, nullptr, nullptr, 0), SPI_NO_FUNCTION);
}
