// The document's object commands on a started document with recording views,
// scripted dialogs and a record of the undo steps.

#include "NoluDocCommandsTestSupport.h"

#include "objects/FontDlgData.h"
#include "objects/NolImage.h"
#include "objects/NolText.h"
#include "objects/NolTextRich.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace {

const QStringList kInsertUndo{QStringLiteral("current 0"), QStringLiteral("type 2"), QStringLiteral("current 0")};

TEST(NoluDocObjectCommands, TypeTags)
{
    const std::pair<int, const char*> cases[] = {{2, "NOLTEXT"}, {3, "NOLIMAGE"}, {4, "NOLSHAPE"}, {6, "NOLLINE"},
                                                 {8, "NOLTEXTRICH"}, {1, ""}, {5, ""}, {7, ""}};
    for (auto [type, tag] : cases)
        EXPECT_EQ(CNoluDoc::TypeTagOf(type), QString::fromUtf8(tag)) << type;
}

TEST(NoluDocObjectCommands, NewShapesAndLineTakeTheirRectangle)
{
    struct Case {
        int type;
        bool withRect;
        Rect rect;
        Rect expected;
    };
    const Case cases[] = {
        {4, false, {}, {100, 100, 200, 200}},
        {4, true, {10, 20, 60, 40}, {10, 20, 60, 40}},
        {6, true, {10, 20, 10, 40}, {10, 20, 110, 120}},   // no width: 100 x 100 at the corner
        {6, true, {30, 5, 90, 5}, {30, 5, 130, 105}},      // no height
    };
    for (const Case& c : cases) {
        CommandDocument s;
        ASSERT_TRUE(s.doc->AddNewObject(c.type, c.withRect ? &c.rect : nullptr, nullptr)) << c.type;
        ASSERT_EQ(s.Objects()->GetSize(), 1);
        const CNolObject* object = s.Objects()->GetAt(0);
        EXPECT_EQ(object->m_strType, CNoluDoc::TypeTagOf(c.type));
        EXPECT_EQ(object->m_rcPosition, c.expected) << c.type;
        EXPECT_EQ(DialogBoxObject::s_dialogs, 1);
        EXPECT_EQ(DialogBoxObject::s_defaultsLoaded, 1);
        EXPECT_EQ(DialogBoxObject::s_defaultsSaved, 1);
        EXPECT_EQ(s.doc->undo, kInsertUndo);
        EXPECT_TRUE(s.doc->IsModified());
        EXPECT_EQ(s.doc->m_nEditMode, c.type);
        EXPECT_EQ(s.doc->m_nPendingOperation, CNoluDoc::pendingObjectInserted);
        EXPECT_EQ(s.edit.trackedCleared, 1);
        EXPECT_GT(s.list.listRefills, 0);
        EXPECT_GT(s.edit.redraws, 0);
        EXPECT_GT(s.preview.redraws, 0);
    }
}

// The rich-text tool inserts the real object: its dialog runs on an empty
// record, OK inserts what the dialog gave back, キャンセル inserts nothing.
TEST(NoluDocObjectCommands, RichTextIsInsertedThroughItsDialog)
{
    const CRichTextData typed{QStringLiteral("{\\rtf1\\pard\\fs32 ノルク\\par}"), QStringLiteral("ノルク"), 0};
    struct Case {
        bool ok;
        bool withRect;
        Rect rect;
        Rect expected;
    };
    const Case cases[] = {
        {true, true, {30, 5, 230, 85}, {30, 5, 230, 85}},
        {true, true, {30, 5, 90, 5}, {30, 5, 130, 105}},   // a click: 100 x 100 at the point
        {true, false, {}, {100, 100, 200, 200}},
        {false, true, {30, 5, 230, 85}, {}},
    };
    for (const Case& c : cases) {
        CommandDocument s;
        int dialogs = 0;
        SetRichTextDialogRunner([&](CRichTextData& data) {
            ++dialogs;
            EXPECT_TRUE(data.m_strRtf.isEmpty());
            data = typed;
            return c.ok;
        });
        const BOOL inserted = s.doc->AddNewObject(8, c.withRect ? &c.rect : nullptr, nullptr);
        SetRichTextDialogRunner({});
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(inserted, c.ok ? 1 : 0);
        if (!c.ok) {
            EXPECT_EQ(s.Objects()->GetSize(), 0);
            EXPECT_TRUE(s.doc->undo.isEmpty());
            EXPECT_FALSE(s.doc->IsModified());
            continue;
        }
        ASSERT_EQ(s.Objects()->GetSize(), 1);
        auto* rich = dynamic_cast<CNolTextRich*>(s.Objects()->GetAt(0));
        ASSERT_NE(rich, nullptr) << "the real object, made from its tag";
        EXPECT_EQ(rich->m_rcPosition, c.expected);
        EXPECT_EQ(rich->GetData().m_strRtf, typed.m_strRtf);
        EXPECT_EQ(rich->GetData().m_strPlain, typed.m_strPlain);
        EXPECT_EQ(s.doc->undo, kInsertUndo);
        EXPECT_TRUE(s.doc->IsModified());
        EXPECT_EQ(s.doc->m_nEditMode, 8);
        EXPECT_GT(s.list.listRefills, 0);
    }
}

