/*
 * Drops files on the edit view and checks what reaches the document. DropFiles sends the event
 * straight to the view, the fake document records its calls, and the scripted answerer stands in
 * for message boxes. Pictures load one after another from the current sticker on, a refused file
 * ends the run, and a document file is opened instead.
 */
#include "NoluViewTestFakes.h"

#include "platform/ScriptedAnswerer.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The handler is called directly, so its work is done on return. Acceptance is checked here, which
// covers refused files too.
void DropFiles(CNoluView& view, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    view.dropEvent(&drop);
    EXPECT_TRUE(drop.isAccepted());
}

struct DropFixture : ViewFixture {
    ScriptedAnswerer answers;
    DropFixture()
    {
        for (int i = 1; i < 7; ++i)
            doc.AddSticker(i, 50, 50);
        // With 4 current, three files land on 4, 5 and 6, the last sticker added.
        doc.current = 4;
    }
};

} // namespace

TEST(NoluViewDrop, ThreePicturesFillTheStickersFromTheCurrentOneOn)
{
    DropFixture f;
    DropFiles(*f.view, {"/p/a.jpg", "/p/b.png", "/p/c.bmp"});
    EXPECT_EQ(f.doc.Calls(QStringLiteral("undoRange")), QStringList{QStringLiteral("undoRange 4 3")});
    EXPECT_EQ(f.doc.Calls(QStringLiteral("load")),
              (QStringList{QStringLiteral("load /p/a.jpg 4"), QStringLiteral("load /p/b.png 5"),
                           QStringLiteral("load /p/c.bmp 6")}));
    EXPECT_EQ(f.doc.Calls(QStringLiteral("select")).size(), 3);
    EXPECT_TRUE(f.doc.modified);
    EXPECT_EQ(f.doc.Calls(QStringLiteral("redrawAll")).size(), 1);
    EXPECT_TRUE(f.answers.messages.isEmpty());
}

TEST(NoluViewDrop, AFileThatIsNoPictureStopsTheRestWithoutRedraw)
{
    DropFixture f;
    f.answers.messageAnswers.enqueue(IDOK);
    DropFiles(*f.view, {"/p/a.jpg", "/p/notes.txt", "/p/c.bmp"});
    EXPECT_EQ(f.doc.Calls(QStringLiteral("load")),
              (QStringList{QStringLiteral("load /p/a.jpg 4"), QStringLiteral("load /p/notes.txt 5")}));
    ASSERT_EQ(f.answers.messages.size(), 1);
    EXPECT_EQ(f.answers.messages[0].text, QStringLiteral("ノルク対応ファイルではありません"));
    // The run stops before its closing redraw.
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("redrawAll")).isEmpty());
    EXPECT_TRUE(f.doc.modified);  // the first picture stays loaded
}

TEST(NoluViewDrop, ADocumentIsOpened)
{
    DropFixture f;
    DropFiles(*f.view, {"/p/label.nlq"});
    EXPECT_EQ(f.doc.Calls(QStringLiteral("open")), QStringList{QStringLiteral("open /p/label.nlq")});
    EXPECT_TRUE(f.doc.Calls(QStringLiteral("load")).isEmpty());
}
