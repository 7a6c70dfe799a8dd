#include "common/AutoHide.h"
#include "common/FolderDialog.h"
#include "common/FontSizeCombo.h"
#include "common/HyperlinkStatic.h"
#include "platform/ScriptedAnswerer.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

TEST(FontSizeComboTest, ScalableFaceGetsTheFixedSizes)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("IPAGothic")));
    CFontSizeCombo combo;
    combo.FillSizes(96, QStringLiteral("IPAGothic"));
    EXPECT_EQ(itemsOf(combo), QString("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72").split(u' '));
    EXPECT_EQ(combo.GetDpiY(), 96);
    combo.FillSizes(300, QString());
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.GetDpiY(), 96);   // an empty face stops before the device is looked at
}

TEST(FontSizeComboTest, RasterSizesInAscendingOrderOnce)
{
    CFontSizeCombo combo;
    for (int twips : {195, 180, 190, 185, 240, -20})
        combo.AddRasterSize(twips);
    EXPECT_EQ(itemsOf(combo), (QStringList{"9", "9.5", "10", "12"}));
    EXPECT_EQ(combo.itemData(0).toInt(), 180);
}

TEST(FolderDialogTest, ChoosesAnExistingFolder)
{
    QTemporaryDir dir;
    ScriptedAnswerer answers;
    answers.folderAnswers << dir.path() << QString() << dir.path() + QStringLiteral("/missing");
    CFolderDialog dialog(QStringLiteral("フォルダを選択してください"), QStringLiteral("/tmp"));
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.GetResult(), dir.path());
    CFolderDialog cancelled;
    EXPECT_FALSE(cancelled.DoModal());
    EXPECT_TRUE(cancelled.GetResult().isEmpty());
    CFolderDialog missing;
    EXPECT_FALSE(missing.DoModal());
    EXPECT_EQ(answers.unexpected, 0);
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(HyperlinkStaticTest, ClickOpensTheTargetOrTheText)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    CHyperlinkStatic link;
    link.setText(QStringLiteral("http://example.com/text"));
    link.resize(200, 20);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link.font().underline());
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    link.SetTarget(QStringLiteral("http://example.com/target"));
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&link, Qt::RightButton, {}, QPoint(5, 5));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toString(), "http://example.com/text");
    EXPECT_EQ(catcher.urls[1].toString(), "http://example.com/target");
}

class AutoHideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 300, 400);
        window.show();
        roll.Attach(&window);
    }
    void cursorAt(int x, int y) { QCursor::setPos(x, y); }

    QWidget window;
    CAutoHide roll;
};

TEST_F(AutoHideTest, RollsUpAwayAndOutNear)
{
    EXPECT_EQ(window.size(), QSize(300, CAutoHide::RolledHeight()));
    cursorAt(window.frameGeometry().center().x(), window.frameGeometry().top() + 2);
    roll.OnTimer();
    EXPECT_EQ(window.size(), QSize(300, 400));
    cursorAt(window.frameGeometry().right() + 50, window.frameGeometry().bottom() + 50);
    roll.OnTimer();
    EXPECT_EQ(window.size(), QSize(300, CAutoHide::RolledHeight()));
}

TEST_F(AutoHideTest, KeepOpenAndDisabledStayOpen)
{
    cursorAt(900, 900);
    roll.m_bKeepOpen = 1;
    roll.OnTimer();
    EXPECT_EQ(window.size(), QSize(300, 400));
    EXPECT_EQ(roll.m_bKeepOpen, 1);
    // Once the cursor has been inside, the keep-open flag is gone.
    cursorAt(window.frameGeometry().center().x(), window.frameGeometry().top() + 2);
    roll.OnTimer();
    EXPECT_EQ(roll.m_bKeepOpen, 0);
    roll.m_bEnabled = 0;
    cursorAt(900, 900);
    roll.OnTimer();
    EXPECT_EQ(window.size(), QSize(300, 400));
}

TEST(AutoHideNoWindow, AttachNullDoesNothing)
{
    CAutoHide roll;
    roll.Attach(nullptr);
    roll.OnTimer();
    roll.RollUp();
    EXPECT_EQ(roll.GetWindow(), nullptr);
}

}  // namespace

#include "SmallControlsTest.moc"