// The properties message on a loaded rich text opens its dialog again.
TEST(NoluDocObjectCommands, PropertiesEditALoadedRichText)
{
    CommandDocument s;
    auto* rich = new CNolTextRich;
    rich->SetRect({10, 10, 110, 60});
    rich->SetData({QStringLiteral("{\\rtf1 a\\par}"), QStringLiteral("a"), 0});
    s.Objects()->Add(rich);
    s.Objects()->Select(0, 0);
    for (bool ok : {false, true}) {
        s.Settle();
        SetRichTextDialogRunner([&](CRichTextData& data) {
            EXPECT_EQ(data.m_strPlain, QStringLiteral("a"));
            data.m_strPlain = QStringLiteral("b");
            return ok;
        });
        s.doc->OnObjectMessage(175, {});
        SetRichTextDialogRunner({});
        EXPECT_EQ(rich->GetData().m_strPlain, ok ? QStringLiteral("b") : QStringLiteral("a"));
        EXPECT_EQ(s.doc->IsModified(), ok);
        EXPECT_EQ(s.doc->undo.last(), ok ? QStringLiteral("current 0") : QStringLiteral("discard"));
        rich->SetData({QStringLiteral("{\\rtf1 a\\par}"), QStringLiteral("a"), 0});
    }
}

TEST(NoluDocObjectCommands, CancelledDialogInsertsNothing)
{
    CommandDocument s;
    DialogBoxObject::s_answer = false;
    EXPECT_FALSE(s.doc->AddNewObject(4, nullptr, nullptr));
    EXPECT_EQ(s.Objects()->GetSize(), 0);
    EXPECT_TRUE(s.doc->undo.isEmpty());
    EXPECT_FALSE(s.doc->IsModified());
    EXPECT_EQ(DialogBoxObject::s_defaultsSaved, 0);
}

TEST(NoluDocObjectCommands, NothingWithoutEditViewOrSticker)
{
    CommandDocument s;
    s.doc->RemoveView(&s.edit);
    EXPECT_FALSE(s.doc->AddNewObject(4, nullptr, nullptr));
    s.doc->AddView(&s.edit);
    s.doc->m_dNol.RemoveAll();
    EXPECT_FALSE(s.doc->AddNewObject(4, nullptr, nullptr));
    EXPECT_EQ(s.doc->OnObjectMessage(1524, {}), -1);
    EXPECT_EQ(DialogBoxObject::s_dialogs, 0);
}

TEST(NoluDocObjectCommands, AClickOnTheSelectedObjectCreatesNothing)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.AddBox({40, 40, 200, 200});
    s.Objects()->Select(0, 0);
    s.Settle();
    const Rect onIt{50, 50, 60, 60};
    EXPECT_FALSE(s.doc->AddNewObject(4, &onIt, nullptr));
    EXPECT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_TRUE(s.doc->undo.isEmpty());
    const Rect beside{300, 300, 310, 310};
    EXPECT_TRUE(s.doc->AddNewObject(4, &beside, nullptr));
    EXPECT_EQ(s.Objects()->GetSize(), 2);
    // Without a point the selection does not matter.
    s.Objects()->Select(0, 0);
    EXPECT_TRUE(s.doc->AddNewObject(4, nullptr, nullptr));
}

