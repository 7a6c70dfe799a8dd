// The picture browse dialog driven as a user drives it: the folder tree
// walked lazily, a picture picked in the thumbnail grid, OK handing back its
// path; the multi-select and folder-only forms; the folder tree on its own.

#include "ThumbnailFixtures.h"

#include "common/FileHelpers.h"

#include "imaging/BrowseImageDlg.h"
#include "imaging/FolderTree.h"
#include "imaging/ThumbnailView.h"
#include "platform/ScriptedAnswerer.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace ThumbnailFixtures;

namespace {

// Drives the browse dialog, its run function and the folder tree by clicks and direct calls, then
// reads back widgets and results. The dialog tests first build a Photos, which puts pictures on
// disk and stores their folder as the start folder, so it has to exist before the dialog. A form
// (multi-select or folder-only) is set next, and only then is the dialog shown and loaded. Buttons
// and the path field are found by object names that are decimal ids, so those names tie the tests
// to the dialog.
struct Photos {
    // Has to stay the first member: path and more are initialised in declaration order by calling
    // it.
    ThumbnailProgram program;
    QString path = program.MakeFolder(QStringLiteral("photos"));
    QString more = program.MakeFolder(QStringLiteral("photos/more"));
    Photos()
    {
        WritePicture(path, QStringLiteral("a.jpg"), 300, 200, Qt::red);
        WritePicture(path, QStringLiteral("b.jpg"), 300, 200, Qt::green);
        WritePicture(path, QStringLiteral("c.png"), 300, 200, Qt::blue);
        // Names are zero-padded, m00.bmp to m19.bmp, so name order equals number order and cell 17
        // is m17.bmp.
        for (int i = 0; i < 20; ++i)
            WritePicture(more, QStringLiteral("m%1.bmp").arg(i, 2, 10, QLatin1Char('0')), 30, 20, Qt::yellow);
        CProfileHelper::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Image"), path);
    }
};

// findChild gives nullptr when no button bears the id, and callers use the result unchecked, so an
// id passed here must exist in the dialog even if its button is hidden.
QPushButton* ButtonOf(QDialog& dialog, int id)
{
    return dialog.findChild<QPushButton*>(QString::number(id));
}

QString EditText(QDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("1090"))->text();
}

} // namespace

TEST(BrowseImageDlg, PickingAPictureAndOkHandBackItsPath)
{
    Photos photos;
    CBrowseImageDlg dialog;
    ShowAndLoad(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("読み込む画像を指定してください"));
    // The single-picture form hides the gathered list along with buttons 1256 and 1227, which
    // belong to the other two forms.
    EXPECT_FALSE(dialog.ChosenList()->isVisible());
    EXPECT_FALSE(ButtonOf(dialog, 1256)->isVisible());
    EXPECT_FALSE(ButtonOf(dialog, 1227)->isVisible());
    EXPECT_TRUE(ButtonOf(dialog, 2)->isVisible());
    // The tree went to the start folder and the view shows it.
    EXPECT_EQ(dialog.Tree()->GetSelectedPath(dialog.Tree()->currentItem()), photos.path);
    EXPECT_EQ(dialog.View()->GetFolder(), photos.path);
    EXPECT_EQ(dialog.View()->GetColumnCount(), 4);
    // Stops here if the third picture has not loaded, since the click below depends on it.
    ASSERT_NE(dialog.View()->GetThumbnail(2), nullptr);
    EXPECT_EQ(EditText(dialog), photos.path);  // the folder, until a picture is picked
    // The view already names the first picture although nothing was clicked and the field still
    // shows the folder.
    EXPECT_EQ(dialog.View()->GetChosenName(), photos.path + QStringLiteral("/a.jpg"));

    // Cells count from 0 in name order: a.jpg, b.jpg, c.png, so 2 is c.png.
    QTest::mouseClick(dialog.View(), Qt::LeftButton, {}, CentreOf(*dialog.View(), 2));
    EXPECT_EQ(EditText(dialog), photos.path + QStringLiteral("/c.png"));
    QTest::mouseClick(ButtonOf(dialog, 1), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChosenFile(), photos.path + QStringLiteral("/c.png"));
    EXPECT_EQ(dialog.GetStartFolder(), photos.path);
}

