// Undo and redo through the document's real commands: inserting, moving and
// deleting objects, the step counter and the files it walks, the on/off
// switch, and the end of the history when the document closes.

#include "NoluDocCommandsTestSupport.h"
#include "common/ProfileHelper.h"
#include "document/UndoManager.h"
#include "objects/NolText.h"

#include <QFile>

namespace {

constexpr int kUndo = 57643;
constexpr int kRedo = 32884;
constexpr int kToggle = 32912;

struct UndoCommandDocument {
    SettingsFolder folder;
    ScriptedAnswerer answers;
    CDocumentDialogs::Scope dialogs;
    std::unique_ptr<CNoluDoc> doc;
    TestEditView edit;
    RecordingDocumentView preview{CDocumentView::preView};
    RecordingDocumentView list{CDocumentView::objectView};

    UndoCommandDocument()
    {
        WriteCommandPaperFile(folder.File(QStringLiteral("default.kem")), 2, 2, 40, 40);
        folder.WriteFile(QStringLiteral("template.knw"), "x");
        doc = std::make_unique<CNoluDoc>();
        EXPECT_EQ(doc->OnNewDocument(), 1);
        doc->SetCurrentPaper(doc->GetPaperSet().GetAt(0));
        doc->ApplyCurrentPaper();
        doc->AddView(&edit);
        doc->AddView(&preview);
        doc->AddView(&list);
        DialogBoxObject::Reset();
        DialogBoxObject::RegisterKinds();
        doc->DeleteUndoFiles();
        // What setting up showed (the JPEG library warning) is not the undo's.
        answers.messages.clear();
        doc->SetModifiedFlag(false);
    }
    ~UndoCommandDocument()
    {
        doc.reset();
        DialogBoxObject::UnregisterKinds();
    }

    CObjectList* Objects(int i = -1) const
    {
        return (i < 0 ? doc->GetCurrentSticker(true) : doc->GetSticker(i))->GetObjects();
    }
    DialogBoxObject* AddBox(const Rect& rect, int sticker = -1) const
    {
        auto* box = new DialogBoxObject(QStringLiteral("NOLSHAPE"), rect);
        Objects(sticker)->Add(box);
        return box;
    }
    bool Enabled(int id) const
    {
        bool enabled = false, checked = false;
        EXPECT_TRUE(doc->UpdateUndoCommandState(id, enabled, checked));
        return enabled;
    }
    bool Checked(int id) const
    {
        bool enabled = false, checked = false;
        doc->UpdateUndoCommandState(id, enabled, checked);
        return checked;
    }
    void Undo() const { doc->ExecuteUndoCommand(kUndo); }
    void Redo() const { doc->ExecuteUndoCommand(kRedo); }
    bool StepExists(int n) const { return QFile::exists(CUndoManager::StepFileName(n)); }
    std::vector<Rect> Rects(int sticker = -1) const
    {
        std::vector<Rect> rects;
        for (int i = 0; i < Objects(sticker)->GetSize(); ++i)
            rects.push_back(Objects(sticker)->GetAt(i)->m_rcPosition);
        return rects;
    }
};

} // namespace

TEST(UndoCommands, TheCommandsBelongToTheDocument)
{
    for (int id : {kUndo, kRedo, kToggle})
        EXPECT_TRUE(CNoluDoc::HandlesUndoCommand(id)) << id;
    EXPECT_FALSE(CNoluDoc::HandlesUndoCommand(32841));
    UndoCommandDocument s;
    bool enabled = true, checked = true;
    EXPECT_FALSE(s.doc->UpdateUndoCommandState(32841, enabled, checked));
    EXPECT_FALSE(s.Enabled(kUndo));
    EXPECT_FALSE(s.Enabled(kRedo));
    EXPECT_TRUE(s.Enabled(kToggle));
    EXPECT_TRUE(s.Checked(kToggle));
}

TEST(UndoCommands, InsertedObjectGoesWithOneUndoAndComesBackWithRedo)
{
    UndoCommandDocument s;
    s.AddBox({0, 0, 10, 10});
    ASSERT_TRUE(s.doc->AddNewObject(CNoluDoc::objectShape, nullptr, nullptr));
    ASSERT_EQ(s.Objects()->GetSize(), 2);
    // A snapshot before, a marker after.
    EXPECT_EQ(s.doc->m_nUndoStep, 2);
    EXPECT_TRUE(s.Enabled(kUndo));
    s.doc->SetModifiedFlag(false);

    s.Undo();
    EXPECT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{0, 0, 10, 10}}));
    EXPECT_EQ(s.doc->m_nUndoStep, 0);
    EXPECT_FALSE(s.Enabled(kUndo));
    EXPECT_TRUE(s.Enabled(kRedo));
    EXPECT_TRUE(s.doc->IsModified());
    // The object list view shows the restored sticker's own list.
    EXPECT_EQ(s.list.shown, s.Objects());

    s.Redo();
    EXPECT_EQ(s.Objects()->GetSize(), 2);
    EXPECT_EQ(s.doc->m_nUndoStep, 1);
    EXPECT_EQ(s.list.shown, s.Objects());
    s.Undo();
    EXPECT_EQ(s.Objects()->GetSize(), 1);
}