TEST(NoluDocObjectCommands, MouseCaptureRefusesTextAndImages)
{
    CommandDocument s;
    s.edit.captured = true;
    EXPECT_FALSE(s.doc->AddNewObject(3, nullptr, nullptr));
    EXPECT_FALSE(s.doc->AddNewObject(2, nullptr, new DialogBoxObject(QStringLiteral("NOLTEXT"))));
    EXPECT_TRUE(s.doc->AddNewObject(4, nullptr, nullptr));
    EXPECT_EQ(s.Objects()->GetSize(), 1);
}

TEST(NoluDocObjectCommands, TextOutsideThePictureGoesTo50And50)
{
    CommandDocument s;
    s.answers.messageAnswers << IDNO;   // the one-time hint
    SetFontDialogRunner([](CFontDlgData& data) {
        data.m_attr.m_strText = QStringLiteral("ABC");
        data.m_attr.m_fill.m_color = 0x123456;
        return true;
    });
    const Rect outside{5000, 5000, 5100, 5100};
    const bool inserted = s.doc->AddNewObject(2, &outside, nullptr);
    SetFontDialogRunner(nullptr);
    ASSERT_TRUE(inserted);
    ASSERT_EQ(s.Objects()->GetSize(), 1);
    const auto* text = dynamic_cast<const CNolText*>(s.Objects()->GetAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_rcPosition.left, 50);
    EXPECT_EQ(text->m_rcPosition.top, 50);
    EXPECT_EQ(s.doc->m_crLastText, COLORREF(0x123456));
    EXPECT_EQ(s.answers.messages.size(), 1);   // the hint
    EXPECT_EQ(s.doc->undo, kInsertUndo);
}

TEST(NoluDocObjectCommands, BackgroundImageGoesBehindLockedCoveringThePrintRange)
{
    CommandDocument s;
    s.GivePicture(0, 400, 300);
    s.Current()->SetRect({100, 50, 300, 250});   // 200 x 200
    s.AddBox({0, 0, 10, 10});
    s.AddBox({5, 5, 20, 20});
    s.Settle();
    DialogBoxObject::s_makeBackground = true;
    // A ready-made image of 100 x 50 pixels: covering 200 x 200 makes it 400 x 200.
    ASSERT_TRUE(s.doc->AddNewObject(3, nullptr, new DialogBoxObject(QStringLiteral("NOLIMAGE"), {0, 0, 100, 50})));
    ASSERT_EQ(s.Objects()->GetSize(), 3);
    const CNolObject* background = s.Objects()->GetAt(0);
    EXPECT_EQ(background->m_strType, QStringLiteral("NOLIMAGE"));
    EXPECT_EQ(background->m_bLock, 1);
    EXPECT_EQ(background->m_rcPosition, (Rect{0, 50, 400, 250}));
    EXPECT_EQ(DialogBoxObject::s_dialogs, 1);
}

TEST(NoluDocObjectCommands, PlainImageFitsIntoTheRectangle)
{
    CommandDocument s;
    s.edit.scroll = {7, 9};
    const Rect into{0, 0, 50, 50};
    ASSERT_TRUE(s.doc->AddNewObject(3, &into, new DialogBoxObject(QStringLiteral("NOLIMAGE"), {0, 0, 100, 50})));
    EXPECT_EQ(s.Objects()->GetAt(0)->m_rcPosition, (Rect{0, 13, 50, 38}));
    // Without a rectangle the image keeps its own, less the scroll position.
    ASSERT_TRUE(s.doc->AddNewObject(3, nullptr, new DialogBoxObject(QStringLiteral("NOLIMAGE"), {20, 30, 60, 70})));
    EXPECT_EQ(s.Objects()->GetAt(1)->m_rcPosition, (Rect{13, 21, 53, 61}));
}

// ---- object messages --------------------------------------------------------------

TEST(NoluDocObjectCommands, TransparencyNeedsASelection)
{
    CommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.Objects()->SetSelection({});
    s.Settle();
    CNoluDoc::ObjectMessageParam param;
    param.value = 40;
    EXPECT_EQ(s.doc->OnObjectMessage(1524, param), 1);
    EXPECT_TRUE(s.doc->undo.isEmpty());
    EXPECT_FALSE(s.doc->IsModified());
    EXPECT_EQ(s.Objects()->GetAt(0)->m_nTransparency, 0);

    s.Objects()->Select(0, 0);
    EXPECT_EQ(s.doc->OnObjectMessage(1524, param), 1);
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("type 1"), QStringLiteral("current 0")}));
    EXPECT_EQ(s.Objects()->GetAt(0)->m_nTransparency, 40);
    EXPECT_TRUE(s.doc->IsModified());
    int percent = 0;
    EXPECT_TRUE(s.doc->GetSelectedObjectTransparency(percent));
    EXPECT_EQ(percent, 40);
}