TEST(BrowseImageDlg, OkWithoutAPickTakesTheFirstPicture)
{
    Photos photos;
    // The name is kept but the content can't be decoded, so a.jpg stays first in order without
    // being a usable picture.
    QFile::remove(photos.path + QStringLiteral("/a.jpg"));
    PictureFixtures::WriteBytes(photos.path + QStringLiteral("/a.jpg"), QByteArray("damaged"));
    CBrowseImageDlg dialog;
    ShowAndLoad(dialog);
    // Entry 0 is passed over and the selection lands on b.jpg, which is what accepting without a
    // click returns.
    EXPECT_EQ(dialog.View()->GetSelectedIndex(), 1);
    dialog.accept();
    EXPECT_EQ(dialog.GetChosenFile(), photos.path + QStringLiteral("/b.jpg"));
}

TEST(BrowseImageDlg, WalkingTheTreeShowsEachFolderAndADoubleClickChooses)
{
    Photos photos;
    CBrowseImageDlg dialog;
    ShowAndLoad(dialog);
    // Down into the sub-folder through the tree, as a click on it would.
    QTreeWidgetItem* current = dialog.Tree()->currentItem();
    // Expanding is what fills in the real sub-folders; the child has to be there before it can be
    // made current.
    current->setExpanded(true);
    ASSERT_EQ(current->childCount(), 1);
    EXPECT_EQ(current->child(0)->text(0), QStringLiteral("more"));
    dialog.Tree()->setCurrentItem(current->child(0));
    // Changing the folder starts a new load, so the checks and the double click wait for it.
    WaitForLoad(*dialog.View());
    EXPECT_EQ(EditText(dialog), photos.more);
    EXPECT_EQ(dialog.View()->GetFileNames().size(), 20);
    // 20 files in 4 x 4 cells: one row more than the grid holds.
    EXPECT_EQ(dialog.ScrollBar()->maximum(), 1);
    dialog.ScrollBar()->setValue(1);
    EXPECT_EQ(dialog.View()->GetTopRow(), 1);
    // With 4 columns, index 17 lies in row 4, column 1. Rows 0 to 3 show at first, so the scroll
    // by one row is needed before this cell can be hit. The index counts from the start of the
    // folder, not from the top visible row.
    QTest::mouseDClick(dialog.View(), Qt::LeftButton, {}, CentreOf(*dialog.View(), 17));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetChosenFile(), photos.more + QStringLiteral("/m17.bmp"));
    EXPECT_EQ(dialog.GetStartFolder(), photos.more);
}

TEST(BrowseImageDlg, TheGridSizeComesFromTheSettingsWithinReason)
{
    Photos photos;
    // 3 is used as it is, 100000 is cut to kMaxGridSize and -5 is raised to 1. The first element
    // spells out std::pair so that the braced ones after it can take its type.
    for (auto [setting, size] : {std::pair{3, 3}, {100000, CBrowseImageDlg::kMaxGridSize}, {-5, 1}}) {
        // Section and key must match the dialog's spelling exactly, "Thumnail" included.
        CProfileHelper::WriteProfileInt(QStringLiteral("Thumnail"), QStringLiteral("size"), setting);
        CBrowseImageDlg dialog;
        ShowAndLoad(dialog);
        EXPECT_EQ(dialog.View()->GetColumnCount(), size) << setting;
        EXPECT_EQ(dialog.View()->GetRowCount(), size) << setting;
        dialog.reject();
    }
}

