#pragma once
// What the thumbnail tests share: the program's JPEG library as the
// converter, a program folder with the GIF plug-in and settings of its own,
// and folders of picture files written by the tests themselves.

#include "PictureFixtures.h"

#include "common/ProfileHelper.h"
#include "imaging/BrowseImageDlg.h"
#include "imaging/Dib.h"
#include "imaging/EffectDlg.h"
#include "imaging/ThumbnailLoader.h"
#include "imaging/ThumbnailView.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "support/TempProgramFolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <mutex>

// Failures show paths and names as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ThumbnailFixtures {

// Installs the program's JPEG library as the converter for one test.
class JpegConverterScope {
public:
    explicit JpegConverterScope(bool withLibrary)
    {
        if (withLibrary) {
            m_library.setFileName(PictureFixtures::BinFolder() + QStringLiteral("/SaveJPG.so"));
            if (m_library.load())
                CDib::SetJpegConverter(reinterpret_cast<CDib::JpegConverter>(m_library.resolve("SavetoJPEG")));
        } else {
            CDib::SetJpegConverter(nullptr);
        }
    }
    ~JpegConverterScope() { CDib::SetJpegConverter(nullptr); }

private:
    QLibrary m_library;
};

// A program folder with the GIF plug-in, a settings file and the cache
// question answered (1: cache files allowed).
struct ThumbnailProgram {
    TempProgramFolder folder;
    JpegConverterScope converter{true};

    explicit ThumbnailProgram(int canSave = 1)
    {
        EXPECT_TRUE(QFile::copy(PictureFixtures::BinFolder() + QStringLiteral("/vizi.spi"),
                                folder.File(QStringLiteral("vizi.spi"))));
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
        CProfileHelper::WriteProfileInt(QStringLiteral("Thum"), QStringLiteral("CanSave"), canSave);
    }
    // A new folder inside the program's temporary folder.
    QString MakeFolder(const QString& name) const
    {
        const QString path = folder.TempPath() + name;
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
};

// A picture file of one colour in the format its suffix names.
inline QString WritePicture(const QString& folder, const QString& name, int width, int height, QColor color)
{
    const QString path = folder + u'/' + name;
    if (name.endsWith(QLatin1String(".gif"))) {
        PictureFixtures::GifPicture gif;
        gif.screenWidth = gif.width = width;
        gif.screenHeight = gif.height = height;
        gif.palette = {DWORD(color.rgb() & 0xFFFFFF)};
        gif.indexes.assign(size_t(width * height), 0);
        EXPECT_TRUE(PictureFixtures::WriteBytes(path, PictureFixtures::MakeGif(gif)));
        return path;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

// A JPEG file of one colour, in memory.
inline QByteArray JpegOf(int width, int height, QColor color = Qt::blue)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG"));
    return jpeg;
}

// The JPEG file of an 8 x 8 picture whose frame header claims width x
// height: a few hundred bytes that a decoder would blow up to the claimed size.
inline QByteArray JpegClaiming(int width, int height)
{
    QByteArray jpeg = JpegOf(8, 8, Qt::red);
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(frame, 0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// The colour of a thumbnail's middle pixel.
inline QColor MiddleColour(const CDib& picture)
{
    const BYTE* p = picture.GetPixelAddress(picture.GetWidth() / 2, picture.GetHeight() / 2);
    return p ? QColor(p[2], p[1], p[0]) : QColor();
}

inline bool Near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Records the files the loader decodes; optionally holds the worker at the
// first one until released.
class DecodeRecorder {
public:
    explicit DecodeRecorder(bool holdFirst = false)
        : m_hold(holdFirst)
    {
        CThumbnailLoader::SetBeforeDecodeHook([this](const QString& path) {
            std::unique_lock lock(m_mutex);
            m_decoded << QFileInfo(path).fileName();
            if (m_hold) {
                m_held = true;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return !m_hold; });
            }
        });
    }
    ~DecodeRecorder()
    {
        Release();
        CThumbnailLoader::SetBeforeDecodeHook(nullptr);
    }
    // Waits until the worker stands at the held decode.
    void WaitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_hold = false;
        m_changed.notify_all();
    }
    QStringList TakeDecoded()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_decoded, {});
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_hold;
    bool m_held = false;
    QStringList m_decoded;
};

// Waits until the view's load is done and what it made is delivered.
inline void WaitForLoad(CThumbnailView& view)
{
    view.Loader()->WaitUntilIdle();
    QCoreApplication::processEvents();
}

// The middle of the cell of the file at `index`.
inline QPoint CentreOf(const CThumbnailView& view, int index)
{
    const Rect cell = view.GetCellRect(index);
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

// Shows the browse dialog and waits until its first folder is loaded.
inline void ShowAndLoad(CBrowseImageDlg& dialog)
{
    dialog.show();
    QCoreApplication::processEvents();  // the start folder is selected once the dialog is up
    WaitForLoad(*dialog.View());
}

// A user in the browse dialog: waits for the start folder's thumbnails,
// clicks the cell of the file at `index` and presses OK. For the dialog's runner.
inline bool PickInBrowseDialog(CBrowseImageChoice& choice, int index)
{
    CBrowseImageDlg browser;
    for (const QString& extension : choice.extensions)
        browser.View()->AddExtension(extension);
    ShowAndLoad(browser);
    QTest::mouseClick(browser.View(), Qt::LeftButton, {}, CentreOf(*browser.View(), index));
    QTest::mouseClick(browser.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    if (browser.result() != QDialog::Accepted)
        return false;
    choice.file = browser.GetChosenFile();
    choice.folder = browser.GetStartFolder();
    return true;
}

// A user in the effects dialog: picks the effect and commits it. For the dialog's runner.
inline bool ApplyInEffectDialog(CDib& picture, const QString& effect)
{
    CEffectDlg dialog;
    dialog.SetSource(&picture);
    const QList<QListWidgetItem*> found =
        dialog.findChild<QListWidget*>(QStringLiteral("1151"))->findItems(effect, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    dialog.SelectEffect(found.front()->listWidget()->row(found.front()));
    dialog.Commit();
    return true;
}

} // namespace ThumbnailFixtures