TEST(UndoCommands, MovedObjectsGoBackAndForward)
{
    UndoCommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.AddBox({20, 20, 40, 30});
    s.doc->CenterObjects({0, 1}, true, true, true);
    const std::vector<Rect> moved = s.Rects();
    ASSERT_NE(moved[0], (Rect{0, 0, 10, 10}));
    EXPECT_EQ(s.doc->m_nUndoStep, 1);

    s.Undo();
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{0, 0, 10, 10}, {20, 20, 40, 30}}));
    s.Redo();
    EXPECT_EQ(s.Rects(), moved);
    s.Undo();
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{0, 0, 10, 10}, {20, 20, 40, 30}}));
}

TEST(UndoCommands, TransparencyUndoRestoresTextButOnlyTheRectangleOfOthers)
{
    UndoCommandDocument s;
    DialogBoxObject* box = s.AddBox({0, 0, 10, 10});
    auto* text = new CNolText;
    text->m_attr.m_strText = QStringLiteral("文字");
    s.Objects()->Add(text);
    CNoluDoc::ObjectMessageParam param;
    param.value = 60;
    s.Objects()->Select(1, 0);
    s.doc->OnObjectMessage(1524, param);
    s.Objects()->Select(0, 0);
    s.doc->OnObjectMessage(1524, param);
    ASSERT_EQ(box->m_nTransparency, 60);
    ASSERT_EQ(text->m_nTransparency, 60);

    s.Undo();
    s.Undo();
    EXPECT_EQ(s.Objects()->GetAt(0), box);
    EXPECT_EQ(box->m_nTransparency, 60);
    EXPECT_EQ(text->m_nTransparency, 0);
    EXPECT_EQ(text->m_attr.m_strText, QStringLiteral("文字"));
}

TEST(UndoCommands, DeletedObjectsComeBack)
{
    UndoCommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.AddBox({5, 5, 15, 15});
    const std::vector<int> first{0};
    s.doc->DeleteObjects(&first);
    ASSERT_EQ(s.Rects(), (std::vector<Rect>{{5, 5, 15, 15}}));

    s.Undo();
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{0, 0, 10, 10}, {5, 5, 15, 15}}));
    EXPECT_EQ(s.list.shown, s.Objects());
    s.Redo();
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{5, 5, 15, 15}}));
}

// Two edits of sticker 3, two undos, two redos and a new edit, with the
// files each step leaves.
TEST(UndoCommands, CounterWalksTheStepFiles)
{
    UndoCommandDocument s;
    s.doc->SelectSticker(3);
    const auto edit = [&s](int x) {
        s.doc->SaveUndoCurrent();
        s.AddBox({x, 0, x + 5, 5});
    };
    edit(1);
    edit(2);
    ASSERT_EQ(s.doc->m_nUndoStep, 2);
    ASSERT_EQ(s.doc->CountUndoFiles(), 2);

    struct Expect {
        int command;
        int step;
        int files;
        int objects;
    };
    const Expect walk[] = {
        {kUndo, 1, 4, 1},   // step 3 all stickers now, step 4 sticker 3 before the restore
        {kUndo, 0, 4, 0},
        {kRedo, 1, 4, 1},
        {kRedo, 2, 4, 2},
    };
    for (const Expect& e : walk) {
        s.doc->ExecuteUndoCommand(e.command);
        EXPECT_EQ(s.doc->m_nUndoStep, e.step) << e.command;
        EXPECT_EQ(s.doc->CountUndoFiles(), e.files) << e.command;
        EXPECT_EQ(s.Objects()->GetSize(), e.objects) << e.command;
    }
    // A new edit ends the history above it.
    edit(3);
    EXPECT_EQ(s.doc->m_nUndoStep, 3);
    EXPECT_EQ(s.doc->CountUndoFiles(), 3);
    EXPECT_FALSE(s.StepExists(4));
    EXPECT_FALSE(s.Enabled(kRedo));
    EXPECT_EQ(s.answers.MessageTexts(), QStringList());
}