TEST(BrowseImageDlg, AMissingStartFolderFallsBackToThePicturesRoot)
{
    Photos photos;
    // Replaces the start folder that Photos stored, so it must come after Photos and before the
    // dialog.
    CProfileHelper::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Image"),
                                       photos.path + QStringLiteral("/gone"));
    CBrowseImageDlg dialog;
    ShowAndLoad(dialog);
    // The pictures item can be absent, depending on the machine; the fallback is checked only
    // where it exists.
    if (dialog.Tree()->PicturesItem()) {
        EXPECT_EQ(dialog.Tree()->currentItem(), dialog.Tree()->PicturesItem());
    }
    dialog.reject();
}

TEST(BrowseImageDlg, MultiSelectFormGathersFiles)
{
    Photos photos;
    ScriptedAnswerer answers;
    CBrowseImageDlg dialog;
    dialog.SetMultiSelect(true);
    ShowAndLoad(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("参照"));
    EXPECT_TRUE(dialog.ChosenList()->isVisible());
    CThumbnailView& view = *dialog.View();
    QTest::mouseDClick(&view, Qt::LeftButton, {}, CentreOf(view, 1));  // adds, does not close
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(&view, Qt::LeftButton, {}, CentreOf(view, 2));
    QTest::mouseClick(ButtonOf(dialog, 1227), Qt::LeftButton);
    // One entry came from the double click on b.jpg, the other from selecting c.png and pressing
    // 1227.
    ASSERT_EQ(dialog.ChosenList()->count(), 2);
    EXPECT_EQ(dialog.ChosenList()->item(0)->text(), photos.path + QStringLiteral("/b.jpg"));
    dialog.ChosenList()->item(0)->setSelected(true);
    // 1228 takes out the selected entries, so c.png moves up to position 0.
    QTest::mouseClick(ButtonOf(dialog, 1228), Qt::LeftButton);
    ASSERT_EQ(dialog.ChosenList()->count(), 1);
    EXPECT_EQ(dialog.ChosenList()->item(0)->text(), photos.path + QStringLiteral("/c.png"));
    QTest::mouseClick(ButtonOf(dialog, 1101), Qt::LeftButton);
    // 1101 appends the folder's three pictures to the one left: 1 + 3 = 4. Duplicates are kept, as
    // c.png is now listed twice.
    EXPECT_EQ(dialog.ChosenList()->count(), 4);
    QTest::mouseClick(ButtonOf(dialog, 1044), Qt::LeftButton);
    EXPECT_EQ(dialog.ChosenList()->count(), 0);
    // OK with an empty list offers the whole folder.
    answers.messageAnswers.enqueue(IDYES);
    QTest::mouseClick(ButtonOf(dialog, 1), Qt::LeftButton);
    EXPECT_EQ(answers.MessageTexts(),
              QStringList{QStringLiteral("画像が選択されていません。このフォルダの全ての画像を選択しますか?")});
    EXPECT_EQ(dialog.GetChosenFiles(), dialog.View()->GetFileNames());
    EXPECT_EQ(dialog.GetChosenFiles().size(), 3);
}

TEST(BrowseImageDlg, FolderOnlyFormHandsBackTheFolderOrGoesBack)
{
    Photos photos;
    {
        CBrowseImageDlg dialog;
        dialog.SetFolderOnly(true);
        ShowAndLoad(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画像を読み込むフォルダを指定してください"));
        EXPECT_TRUE(ButtonOf(dialog, 1256)->isVisible());
        EXPECT_FALSE(ButtonOf(dialog, 2)->isVisible());
        EXPECT_FALSE(dialog.ChosenList()->isVisible());
        // No picture is picked; in this form the folder alone is enough for OK.
        QTest::mouseClick(ButtonOf(dialog, 1), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetStartFolder(), photos.path);
    }
    CBrowseImageDlg dialog;
    dialog.SetFolderOnly(true);
    ShowAndLoad(dialog);
    QTest::mouseClick(ButtonOf(dialog, 1256), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), CBrowseImageDlg::kBackCode);
}

