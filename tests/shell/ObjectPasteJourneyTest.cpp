// Copying and pasting objects in the running program, as a user does it:
// Ctrl+C, Ctrl+V, Ctrl+V, undo, redo. The stickers keep their backgrounds,
// print ranges, objects and links; only the pasted objects come and go.

#include "RunningApp.h"

#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/NolObject.h"
#include "objects/ObjectList.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluPreView.h"
#include "shell/NoluView.h"
#include "shell/ObjectView.h"

#include "common/FileHelpers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct StickerShape {
    Rect background;
    Rect placement;
    Size picture;
    int link = -1;
    QStringList objects;   // type tag and position of each object

    bool operator==(const StickerShape&) const = default;
};

void PrintTo(const StickerShape& s, std::ostream* out)
{
    *out << "background " << s.background.left << ',' << s.background.top << ',' << s.background.right << ','
         << s.background.bottom << " placement " << s.placement.left << ',' << s.placement.top << ','
         << s.placement.right << ',' << s.placement.bottom << " link " << s.link << " objects ["
         << s.objects.join(QStringLiteral("; ")).toStdString() << ']';
}

StickerShape ShapeOf(const CSheel& sticker)
{
    StickerShape shape{sticker.GetBackgroundRect(), sticker.GetRect(), sticker.GetImageSize(), sticker.GetLink(), {}};
    for (int i = 0; i < sticker.GetObjects()->GetSize(); ++i) {
        const CNolObject* object = sticker.GetObjects()->GetAt(i);
        const Rect& r = object->m_rcPosition;
        shape.objects << QStringLiteral("%1 %2,%3,%4,%5").arg(object->GetTypeTag()).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    }
    return shape;
}

std::vector<StickerShape> ShapesOf(const CNoluDoc& doc)
{
    std::vector<StickerShape> shapes;
    for (int i = 0; i < doc.m_dNol.GetSize(); ++i)
        shapes.push_back(ShapeOf(*doc.m_dNol.GetAt(i)));
    return shapes;
}

void Keys(RunningApp& app, QKeyCombination key)
{
    app.EditView().setFocus();
    QTest::keyClick(&app.EditView(), key.key(), key.keyboardModifiers());
    RunningApp::Settle();
}

}  // namespace

TEST(ObjectPasteJourney, CopyPastePasteUndoRedoKeepsTheStickers)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    CNoluDoc& doc = app.Doc();
    CObjectList* objects = doc.GetCurrentSticker(true)->GetObjects();
    const int shapeIndex = 3;
    ASSERT_EQ(objects->GetAt(shapeIndex)->GetTypeTag(), QStringLiteral("NOLSHAPE"));
    objects->Select(shapeIndex, 0);
    app.Frame().Msg173SelectObject();
    const std::vector<StickerShape> before = ShapesOf(doc);
    const QImage previewBefore = app.PreviewImage();

    Keys(app, Qt::CTRL | Qt::Key_C);
    Keys(app, Qt::CTRL | Qt::Key_V);
    Keys(app, Qt::CTRL | Qt::Key_V);
    const std::vector<StickerShape> pasted = ShapesOf(doc);
    ASSERT_EQ(pasted.size(), before.size());
    // Two more shapes at the copied shape's place; everything else as it was.
    std::vector<StickerShape> expected = before;
    expected[0].objects << before[0].objects[shapeIndex] << before[0].objects[shapeIndex];
    EXPECT_EQ(pasted[0], expected[0]);
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(pasted[i], before[i]) << "sticker " << i;
    EXPECT_TRUE(doc.IsModified());

    // The sheet preview shows the same backgrounds: the link copy's cell is
    // not left with a sliver of a shrunken background.
    const QImage previewPasted = app.PreviewImage();
    const Rect linkCell = doc.m_dNol.GetAt(2)->GetPreviewRect();
    const Point origin = app.Preview().CanvasOrigin();
    const QPoint inside(origin.x + (linkCell.left + linkCell.right) / 2, origin.y + linkCell.bottom - 3);
    EXPECT_EQ(previewPasted.pixel(inside), previewBefore.pixel(inside));

    Keys(app, Qt::CTRL | Qt::Key_Z);
    std::vector<StickerShape> once = expected;
    once[0].objects.removeLast();
    EXPECT_EQ(ShapesOf(doc), once);
    Keys(app, Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(ShapesOf(doc), before);
    Keys(app, Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(ShapesOf(doc)[0].background, before[0].background);
    EXPECT_EQ(ShapesOf(doc)[0].placement, before[0].placement);
    EXPECT_EQ(ShapesOf(doc)[0].objects.size(), before[0].objects.size() + 1);
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(ShapesOf(doc)[i], before[i]) << "sticker " << i;
}

TEST(ObjectPasteJourney, TheObjectMenuPastesAsTheKeysDo)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    CNoluDoc& doc = app.Doc();
    doc.GetCurrentSticker(true)->GetObjects()->Select(0, 0);
    app.Frame().Msg173SelectObject();
    const std::vector<StickerShape> before = ShapesOf(doc);
    // As the menu shows its entries when it opens.
    app.Frame().Router().RefreshAll();
    app.Frame().CommandAction(ID_OBJECT_COPY)->trigger();
    EXPECT_TRUE(QFile::exists(app.folder.File(CObjectList::ClipFileName())));
    app.Frame().CommandAction(ID_OBJECT_PASTE)->trigger();
    const std::vector<StickerShape> after = ShapesOf(doc);
    EXPECT_EQ(after[0].background, before[0].background);
    EXPECT_EQ(after[0].placement, before[0].placement);
    EXPECT_EQ(after[0].objects.size(), before[0].objects.size() + 1);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(app.answers.MessageTexts(), QStringList());
}

// Text from another program's clipboard becomes a text object that shows
// whole inside its rectangle, so that it can be seen, picked and moved.
TEST(ObjectPasteJourney, ClipboardTextBecomesATextWithItsRectangle)
{
    RunningApp app;
    app.BuildTwoStickerDocument();
    QFile::remove(GetAppFilePath(CObjectList::ClipFileName()));
    QGuiApplication::clipboard()->setText(QStringLiteral("貼り付けた文字"));
    CObjectList* objects = app.Doc().GetCurrentSticker(true)->GetObjects();
    const int before = objects->GetSize();

    app.ObjectView().OnEditPaste();
    RunningApp::Settle();

    ASSERT_EQ(objects->GetSize(), before + 1);
    const CNolObject* pasted = objects->GetAt(before);
    EXPECT_EQ(pasted->GetTypeTag(), QStringLiteral("NOLTEXT"));
    const Rect r = pasted->m_rcPosition;
    EXPECT_GT(r.Width(), 40);
    EXPECT_GT(r.Height(), 5);
    EXPECT_TRUE(app.Doc().IsModified());
    QGuiApplication::clipboard()->clear();
}