TEST(NoluDocObjectCommands, PropertiesCancelledDiscardTheUndoStep)
{
    CommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.Settle();
    DialogBoxObject::s_answer = false;
    s.doc->OnObjectMessage(175, {});
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0"), QStringLiteral("discard")}));
    EXPECT_FALSE(s.doc->IsModified());
    DialogBoxObject::s_answer = true;
    s.doc->undo.clear();
    s.doc->OnObjectMessage(175, {});
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0")}));
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(DialogBoxObject::s_lastMouse, (Point{0, 0}));
}

TEST(NoluDocObjectCommands, ObjectsIntoTheBackgroundAreMarkedForTheView)
{
    CommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.AddBox({0, 0, 10, 10});
    s.Settle();
    CNoluDoc::ObjectMessageParam param;
    param.indices = {1};
    s.doc->OnObjectMessage(177, param);
    EXPECT_EQ(s.Objects()->GetAt(0)->m_bMergeMark, 0);
    EXPECT_EQ(s.Objects()->GetAt(1)->m_bMergeMark, 1);
    EXPECT_EQ(s.edit.viewCommands, std::vector<int>{1036});
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
}

TEST(NoluDocObjectCommands, PasteAtAViewPointLandsInPicturePixels)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.AddBox({10, 10, 30, 40});
    s.Settle();
    CNoluDoc::ObjectMessageParam copy;
    copy.indices = {0};
    s.doc->OnObjectMessage(178, copy);
    ASSERT_TRUE(QFile::exists(s.folder.File(CObjectList::ClipFileName())));

    s.doc->m_nEditZoom = 4;   // 200 %
    s.edit.scroll = {10, 20};
    s.doc->undo.clear();
    CNoluDoc::ObjectMessageParam paste;
    paste.hasPoint = true;
    paste.point = {30, 40};
    s.doc->OnObjectMessage(179, paste);
    ASSERT_EQ(s.Objects()->GetSize(), 2);
    EXPECT_EQ(s.Objects()->GetAt(1)->m_rcPosition, (Rect{20, 30, 40, 60}));
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0"), QStringLiteral("type 2"), QStringLiteral("current 0")}));
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.Current()->GetImageSize(), (Size{400, 400}));
}

TEST(NoluDocObjectCommands, PasteOntoAStickerWithoutBackgroundMakesRoomAndKeepsItsObjects)
{
    CommandDocument s;
    s.AddBox({0, 0, 100, 60});
    s.Objects()->CopyToClipFile({0});
    s.Objects()->DeleteAll();
    s.AddBox({1, 1, 2, 2});   // the sticker's own object
    s.Current()->SetBlankBackground(0, 0, 0xFFFFFF);   // no picture and no plain background
    s.Settle();
    s.doc->PasteObjects(nullptr);
    EXPECT_EQ(s.Current()->GetBackgroundRect(), (Rect{0, 0, 120, 80}));
    EXPECT_EQ(s.Objects()->GetSize(), 2);
    EXPECT_EQ(s.doc->m_bShowNewBackgroundDialog, 1);
    EXPECT_EQ(s.doc->m_nPendingOperation, CNoluDoc::pendingNone);
    // The new background wrote no undo step of its own.
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0"), QStringLiteral("type 2"), QStringLiteral("current 0")}));
}

TEST(NoluDocObjectCommands, PasteKeepsAPlainBackgroundAndItsPrintRange)
{
    // Every sticker starts with a plain background and no picture; pasting
    // small objects onto it must not shrink it to the objects' size.
    CommandDocument s;
    s.AddBox({0, 0, 30, 20});
    s.Objects()->CopyToClipFile({0});
    s.Objects()->DeleteAll();
    ASSERT_FALSE(s.Current()->HasImage());
    const Rect background = s.Current()->GetBackgroundRect();
    const Rect placement = s.Current()->GetRect();
    ASSERT_FALSE(background.IsEmpty());
    s.Settle();
    s.doc->PasteObjects(nullptr);
    s.doc->PasteObjects(nullptr);
    EXPECT_EQ(s.Current()->GetBackgroundRect(), background);
    EXPECT_EQ(s.Current()->GetRect(), placement);
    EXPECT_EQ(s.Objects()->GetSize(), 2);
}