TEST(BrowseImageDlg, WhileAScriptAnswersTheDialogCountsAsCancelledUnlessARunnerStandsIn)
{
    Photos photos;
    CBrowseImageChoice choice;
    EXPECT_FALSE(RunBrowseImageDialog(choice, nullptr));
    // The runner stands in for the dialog: it fills the caller's choice by reference, and its
    // return value becomes the result of the call.
    SetBrowseImageDialogRunner([](CBrowseImageChoice& c) {
        c.file = QStringLiteral("/p/x.jpg");
        c.folder = QStringLiteral("/p");
        return true;
    });
    EXPECT_TRUE(RunBrowseImageDialog(choice, nullptr));
    EXPECT_EQ(choice.file, QStringLiteral("/p/x.jpg"));
    // The runner outlives this test unless cleared, and would answer for later callers.
    SetBrowseImageDialogRunner(nullptr);
}

TEST(FolderTree, RootsAndFoldersListedWhenOpened)
{
    ThumbnailProgram program;
    const QString base = program.MakeFolder(QStringLiteral("tree"));
    // mkpath creates parents too, so "one" and ".hidden" appear along with their sub-folders.
    for (const char* folder : {"one/deep", "two", ".hidden/inner", "マイ ピクチャ"})
        QDir().mkpath(base + u'/' + QString::fromUtf8(folder));
    CFolderTree tree;
    tree.Init();
    ASSERT_NE(tree.ComputerItem(), nullptr);
    EXPECT_EQ(tree.ComputerItem()->text(0), QStringLiteral("コンピュータ"));
    // The computer item is only a heading, so it has no path.
    EXPECT_EQ(tree.GetSelectedPath(tree.ComputerItem()), QString());
    if (tree.PicturesItem()) {
        EXPECT_EQ(tree.GetSelectedPath(tree.PicturesItem()), GetMyPicturesFolder());
    }
    tree.ComputerItem()->setExpanded(true);
    ASSERT_EQ(tree.ComputerItem()->childCount(), 2);
    EXPECT_EQ(tree.GetSelectedPath(tree.ComputerItem()->child(0)), QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(tree.GetSelectedPath(tree.ComputerItem()->child(1)), QStringLiteral("/"));

    // The trailing slash is dropped: the selected item reports the plain base path.
    ASSERT_TRUE(tree.SelectPath(base + QStringLiteral("/")));
    QTreeWidgetItem* node = tree.currentItem();
    EXPECT_EQ(tree.GetSelectedPath(node), base);
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << node->child(i)->text(0);
    EXPECT_EQ(children, (QStringList{"one", "two", "マイ ピクチャ"}));  // hidden folders left out
    QTreeWidgetItem* one = node->child(0);
    ASSERT_EQ(one->childCount(), 1);
    EXPECT_EQ(tree.GetSelectedPath(one->child(0)), QString());  // a placeholder until opened
    one->setExpanded(true);
    ASSERT_EQ(one->childCount(), 1);
    EXPECT_EQ(tree.GetSelectedPath(one->child(0)), base + QStringLiteral("/one/deep"));
    // A folder without sub-folders gets no placeholder, so a child count of 0 already means
    // nothing to open.
    EXPECT_EQ(node->child(1)->childCount(), 0);  // nothing below "two"

    // No folder "My Pictures" exists on disk here; the name is matched to "マイ ピクチャ".
    EXPECT_TRUE(tree.SelectPath(base + QStringLiteral("/My Pictures")));  // a path the old program stored
    EXPECT_EQ(tree.GetSelectedPath(tree.currentItem()), base + QStringLiteral("/マイ ピクチャ"));
    // Listing leaves hidden folders out, yet a path that names one is still followed to its end.
    EXPECT_TRUE(tree.SelectPath(base + QStringLiteral("/.hidden/inner")));  // named on purpose
    EXPECT_EQ(tree.GetSelectedPath(tree.currentItem()), base + QStringLiteral("/.hidden/inner"));
    // A folder that does not exist and a path that is not absolute are both refused with false.
    EXPECT_FALSE(tree.SelectPath(base + QStringLiteral("/missing")));
    EXPECT_FALSE(tree.SelectPath(QStringLiteral("relative/path")));
}
