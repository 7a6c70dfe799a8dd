#include "document/DocumentDialogs.h"
#include "document/NoluDoc.h"
#include "document/Sheel.h"
#include "objects/NolText.h"
#include "objects/ObjectList.h"
#include "platform/ScriptedAnswerer.h"
#include "resources/CommandIds.h"
#include "shell/MainFrame.h"
#include "shell/NoluApp.h"
#include "support/TempProgramFolder.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>

static void dump(const char* what, CNoluDoc& doc)
{
    for (int i = 0; i < 3; ++i) {
        CSheel* s = doc.GetSticker(i);
        if (!s) { std::printf("%s s%d null\n", what, i); continue; }
        Rect r = s->GetRect();
        Size sz = s->GetImageSize();
        std::printf("%s s%d img %dx%d rect %d,%d,%d,%d objs %d link %d fitted %d,%d,%d,%d\n", what, i, sz.cx, sz.cy, r.left, r.top, r.right, r.bottom,
                    s->GetObjects() ? s->GetObjects()->GetSize() : -1, s->GetLink(),
                    s->GetFittedPrintRect().left, s->GetFittedPrintRect().top, s->GetFittedPrintRect().right, s->GetFittedPrintRect().bottom);
    }
    std::printf("%s undo %d files %d\n", what, doc.m_nUndoStep, doc.CountUndoFiles());
}

TEST(ZzProbe, Paste)
{
    TempProgramFolder folder;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString bin = qEnvironmentVariable("NOLU_BIN_DIR");
    for (const char* name : {"default.kem", "template.knw", "SaveJPG.so"}) {
        QFile source(bin + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        folder.WriteFile(QString::fromLatin1(name), source.readAll());
    }
    ScriptedAnswerer answers;
    CNoluApp app;
    ASSERT_TRUE(app.InitInstance(""));
    CDocumentDialogs::Scope dialogs;
    CDocumentDialogs::Current().newBackground = [](CNewBackgroundData&) { return true; };
    CNoluDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1200, 800);
    frame.show();
    QApplication::processEvents();
    frame.ExecuteCommand(ID_FILE_NEW);
    frame.Msg181AddTextObject(new CNolText(QStringLiteral("ノルク")));
    QApplication::processEvents();
    dump("start", doc);
    frame.ExecuteCommand(ID_OBJECT_COPY);
    dump("copy", doc);
    frame.ExecuteCommand(ID_OBJECT_PASTE);
    QApplication::processEvents();
    dump("paste1", doc);
    frame.ExecuteCommand(ID_OBJECT_PASTE);
    QApplication::processEvents();
    dump("paste2", doc);
    frame.ExecuteCommand(ID_EDIT_UNDO);
    dump("undo", doc);
    frame.ExecuteCommand(ID_EDIT_REDO);
    dump("redo", doc);
    doc.SetModifiedFlag(false);
    app.ExitInstance();
}
