/*
 * Checks desktop entry text and the file made from it. EntryText is tested first, for one Exec
 * line per awkward path and then as a whole with arguments. CreateShortcut then writes into a
 * temporary folder and its file must equal EntryText byte for byte, so the text checks hold for
 * what lands on disk too.
 */
#include "installer/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DesktopShortcut;

TEST(DesktopShortcut, ExecLineQuotesAndEscapesEveryPath)
{
    struct Case {
        const char* path;
        const char* execValue;   // as it stands in the file
    };
    // Two layers of escaping meet here. Quoting puts a backslash before $, ` and ", and the
    // entry's string rules double that backslash, so $HOME becomes \\$HOME. A backslash in the
    // path is doubled by both and ends as four. A percent sign is doubled because a single one
    // begins a field code. The line feed must come out as the two characters \n, or it would end
    // the Exec line early.
    const Case cases[] = {
        {"/home/u/Nolu/nolu", R"("/home/u/Nolu/nolu")"},
        {"/home/u/my apps/nolu", R"("/home/u/my apps/nolu")"},
        {"/a/$HOME/nolu", R"("/a/\\$HOME/nolu")"},
        {"/a/`x`/nolu", R"("/a/\\`x\\`/nolu")"},
        {"/a/\"q\"/nolu", R"("/a/\\"q\\"/nolu")"},
        {"/a\\b/nolu", R"("/a\\\\b/nolu")"},
        {"/100%/nolu", R"("/100%%/nolu")"},
        {"/a;b|c&d/nolu", R"("/a;b|c&d/nolu")"},
        {"/ノルク/nolu", R"("/ノルク/nolu")"},
        {"/a\nb/nolu", R"("/a\nb/nolu")"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(EntryText(QString::fromUtf8(c.path), {}));
        // The line feeds at both ends pin the whole line, so a stray argument or a missing closing
        // quote fails.
        QString expected = QStringLiteral("\nExec=") + QString::fromUtf8(c.execValue) + u'\n';
        EXPECT_TRUE(text.contains(expected)) << c.path << "\n" << text.toStdString();
    }
}

TEST(DesktopShortcut, EntryStartsTheProgramWithItsArguments)
{
    QByteArray text = EntryText(QStringLiteral("/opt/Nolu/nolu"), {QStringLiteral("a b"), QStringLiteral("c")});
    EXPECT_EQ(text, QByteArray("[Desktop Entry]\n"
                               "Type=Application\n"
                               "Version=1.0\n"
                               "Name=nolu\n"
                               "Exec=\"/opt/Nolu/nolu\" \"a b\" \"c\"\n"
                               "Terminal=false\n"));
}

TEST(DesktopShortcut, CreateWritesAnExecutableEntryAndItsFolder)
{
    QTemporaryDir dir;
    // The applications folder does not exist yet, so CreateShortcut has to make it.
    QString path = dir.path() + QStringLiteral("/applications/nolu.desktop");
    ASSERT_TRUE(CreateShortcut(QStringLiteral("/x/nolu"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), EntryText(QStringLiteral("/x/nolu"), {}));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ExeOwner);
    // A folder in the way of the shortcut is a failure, not a crash.
    QString blocked = dir.path() + QStringLiteral("/blocked.desktop");
    QDir().mkpath(blocked);
    EXPECT_FALSE(CreateShortcut(QStringLiteral("/x/nolu"), blocked));
}