TEST(UndoCommands, LongHistoryIsKeptWholeAndWalkedBothWays)
{
    UndoCommandDocument s;
    DialogBoxObject* box = s.AddBox({0, 0, 10, 10});
    constexpr int kEdits = 25;
    for (int i = 0; i < kEdits; ++i) {
        s.doc->SetUndoType(1);
        s.doc->SaveUndoCurrent();
        s.Objects()->GetAt(0)->Offset(1, 0);
    }
    EXPECT_EQ(s.doc->m_nUndoStep, kEdits);
    EXPECT_EQ(s.doc->CountUndoFiles(), kEdits);
    ASSERT_EQ(box, s.Objects()->GetAt(0));

    int undos = 0;
    while (s.Enabled(kUndo) && undos < 2 * kEdits) {
        s.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, kEdits);
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{0, 0, 10, 10}}));
    int redos = 0;
    while (s.Enabled(kRedo) && redos < 2 * kEdits) {
        s.Redo();
        ++redos;
    }
    EXPECT_GE(redos, kEdits);
    EXPECT_EQ(s.Rects(), (std::vector<Rect>{{kEdits, 0, kEdits + 10, 10}}));
}

TEST(UndoCommands, SuspendedCounterWritesNothing)
{
    UndoCommandDocument s;
    s.doc->m_nUndoStep = -1;
    s.doc->SaveUndoCurrent();
    s.doc->SaveUndoRange(0, 4);
    s.doc->SaveUndoStickers({0, 1});
    s.doc->DiscardUndoStep();
    s.Undo();
    s.Redo();
    EXPECT_EQ(s.doc->CountUndoFiles(), 0);
    EXPECT_EQ(s.doc->m_nUndoStep, -1);
}

TEST(UndoCommands, SwitchedOffNothingIsSavedOrRestored)
{
    UndoCommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.doc->SaveUndoCurrent();
    s.AddBox({1, 1, 2, 2});
    s.doc->ExecuteUndoCommand(kToggle);
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Nolu"), QStringLiteral("IsSupportUndo"), 1), 0);
    EXPECT_FALSE(s.Checked(kToggle));

    s.doc->SaveUndoCurrent();
    s.doc->DiscardUndoStep();
    EXPECT_EQ(s.doc->CountUndoFiles(), 1);
    EXPECT_TRUE(s.Enabled(kUndo));  // the item stays; the command does nothing
    s.Undo();
    EXPECT_EQ(s.Objects()->GetSize(), 2);
    EXPECT_EQ(s.doc->m_nUndoStep, 1);

    s.doc->ExecuteUndoCommand(kToggle);
    EXPECT_TRUE(s.Checked(kToggle));
    s.Undo();
    EXPECT_EQ(s.Objects()->GetSize(), 1);
}

TEST(UndoCommands, CancelledPropertiesLeaveTheFilesAsTheyWere)
{
    UndoCommandDocument s;
    s.AddBox({0, 0, 10, 10});
    s.doc->SaveUndoCurrent();
    DialogBoxObject::s_answer = false;
    s.doc->OnObjectMessage(175, {});
    EXPECT_EQ(s.doc->m_nUndoStep, 1);
    EXPECT_EQ(s.doc->CountUndoFiles(), 1);
    // Discarding with no step of ours never drives the counter negative.
    s.doc->DeleteUndoFiles();
    s.doc->DiscardUndoStep();
    EXPECT_EQ(s.doc->m_nUndoStep, 0);
}

TEST(UndoCommands, UndoOfAPictureStickerBringsThePictureAndCanvasBack)
{
    UndoCommandDocument s;
    s.doc->GetSticker(0)->SetImage(MakePicture(30, 20, 0x0000FF));
    s.doc->UpdateCanvasSize();
    const int canvasWidth = s.doc->m_nCanvasWidth;
    s.doc->SaveUndoCurrent();
    s.doc->GetSticker(0)->SetImage(MakePicture(50, 60, 0x00FF00));
    s.doc->UpdateCanvasSize();
    const int editRedraws = s.edit.redraws;
    const int previewRedraws = s.preview.redraws;

    s.Undo();
    EXPECT_EQ(s.doc->GetCurrentSticker(true)->GetImageSize(), (Size{30, 20}));
    EXPECT_EQ(s.doc->GetCurrentSticker(true)->GetIndex(), 0);
    EXPECT_GT(s.edit.redraws, editRedraws);
    EXPECT_GT(s.preview.redraws, previewRedraws);
    EXPECT_EQ(s.doc->m_nCanvasWidth, canvasWidth);
}

TEST(UndoCommands, ClosingOrANewDocumentPathEndsTheHistory)
{
    UndoCommandDocument s;
    for (int i = 0; i < 3; ++i)
        s.doc->SaveUndoCurrent();
    ASSERT_EQ(s.doc->CountUndoFiles(), 3);
    s.doc->OnCloseDocument();
    EXPECT_EQ(s.doc->CountUndoFiles(), 0);
    EXPECT_EQ(s.doc->m_nUndoStep, 0);

    s.doc->SaveUndoCurrent();
    s.doc->SetPathName(s.folder.File(QStringLiteral("ラベル.nlq")), false);
    EXPECT_EQ(s.doc->CountUndoFiles(), 0);
    EXPECT_EQ(s.doc->m_nUndoStep, 0);
}