TEST(NoluDocObjectCommandsDamaged, ADamagedClipboardFilePastesNothing)
{
    CommandDocument s;
    s.AddBox({1, 1, 2, 2});
    const Rect background = s.Current()->GetImageRect();
    s.Settle();
    s.folder.WriteFile(CObjectList::ClipFileName(), QByteArray("\x02\x00\x00\x00\x05\x00\x00\x00\x08NOLSHAPE", 17));
    s.answers.messageAnswers << IDOK;
    s.doc->PasteObjects(nullptr);
    EXPECT_EQ(s.answers.messages.size(), 1);
    EXPECT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_EQ(s.Current()->GetImageRect(), background);
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0"), QStringLiteral("discard")}));
    EXPECT_FALSE(s.doc->IsModified());

    // Without a clipboard file there is nothing to do at all.
    QFile::remove(s.folder.File(CObjectList::ClipFileName()));
    s.doc->undo.clear();
    s.doc->PasteObjects(nullptr);
    EXPECT_TRUE(s.doc->undo.isEmpty());
}

TEST(NoluDocObjectCommands, ClipboardPictureBecomesAnImageAtThePoint)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.Settle();
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    Size given;
    CDocumentDialogs::Current().makeImageObject = [&given](std::unique_ptr<CDib> dib, bool asFrame) -> CNolObject* {
        EXPECT_FALSE(asFrame);
        given = {dib->GetWidth(), dib->GetHeight()};
        return new DialogBoxObject(QStringLiteral("NOLIMAGE"), {0, 0, dib->GetWidth(), dib->GetHeight()});
    };
    CNoluDoc::ObjectMessageParam param;
    param.hasPoint = true;
    param.point = {20, 30};
    s.doc->m_nEditZoom = 0;
    s.doc->OnObjectMessage(32965, param);
    if (given == Size{})
        GTEST_SKIP() << "no clipboard on this platform";
    EXPECT_EQ(given, (Size{300, 150}));
    ASSERT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_EQ(s.Objects()->GetAt(0)->m_rcPosition, (Rect{20, 30, 170, 105}));
}

// ---- deleting, order, locking ----------------------------------------------------------------

TEST(NoluDocObjectCommands, DeleteListedOrSelected)
{
    CommandDocument s;
    for (int i = 0; i < 4; ++i)
        s.AddBox({i, 0, i + 1, 1});
    s.Settle();
    const std::vector<int> doomed{1, 3};
    s.doc->DeleteObjects(&doomed);
    ASSERT_EQ(s.Objects()->GetSize(), 2);
    EXPECT_EQ(s.Objects()->GetAt(1)->m_rcPosition.left, 2);
    EXPECT_EQ(s.Objects()->Selection(), std::vector<int>{0});
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());
    s.Objects()->SetSelection({1});
    s.doc->DeleteObjects(nullptr);
    ASSERT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_EQ(s.Objects()->GetAt(0)->m_rcPosition.left, 0);
}

TEST(NoluDocObjectCommands, StackingOrderDiscardsTheStepWhenNothingMoved)
{
    CommandDocument s;
    DialogBoxObject* a = s.AddBox({0, 0, 1, 1});
    DialogBoxObject* b = s.AddBox({1, 1, 2, 2});
    s.Settle();
    s.doc->MoveObjectInZOrder(1, CObjectList::kToTop);
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0"), QStringLiteral("discard")}));
    EXPECT_FALSE(s.doc->IsModified());
    s.doc->undo.clear();
    s.doc->MoveObjectInZOrder(0, CObjectList::kToTop);
    EXPECT_EQ(s.Objects()->GetAt(0), b);
    EXPECT_EQ(s.Objects()->GetAt(1), a);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocObjectCommands, LockingALinkCopyLocksTheSourceObjects)
{
    CommandDocument s;
    DialogBoxObject* source = s.AddBox({0, 0, 1, 1}, 1);
    s.doc->m_dNol.MakeLinkCopy(1, 2);
    s.doc->SelectSticker(2);
    s.Settle();
    const int steps = s.doc->m_nUndoStep;
    s.doc->LockObjects({0});
    EXPECT_EQ(source->m_bLock, 1);
    // The lock is saved with the design: one undo step, of the source sticker, and the modified mark.
    EXPECT_EQ(s.doc->m_nUndoStep, steps + 1);
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_GT(s.list.listRefills, 0);
    s.doc->LockObjects({0});   // already locked: nothing to undo
    EXPECT_EQ(s.doc->m_nUndoStep, steps + 1);
    s.doc->UnlockObjects({0});
    EXPECT_EQ(source->m_bLock, 0);
    EXPECT_EQ(s.doc->m_nUndoStep, steps + 2);
}

