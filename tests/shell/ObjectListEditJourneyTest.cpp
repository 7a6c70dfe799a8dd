// The object list follows an object edited in the editing view: a text or a
// rich text changed through its dialog, opened with a double click or with
// the object menu's プロパティ, shows its new contents in the 内容 column at
// once, with its row still selected.

#include "RunningApp.h"

#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/FontDlgData.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "objects/RichEditEx.h"
#include "objects/RichTextData.h"
#include "objects/RichTextDlg.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluView.h"
#include "shell/ObjectView.h"

#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

constexpr int kContentsColumn = 3;
constexpr int kPropertiesCommand = 32771;

class ObjectListEditJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A plain background made with the new-background dialog's proposal.
        CDocumentDialogs& dialogs = CDocumentDialogs::Current();
        const auto realNewBackground = dialogs.newBackground;
        dialogs.newBackground = [](CNewBackgroundData&) { return true; };
        app.Frame().ExecuteCommand(ID_FILE_NEW);
        dialogs.newBackground = realNewBackground;
        ASSERT_NE(app.Doc().GetCurrentSticker(true), nullptr);
        size = app.Doc().GetCurrentSticker(true)->GetImageSize();
        ASSERT_GT(size.cx, 200);
        ASSERT_GT(size.cy, 200);
        SetFontDialogRunner([this](CFontDlgData& data) {
            data.m_attr.m_strText = nextText;
            return true;
        });
        SetRichTextDialogRunner([this](CRichTextData& data) {
            CRichTextDlg dialog(data);
            dialog.Edit()->selectAll();
            dialog.Edit()->insertPlainText(nextText);
            dialog.accept();
            data = dialog.GetData();
            return true;
        });
    }
    void TearDown() override
    {
        SetFontDialogRunner(nullptr);
        SetRichTextDialogRunner(nullptr);
        CObjectList::SetMenuRunner(nullptr);
    }

    CObjectList& objects() { return *app.Doc().GetCurrentSticker(true)->GetObjects(); }
    QPoint client(Point picture) { return app.EditClientPoint(picture.x, picture.y); }
    QWidget* canvas() { return app.EditView().viewport(); }

    static Point centreOf(const CNolObject& object)
    {
        const Rect& r = object.m_rcPosition;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The row of the object in the object list, or null.
    QTreeWidgetItem* rowOf(const CNolObject* object)
    {
        CObjectView& list = app.ObjectView();
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            if (list.ObjectOfRow(row) == object)
                return list.topLevelItem(row);
        return nullptr;
    }

    void makeWithTool(int tool, Point from, Point to)
    {
        app.Frame().ExecuteCommand(tool);
        QTest::qWait(300);  // no press before counts towards a double click
        QTest::mousePress(canvas(), Qt::LeftButton, {}, client(from));
        if (from.x != to.x || from.y != to.y)
            QTest::mouseMove(canvas(), client(to));
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, client(to));
        RunningApp::Settle();
    }

    void doubleClick(Point at)
    {
        QTest::qWait(300);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, client(at));
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, client(at));
        RunningApp::Settle();
    }

    void propertiesFromTheObjectMenu(Point at)
    {
        CObjectList::SetMenuRunner([](CObjectHost*, Point) { return kPropertiesCommand; });
        QTest::qWait(300);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, client(at));
        QTest::mouseClick(canvas(), Qt::RightButton, {}, client(at));
        CObjectList::SetMenuRunner(nullptr);
        RunningApp::Settle();
    }

    RunningApp app;
    Size size;
    QString nextText;
};

}  // namespace

TEST_F(ObjectListEditJourney, TheContentsColumnFollowsATextEditedInTheEditingView)
{
    nextText = QStringLiteral("はじめの文字");
    makeWithTool(ID_SET_MODE_TEXT, {size.cx / 4, size.cy / 4}, {size.cx / 4, size.cy / 4});
    ASSERT_EQ(objects().GetSize(), 1);
    CNolObject* text = objects().GetAt(0);
    ASSERT_NE(rowOf(text), nullptr);
    EXPECT_TRUE(rowOf(text)->text(kContentsColumn).endsWith(QStringLiteral("はじめの文字")));

    app.Frame().ExecuteCommand(ID_SET_MODE_MOVE);
    nextText = QStringLiteral("二度押しで直した文字");
    doubleClick(centreOf(*text));
    ASSERT_EQ(objects().GetSize(), 1);
    ASSERT_NE(rowOf(text), nullptr);
    EXPECT_TRUE(rowOf(text)->text(kContentsColumn).endsWith(QStringLiteral("二度押しで直した文字")))
        << rowOf(text)->text(kContentsColumn).toStdString();
    EXPECT_TRUE(rowOf(text)->isSelected());

    nextText = QStringLiteral("メニューで直した文字");
    propertiesFromTheObjectMenu(centreOf(*text));
    ASSERT_NE(rowOf(text), nullptr);
    EXPECT_TRUE(rowOf(text)->text(kContentsColumn).endsWith(QStringLiteral("メニューで直した文字")))
        << rowOf(text)->text(kContentsColumn).toStdString();
    EXPECT_TRUE(rowOf(text)->isSelected());
}

TEST_F(ObjectListEditJourney, TheContentsColumnFollowsARichTextEditedInTheEditingView)
{
    nextText = QStringLiteral("リッチな文字");
    makeWithTool(ID_MODE_RICH_TEXT, {size.cx / 10, size.cy / 2}, {size.cx * 9 / 10, size.cy * 9 / 10});
    ASSERT_EQ(objects().GetSize(), 1);
    CNolObject* rich = objects().GetAt(0);
    ASSERT_NE(rowOf(rich), nullptr);
    EXPECT_EQ(rowOf(rich)->text(kContentsColumn), QStringLiteral("リッチな文字"));

    app.Frame().ExecuteCommand(ID_SET_MODE_MOVE);
    nextText = QStringLiteral("書き直したリッチな文字");
    doubleClick(centreOf(*rich));
    ASSERT_NE(rowOf(rich), nullptr);
    EXPECT_EQ(rowOf(rich)->text(kContentsColumn), QStringLiteral("書き直したリッチな文字"));
    EXPECT_TRUE(rowOf(rich)->isSelected());
}
