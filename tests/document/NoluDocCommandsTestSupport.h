#pragma once
// A started document for the command tests: a paper set of one paper in a
// fresh program folder, views that record what the document asks of them,
// scripted dialogs, and a document that records the undo steps it writes.

#include "DocumentTestSupport.h"
#include "document/DocumentDialogs.h"
#include "document/EditViewAccess.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectList.h"
#include "objects/ViewContext.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "support/DocumentWindowFakes.h"
#include "support/RecordingHost.h"

#include <QStringList>

#include <gtest/gtest.h>

// Each undo call as a line: "current 2", "range 0 4", "type 1", "discard".
class UndoRecordingDoc : public CNoluDoc {
public:
    QStringList undo;
    void SaveUndoCurrent() override { undo << QStringLiteral("current %1").arg(GetCurrentIndex()); }
    void SaveUndoRange(int first, int end) override { undo << QStringLiteral("range %1 %2").arg(first).arg(end); }
    void SetUndoType(int type) override
    {
        CNoluDoc::SetUndoType(type);
        undo << QStringLiteral("type %1").arg(type);
    }
    void DiscardUndoStep() override { undo << QStringLiteral("discard"); }
};

class TestEditView : public RecordingDocumentView, public CEditViewAccess, public RecordingHost {
public:
    TestEditView() : RecordingDocumentView(CDocumentView::editView) {}
    Size ClientSize() const override { return client; }
    Point GetScrollPosition() const override { return scroll; }
    CObjectHost* GetObjectHost() override { return this; }
    bool IsMouseCapturedElsewhere() const override { return captured; }
    void ClearTrackedObject() override { ++trackedCleared; }
    void FillContext(CViewContext&) const override {}
    Point scroll;
    bool captured = false;
    int trackedCleared = 0;
};

// A box object whose property dialog answers as the test says.
class DialogBoxObject : public TestBoxObject {
public:
    static inline bool s_answer = true;
    static inline int s_dialogs = 0;
    static inline Point s_lastMouse;
    static inline Point s_lastScroll;
    static inline int s_defaultsSaved = 0;
    static inline int s_defaultsLoaded = 0;
    // The dialog ticks the background box of an image.
    static inline bool s_makeBackground = false;

    explicit DialogBoxObject(const QString& tag, const Rect& rect = {}) : TestBoxObject(rect, 0) { m_strType = tag; }
    BOOL RunPropertyDialog(CViewContext* context) override
    {
        ++s_dialogs;
        s_lastMouse = context ? context->m_ptMouse : Point{-1, -1};
        s_lastScroll = context ? context->m_ptScroll : Point{-1, -1};
        if (s_makeBackground)
            m_bBackground = 1;
        return s_answer ? 1 : 0;
    }
    int EditProperties(CViewContext* context) override { return RunPropertyDialog(context); }
    void SaveLoadDefaults(BOOL save) override { ++(save ? s_defaultsSaved : s_defaultsLoaded); }
    void Clone(CNolObject*& object) override
    {
        auto* copy = new DialogBoxObject(m_strType, m_rcPosition);
        copy->m_color = m_color;
        object = copy;
    }

    static void Reset()
    {
        s_answer = true;
        s_makeBackground = false;
        s_dialogs = s_defaultsSaved = s_defaultsLoaded = 0;
        s_lastMouse = s_lastScroll = {};
    }
    // The kinds the commands create by tag, all as dialog boxes but the rich
    // text, whose insertion the tests run through the real object.
    static void RegisterKinds()
    {
        for (const QString& tag : Tags())
            CObjectFactory::Register(tag, [tag] { return std::make_unique<DialogBoxObject>(tag); });
    }
    static void UnregisterKinds()
    {
        for (const QString& tag : Tags())
            CObjectFactory::Unregister(tag);
        RegisterBuiltInObjectKinds();
    }
    static QStringList Tags()
    {
        return {QStringLiteral("NOLIMAGE"), QStringLiteral("NOLSHAPE"), QStringLiteral("NOLLINE")};
    }
};

inline void WriteCommandPaperFile(const QString& path, int cols, int rows, float widthMm, float heightMm)
{
    CPaperSet set;
    set.Add(MakePaper(QStringLiteral("名刺"), cols, rows, widthMm, heightMm));
    set.Add(MakePaper(QStringLiteral("CD"), 1, 2, 100, 100));
    ASSERT_TRUE(set.SaveFile(path));
}

struct CommandDocument {
    SettingsFolder folder;
    ScriptedAnswerer answers;
    CDocumentDialogs::Scope dialogs;
    std::unique_ptr<UndoRecordingDoc> doc;
    TestEditView edit;
    RecordingDocumentView preview{CDocumentView::preView};
    RecordingDocumentView list{CDocumentView::objectView};

    explicit CommandDocument(int cols = 2, int rows = 2, float widthMm = 40, float heightMm = 40)
    {
        WriteCommandPaperFile(folder.File(QStringLiteral("default.kem")), cols, rows, widthMm, heightMm);
        folder.WriteFile(QStringLiteral("template.knw"), "x");
        doc = std::make_unique<UndoRecordingDoc>();
        EXPECT_EQ(doc->OnNewDocument(), 1);
        doc->SetCurrentPaper(doc->GetPaperSet().GetAt(0));
        doc->ApplyCurrentPaper();
        doc->AddView(&edit);
        doc->AddView(&preview);
        doc->AddView(&list);
        DialogBoxObject::Reset();
        DialogBoxObject::RegisterKinds();
        Settle();
    }
    ~CommandDocument()
    {
        doc.reset();
        DialogBoxObject::UnregisterKinds();
    }

    // Forget what setting up left behind.
    void Settle()
    {
        answers.messages.clear();
        answers.unexpected = 0;
        doc->undo.clear();
        doc->SetModifiedFlag(false);
        edit.redraws = preview.redraws = list.redraws = 0;
        list.listRefills = 0;
    }

    CSheel* Current() const { return doc->GetCurrentSticker(true); }
    CObjectList* Objects() const { return Current()->GetObjects(); }
    DialogBoxObject* AddBox(const Rect& rect, int stickerIndex = -1)
    {
        CSheel* sticker = stickerIndex < 0 ? Current() : doc->GetSticker(stickerIndex);
        auto* box = new DialogBoxObject(QStringLiteral("NOLSHAPE"), rect);
        sticker->GetObjects()->Add(box);
        return box;
    }
    void GivePicture(int stickerIndex, int width, int height)
    {
        doc->GetSticker(stickerIndex)->SetImage(MakePicture(width, height, 0x00FF00));
    }
};
