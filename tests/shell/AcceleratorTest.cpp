#include "FrameFakes.h"

#include "platform/CommandRouter.h"
#include "resources/Accelerators.h"
#include "shell/MainFrame.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// The accelerator table as the user knows it: key, command.
const std::map<QString, int> expectedKeys = {
    {"Ctrl+A", 32781},     {"Ctrl+B", 32841},       {"Ctrl+C", 32851},     {"Ctrl+D", 32799},
    {"Ctrl+E", 32780},     {"Ctrl+F", 32885},       {"Ctrl+G", 32912},     {"Ctrl+H", 32902},
    {"Ctrl+I", 32887},     {"Ctrl+M", 32877},       {"Ctrl+N", 57600},     {"Ctrl+O", 57601},
    {"Ctrl+P", 57607},     {"F5", 32847},           {"Shift+F6", 57681},   {"Ctrl+S", 32841},
    {"Ctrl+T", 32886},     {"Ctrl+V", 32867},       {"Ctrl+W", 32845},     {"Ctrl+X", 32771},
    {"Ctrl+Y", 32884},     {"Ctrl+Z", 57643},       {"Alt+Backspace", 57643}, {"Del", 32853},
    {"Shift+Del", 57635},  {"Ctrl+Ins", 57634},     {"Shift+Ins", 57637},  {"F1", 57670},
    {"F6", 57680},
};

QString portable(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText);
}

}  // namespace

TEST(Accelerators, TableSendsEachKeyItsCommand)
{
    std::map<QString, int> actual;
    for (const AcceleratorDef& accelerator : MainAccelerators()) {
        QString key = portable(QKeySequence(accelerator.key));
        EXPECT_TRUE(actual.emplace(key, accelerator.id).second) << key.toStdString() << " twice";
    }
    EXPECT_EQ(actual, expectedKeys);
}

TEST(Accelerators, MainFrameBindsEveryKeyToItsCommand)
{
    IniSettings settings;
    CMainFrame frame;
    std::map<QString, int> actual;
    for (QAction* action : frame.AcceleratorActions())
        actual.emplace(portable(action->shortcut()), CCommandRouter::CommandOf(action));
    EXPECT_EQ(actual, expectedKeys);
}

TEST(Accelerators, KeysRunTheirCommandsAndKeysWithoutHandlerDoNothing)
{
    IniSettings settings;
    CMainFrame frame;
    FakeFrameDocument document({32841, 57643});
    frame.SetDocument(&document);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    // Both keys of overwrite-save, both keys of undo; Ctrl+D and Ctrl+W reach nobody.
    QTest::keyClick(&frame, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(&frame, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(document.calls, (QStringList{"execute 32841 at mode 2", "execute 32841 at mode 2",
                                           "execute 57643 at mode 2", "execute 57643 at mode 2"}));
    frame.SetDocument(nullptr);
}