// ---- positions, alignment, centring ------------------------------------------------------------

TEST(NoluDocObjectCommands, PositionDialog)
{
    struct Case {
        const char* name;
        CPositionDialogData answer;
        Rect expectedA;
        Rect expectedB;
    };
    // Placement rectangle (40, 20, 440, 420); 400 fitted pixels on 40 mm = 10 pixels per millimetre.
    const Case cases[] = {
        {"pixels absolute", {5, 6, false, false, true, true}, {5, 6, 15, 16}, {5, 6, 25, 26}},
        {"millimetres absolute", {1.55, 2, true, false, true, true}, {55, 40, 65, 50}, {55, 40, 75, 60}},
        {"millimetres relative", {1, -2, true, true, true, true}, {110, 80, 120, 90}, {210, 180, 230, 200}},
        {"x box off", {5, 6, false, false, false, true}, {100, 6, 110, 16}, {200, 6, 220, 26}},
        {"relative, y box off", {3, 4, false, true, true, false}, {103, 100, 113, 110}, {203, 200, 223, 220}},
    };
    for (const Case& c : cases) {
        CommandDocument s;
        s.GivePicture(0, 500, 500);
        s.Current()->SetRect({40, 20, 440, 420});
        s.Current()->SetFittedPrintRect({0, 0, 400, 400});
        s.AddBox({100, 100, 110, 110});
        s.AddBox({200, 200, 220, 220});
        s.Settle();
        CPositionDialogData started;
        CDocumentDialogs::Current().positionDialog = [&](CPositionDialogData& data) {
            started = data;
            data = c.answer;
            return true;
        };
        s.doc->SetObjectPosition({0, 1});
        EXPECT_EQ(started.x, 100);
        EXPECT_EQ(started.y, 100);
        EXPECT_EQ(s.Objects()->GetAt(0)->m_rcPosition, c.expectedA) << c.name;
        EXPECT_EQ(s.Objects()->GetAt(1)->m_rcPosition, c.expectedB) << c.name;
        EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("type 1"), QStringLiteral("current 0")}));
        EXPECT_TRUE(s.doc->IsModified());
    }
}

TEST(NoluDocObjectCommands, PositionDialogCancelledOrWithoutIndexes)
{
    CommandDocument s;
    s.AddBox({100, 100, 110, 110});
    s.Settle();
    CDocumentDialogs::Current().positionDialog = [](CPositionDialogData&) { return false; };
    s.doc->SetObjectPosition({0});
    s.doc->SetObjectPosition({});
    EXPECT_EQ(s.Objects()->GetAt(0)->m_rcPosition, (Rect{100, 100, 110, 110}));
    EXPECT_TRUE(s.doc->undo.isEmpty());
}

TEST(NoluDocObjectCommands, CopiedPositionIsApplied)
{
    CommandDocument s;
    DialogBoxObject* a = s.AddBox({7, 8, 17, 18});
    DialogBoxObject* b = s.AddBox({100, 100, 120, 130});
    s.Settle();
    s.doc->CopyObjectPosition(a);
    EXPECT_EQ(s.doc->m_nCopyX, 7);
    EXPECT_EQ(s.doc->m_nCopyY, 8);
    s.doc->ApplyObjectPosition({1});
    EXPECT_EQ(b->m_rcPosition, (Rect{7, 8, 27, 38}));
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocObjectCommands, AlignmentCommands)
{
    struct Case {
        int command;
        Rect expectedA;
        Rect expectedB;
    };
    // Placement (50, 40, 350, 340); A (100, 100, 120, 110), B (150, 200, 190, 260).
    const Case cases[] = {
        {32790, {50, 100, 70, 110}, {50, 200, 90, 260}},      // sticker left
        {32791, {330, 100, 350, 110}, {310, 200, 350, 260}},  // sticker right
        {32792, {100, 40, 120, 50}, {150, 40, 190, 100}},     // sticker top
        {32796, {100, 330, 120, 340}, {150, 280, 190, 340}},  // sticker bottom
        {32922, {100, 100, 120, 110}, {100, 200, 140, 260}},  // selection left
        {32940, {100, 100, 120, 110}, {150, 100, 190, 160}},  // selection top
        {32931, {170, 100, 190, 110}, {150, 200, 190, 260}},  // selection right
        {32942, {100, 250, 120, 260}, {150, 200, 190, 260}},  // selection bottom
        {32932, {135, 100, 155, 110}, {125, 200, 165, 260}},  // centred across the selection
        {32941, {100, 175, 120, 185}, {150, 150, 190, 210}},  // centred down the selection
    };
    for (const Case& c : cases) {
        CommandDocument s;
        s.GivePicture(0, 400, 400);
        s.Current()->SetRect({50, 40, 350, 340});
        DialogBoxObject* a = s.AddBox({100, 100, 120, 110});
        DialogBoxObject* b = s.AddBox({150, 200, 190, 260});
        s.Objects()->SetSelection({0, 1});
        s.Settle();
        ASSERT_TRUE(CNoluDoc::HandlesObjectCommand(c.command));
        s.doc->ExecuteObjectCommand(c.command);
        EXPECT_EQ(a->m_rcPosition, c.expectedA) << c.command;
        EXPECT_EQ(b->m_rcPosition, c.expectedB) << c.command;
        EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("type 1"), QStringLiteral("current 0")})) << c.command;
        EXPECT_TRUE(s.doc->IsModified());
    }
}

TEST(NoluDocObjectCommands, CentringOnTheStickerOneAxisAtATime)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.Current()->SetRect({0, 0, 300, 200});
    DialogBoxObject* a = s.AddBox({10, 20, 30, 40});
    s.Settle();
    s.doc->CenterObjects({0}, true, false, true);
    EXPECT_EQ(a->m_rcPosition, (Rect{140, 20, 160, 40}));
    s.doc->CenterObjects({0}, false, true, true);
    EXPECT_EQ(a->m_rcPosition, (Rect{140, 90, 160, 110}));
    s.doc->undo.clear();
    s.doc->CenterObjects({}, true, true, true);
    EXPECT_TRUE(s.doc->undo.isEmpty());
}

TEST(NoluDocObjectCommands, AlignmentOfALinkCopyUndoesTheSource)
{
    CommandDocument s;
    s.GivePicture(1, 400, 400);
    DialogBoxObject* a = s.AddBox({100, 100, 120, 110}, 1);
    s.doc->GetSticker(1)->GetObjects()->SetSelection({0});
    s.doc->m_dNol.MakeLinkCopy(1, 3);
    s.doc->SelectSticker(3);
    s.Settle();
    EXPECT_TRUE(s.doc->AlignSelected(0, true));
    EXPECT_EQ(a->m_rcPosition.left, 0);
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("type 1"), QStringLiteral("range 1 2")}));
}

// ---- frames and copies ------------------------------------------------------------------------

TEST(NoluDocObjectCommands, CopyObjectsToAllStickers)
{
    CommandDocument s;
    s.AddBox({1, 2, 3, 4});
    s.AddBox({5, 6, 7, 8});
    s.Objects()->SetSelection({1});
    s.Settle();
    s.doc->ExecuteObjectCommand(32965);
    EXPECT_EQ(s.Objects()->GetSize(), 2);
    for (int i = 1; i < 4; ++i) {
        ASSERT_EQ(s.doc->m_dNol.GetObjectsOf(i)->GetSize(), 1) << i;
        EXPECT_EQ(s.doc->m_dNol.GetObjectsOf(i)->GetAt(0)->m_rcPosition, (Rect{5, 6, 7, 8}));
    }
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("range 0 4"), QStringLiteral("type 2"), QStringLiteral("range 0 4")}));
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocObjectCommands, FrameNeedsABackgroundAndAReadableFile)
{
    CommandDocument s;
    s.doc->m_dNol.RemoveAll();
    s.answers.messageAnswers << IDOK;
    s.doc->ExecuteObjectCommand(32885);
    EXPECT_EQ(s.answers.MessageTexts(), QStringList{QStringLiteral("背景がないとフレームを挿入できません")});

    CommandDocument t;
    t.answers.fileAnswers << QStringList{t.folder.File(QStringLiteral("missing.png"))};
    t.answers.messageAnswers << IDOK;
    t.doc->InsertFrame();
    EXPECT_EQ(t.answers.MessageTexts(), QStringList{QStringLiteral("ファイルの読み込みに失敗しました｡")});
    EXPECT_EQ(t.Objects()->GetSize(), 0);
}

TEST(NoluDocObjectCommands, FrameIsInsertedThroughTheImageDialog)
{
    CommandDocument s;
    const QString path = s.folder.File(QStringLiteral("frame.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));
    CDocumentDialogs::Current().openImages = [&](bool many, const QString&, const QString&) {
        EXPECT_FALSE(many);
        return QStringList{path};
    };
    bool asFrame = false;
    CDocumentDialogs::Current().makeImageObject = [&](std::unique_ptr<CDib> dib, bool frame) -> CNolObject* {
        asFrame = frame;
        return new DialogBoxObject(QStringLiteral("NOLIMAGE"), {0, 0, dib->GetWidth(), dib->GetHeight()});
    };
    s.answers.messageAnswers << IDOK;
    s.doc->InsertFrame();
    EXPECT_TRUE(asFrame);
    EXPECT_EQ(s.answers.MessageTexts(),
              QStringList{QStringLiteral("次に出るダイアログで､左の画像プレビューをクリックして､透過させたい色を指定してOKボタンを押してください")});
    ASSERT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_EQ(DialogBoxObject::s_dialogs, 1);
}

TEST(NoluDocObjectCommands, FrameIsARealImageBehindEverything)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.AddBox({1, 1, 2, 2});
    s.Settle();
    const QString path = s.folder.File(QStringLiteral("frame.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(path));
    s.answers.fileAnswers << QStringList{path};
    s.answers.messageAnswers << IDOK;
    int dialogs = 0;
    SetImageDialogRunner([&](CImageDlgData& data) {
        ++dialogs;
        EXPECT_EQ(data.m_bKeyColor, 1);
        EXPECT_EQ(data.m_bAsBackground, 1);
        return true;
    });
    s.doc->ExecuteObjectCommand(32885);
    SetImageDialogRunner(nullptr);
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(s.Objects()->GetSize(), 2);
    const auto* frame = dynamic_cast<const CNolImage*>(s.Objects()->GetAt(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_bLock, 1);
    EXPECT_EQ(frame->m_bKeyColor, 1);
    EXPECT_EQ(frame->m_strName, QStringLiteral("フレーム"));
    EXPECT_EQ(frame->m_rcPosition, (Rect{-200, 0, 600, 400}));   // covers the print range
    EXPECT_EQ(s.doc->undo, kInsertUndo);
}

TEST(NoluDocObjectCommands, ClipboardPictureIsARealImageWithoutADialog)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.Settle();
    QImage picture(100, 300, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(picture);
    if (QGuiApplication::clipboard()->image().isNull())
        GTEST_SKIP() << "no clipboard on this platform";
    int dialogs = 0;
    SetImageDialogRunner([&](CImageDlgData&) { return ++dialogs, true; });
    CNoluDoc::ObjectMessageParam param;
    param.hasPoint = true;
    param.point = {10, 10};
    s.doc->m_nEditZoom = 0;
    s.doc->OnObjectMessage(32965, param);
    SetImageDialogRunner(nullptr);
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(s.Objects()->GetSize(), 1);
    const auto* image = dynamic_cast<const CNolImage*>(s.Objects()->GetAt(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_rcPosition, (Rect{10, 10, 60, 160}));
}

TEST(NoluDocObjectCommands, CommandStates)
{
    CommandDocument s;
    bool enabled = true, checked = true;
    ASSERT_TRUE(s.doc->UpdateObjectCommandState(32883, enabled, checked));
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(s.doc->UpdateObjectCommandState(32790, enabled, checked));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(s.doc->UpdateObjectCommandState(32922, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(s.doc->UpdateObjectCommandState(12345, enabled, checked));
    s.doc->ExecuteObjectCommand(32901);
    EXPECT_EQ(s.doc->m_nEditMode, 4);
    s.doc->ExecuteObjectCommand(32902);
    EXPECT_EQ(s.Objects()->GetSize(), 1);
}

} // namespace
