// The undo step files byte for byte, their index lists, and step files that
// are damaged, cut short or do not fit the document.

#include "DrawAfterLoad.h"
#include "NoluDocCommandsTestSupport.h"
#include "document/UndoManager.h"
#include "objects/NolText.h"
#include "support/Bytes.h"
#include "support/Mutation.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <limits>

namespace {

// A started document without recording: the undo calls write real steps.
struct UndoDocument {
    SettingsFolder folder;
    ScriptedAnswerer answers;
    CDocumentDialogs::Scope dialogs;
    std::unique_ptr<CNoluDoc> doc;
    TestEditView edit;
    RecordingDocumentView preview{CDocumentView::preView};
    RecordingDocumentView list{CDocumentView::objectView};

    UndoDocument()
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
        TestBoxObject::Register();
        // Small plain stickers keep the snapshot steps short.
        for (int i = 0; i < doc->m_dNol.GetSize(); ++i)
            MakePlain(i, 4 + i, 3, 0x112233);
        doc->DeleteUndoFiles();
        // What setting up showed (the JPEG library warning) is not the undo's.
        answers.messages.clear();
    }
    ~UndoDocument()
    {
        doc.reset();
        CObjectFactory::Unregister(TestBoxObject::Tag());
    }

    CSheel* Sticker(int i) const { return doc->GetSticker(i); }
    void MakePlain(int i, int width, int height, COLORREF color) const
    {
        CSheel* sticker = Sticker(i);
        sticker->Reset();
        sticker->SetIndex(i);
        sticker->SetBlankBackground(width, height, color);
        sticker->SetRect({1, 1, 3, 2});
    }
    QString StepPath(int n) const { return CUndoManager::StepFileName(n); }
    QByteArray StepBytes(int n) const
    {
        QFile file(StepPath(n));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteStep(int n, const QByteArray& bytes) const
    {
        QFile file(StepPath(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The stickers as a document body, to see whether anything changed.
    QByteArray Body() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        CDocumentHeader header{QStringLiteral("NOLU"), QStringLiteral("NLQ"), 13};
        doc->m_dNol.Store(ar, header);
        ar.Flush();
        return bytes;
    }
};

// The .nlq record of a plain sticker of TestUndoDocument::MakePlain with boxes.
Bytes& PlainStickerRecord(Bytes& b, int index, int width, int height, COLORREF color,
                          const std::vector<std::pair<Rect, COLORREF>>& boxes = {})
{
    b.i32(index).str("").rect(1, 1, 3, 2).i32(1).i32(width).i32(height);
    b.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).f32(1.0f).f32(1.0f);
    b.i32(2).i32(2).i32(int32_t(boxes.size()));
    for (const auto& [rect, boxColor] : boxes)
        b.str("TESTBOX").i32(1).rect(rect.left, rect.top, rect.right, rect.bottom).u32(boxColor);
    return b.i32(-1).u32(color).u32(0);
}

// The trailer of a temporary array: no paper name, unturned, an empty CSV binding.
Bytes& NewArrayTrailer(Bytes& b)
{
    return b.str("").i32(-1).i32(0).i32(0).i32(0).u16(0);
}

QByteArray TextRecord(CNolText& text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    text.SerializeCurrent(ar);
    ar.Flush();
    return bytes;
}

} // namespace

TEST(UndoStepFile, SnapshotOfOneStickerIsStoredAsAnNlqBody)
{
    UndoDocument s;
    s.doc->SaveUndoSticker(1);

    Bytes expected;
    expected.i32(0).u16(1).u16(1).u16(0).i32(1);
    PlainStickerRecord(expected, 1, 5, 3, 0x112233);
    NewArrayTrailer(expected);
    EXPECT_EQ(s.StepBytes(1).toHex().toStdString(), expected.data().toHex().toStdString());
    EXPECT_EQ(s.doc->m_nUndoStep, 1);
    EXPECT_EQ(s.doc->CountUndoFiles(), 1);
}

TEST(UndoStepFile, SnapshotCarriesThePreviousSnapshotsListWhenItNamedSeveral)
{
    UndoDocument s;
    s.doc->SaveUndoRange(1, 3);   // stickers 1 and 2
    s.doc->SaveUndoSticker(3);    // list B: 1, 2
    s.doc->SaveUndoSticker(0);    // list B empty: the previous named one

    Bytes second;
    second.i32(0).u16(1).u16(3).u16(2).u16(1).u16(2).i32(1);
    PlainStickerRecord(second, 3, 7, 3, 0x112233);
    NewArrayTrailer(second);
    EXPECT_EQ(s.StepBytes(2).toHex().toStdString(), second.data().toHex().toStdString());
    EXPECT_EQ(s.StepBytes(3).left(10).toHex().toStdString(), Bytes().i32(0).u16(1).u16(0).u16(0).data().toHex().toStdString());
    EXPECT_EQ(s.StepBytes(1).left(12).toHex().toStdString(), Bytes().i32(0).u16(2).u16(1).u16(2).u16(0).data().toHex().toStdString());
}

TEST(UndoStepFile, PositionsHoldRectanglesAndTheWholeTextRecord)
{
    UndoDocument s;
    CObjectList* objects = s.Sticker(2)->GetObjects();
    objects->Add(new TestBoxObject({1, 2, 3, 4}, 0xAA));
    auto* text = new CNolText;
    text->m_attr.m_strText = QStringLiteral("ラベル");
    text->m_rcPosition = {5, 6, 70, 80};
    objects->Add(text);
    s.doc->SelectSticker(2);
    s.doc->SetUndoType(1);
    s.doc->SaveUndoCurrent();

    Bytes expected;
    expected.i32(1).i32(1).i32(2).rect(1, 2, 3, 4).rect(5, 6, 70, 80).bytes(TextRecord(*text));
    EXPECT_EQ(s.StepBytes(1).toHex().toStdString(), expected.data().toHex().toStdString());
    EXPECT_EQ(s.doc->m_nUndoType, 0);
}

TEST(UndoStepFile, MarkerIsOnlyItsTypeAndTheNextStepTakesItsPlaceAsProperties)
{
    UndoDocument s;
    s.Sticker(0)->GetObjects()->Add(new TestBoxObject({1, 2, 3, 4}, 0xAA));
    s.doc->SetUndoType(2);
    s.doc->SaveUndoCurrent();
    EXPECT_EQ(s.StepBytes(1).toHex().toStdString(), Bytes().i32(2).data().toHex().toStdString());

    s.doc->SetUndoType(1);  // whatever was asked for
    s.doc->SaveUndoCurrent();
    Bytes expected;
    expected.i32(3).i32(1).i32(0).i32(2).i32(1).str("TESTBOX").i32(1).rect(1, 2, 3, 4).u32(0xAA);
    EXPECT_EQ(s.StepBytes(1).toHex().toStdString(), expected.data().toHex().toStdString());
    EXPECT_EQ(s.doc->m_nUndoStep, 1);
    EXPECT_EQ(s.doc->CountUndoFiles(), 1);
}

TEST(UndoStepFile, StickerNotInTheDocumentIsIndexFFFFAndGoesNowhereOnRestore)
{
    UndoDocument s;
    CSheel stranger;
    stranger.SetBlankBackground(2, 2, 0x445566);
    {
        CUndoManager::BorrowedStickers stickers;
        stickers.Add(&stranger);
        stickers.Add(s.Sticker(1));
        s.doc->WriteUndoStep(stickers.Array());
    }
    EXPECT_EQ(s.StepBytes(1).left(10).toHex().toStdString(), Bytes().i32(0).u16(2).u16(0xFFFF).u16(1).data().toHex().toStdString());

    const int count = s.doc->m_dNol.GetSize();
    s.MakePlain(1, 9, 9, 0x000000);
    EXPECT_TRUE(s.doc->RestoreUndoStep(1));
    EXPECT_EQ(s.doc->m_dNol.GetSize(), count);
    EXPECT_EQ(s.Sticker(1)->GetImageSize().cx, 5);
}

TEST(UndoStepFile, IndexListsUseTheFrameworksCountEncoding)
{
    struct Case {
        size_t count;
        QByteArray head;
    };
    const Case cases[] = {
        {0, Bytes().u16(0)},
        {3, Bytes().u16(3)},
        {65534, Bytes().u16(0xFFFE)},
        {65535, Bytes().u16(0xFFFF).u32(65535)},
        {70000, Bytes().u16(0xFFFF).u32(70000)},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> indexes(c.count);
        for (size_t i = 0; i < c.count; ++i)
            indexes[i] = uint16_t(i * 7);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            CArchive ar(&buffer, CArchive::store);
            CUndoManager::WriteIndexList(ar, indexes);
            ar.Flush();
        }
        EXPECT_EQ(bytes.left(c.head.size()).toHex().toStdString(), c.head.toHex().toStdString()) << c.count;
        EXPECT_EQ(bytes.size(), c.head.size() + qsizetype(2 * c.count)) << c.count;
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        CArchive ar(&in, CArchive::load);
        EXPECT_EQ(CUndoManager::ReadIndexList(ar), indexes) << c.count;
    }
}

TEST(UndoStepFile, SnapshotBeyondTheEndGrowsTheArrayWithoutHoles)
{
    UndoDocument s;
    Bytes step;
    step.i32(0).u16(1).u16(9).u16(0).i32(1);
    PlainStickerRecord(step, 9, 6, 6, 0x00FF00);
    NewArrayTrailer(step);
    s.WriteStep(1, step);

    EXPECT_TRUE(s.doc->RestoreUndoStep(1));
    ASSERT_EQ(s.doc->m_dNol.GetSize(), 10);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(s.Sticker(i), nullptr) << i;
    EXPECT_EQ(s.Sticker(9)->GetIndex(), 9);
    EXPECT_EQ(s.Sticker(9)->GetBackColor(), 0x00FF00u);
    EXPECT_TRUE(s.doc->m_dNol.LinksAreSound());
}

TEST(UndoStepFile, RestoredLinkThatLeadsNowhereIsDropped)
{
    UndoDocument s;
    for (int link : {1, 2, 77}) {
        // Sticker 1 comes back as a link to itself, to a link, or past the end.
        s.doc->m_dNol.MakeLinkCopy(0, 3);
        Bytes step;
        step.i32(0).u16(1).u16(1).u16(0).i32(1);
        Bytes record;
        PlainStickerRecord(record, 1, 5, 3, 0x112233);
        QByteArray bytes = record.data();
        bytes.replace(bytes.size() - 12, 4, Bytes().i32(link == 2 ? 3 : link).data());
        step.bytes(bytes);
        NewArrayTrailer(step);
        s.WriteStep(1, step);
        EXPECT_TRUE(s.doc->RestoreUndoStep(1));
        EXPECT_TRUE(s.doc->m_dNol.LinksAreSound()) << link;
        EXPECT_FALSE(s.Sticker(1)->IsLinked()) << link;
        EXPECT_EQ(s.Sticker(1)->GetIndex(), 1);
        EXPECT_TRUE(s.Sticker(3)->IsLinked());
    }
}

TEST(UndoStepFile, SnapshotOfALinkCopyComesBackAsTheLink)
{
    UndoDocument s;
    s.doc->m_dNol.MakeLinkCopy(0, 2);
    s.doc->SaveUndoSticker(2);
    s.doc->m_dNol.Unlink(2);
    ASSERT_FALSE(s.Sticker(2)->IsLinked());
    EXPECT_TRUE(s.doc->RestoreUndoStep(1));
    EXPECT_TRUE(s.Sticker(2)->IsLinked());
    EXPECT_EQ(s.Sticker(2)->GetLink(), 0);
    EXPECT_TRUE(s.doc->m_dNol.LinksAreSound());
}

TEST(UndoStepFile, AStepThatCannotBeWrittenKeepsItsNumberAndIsReportedOnce)
{
    UndoDocument s;
    // A folder where the file should go: the step cannot be created.
    ASSERT_TRUE(QDir().mkpath(s.StepPath(1)));
    s.doc->SaveUndoSticker(0);
    EXPECT_EQ(s.doc->m_nUndoStep, 0);
    s.doc->SaveUndoSticker(1);
    EXPECT_EQ(s.doc->m_nUndoStep, 0);
    EXPECT_EQ(s.answers.messages.size(), 1);
    // Undo has nothing to restore, rather than a number without a file.
    bool enabled = true, checked = false;
    s.doc->UpdateUndoCommandState(57643, enabled, checked);
    EXPECT_FALSE(enabled);

    // Once the folder is writable again, steps are numbered from where they stopped.
    ASSERT_TRUE(QDir(s.StepPath(1)).removeRecursively());
    s.doc->SaveUndoSticker(0);
    EXPECT_EQ(s.doc->m_nUndoStep, 1);
    EXPECT_TRUE(QFile::exists(s.StepPath(1)));
    EXPECT_EQ(s.answers.messages.size(), 1);
}

// Every cut of a good step file, and random bytes flipped in it: nothing
// crashes and nothing changes unless the whole step could be read.
TEST(UndoStepFileDamaged, TruncatedStepsChangeNothing)
{
    UndoDocument s;
    CObjectList* objects = s.Sticker(1)->GetObjects();
    objects->Add(new TestBoxObject({1, 2, 3, 4}, 0xAA));
    auto* text = new CNolText;
    text->m_attr.m_strText = QStringLiteral("文字");
    objects->Add(text);
    s.doc->SelectSticker(1);
    s.doc->SaveUndoCurrent();          // 1 snapshot
    s.doc->SetUndoType(1);
    s.doc->SaveUndoCurrent();          // 2 positions
    s.doc->SetUndoType(2);
    s.doc->SaveUndoCurrent();          // 3 marker
    s.doc->SaveUndoCurrent();          // 3 properties in its place
    ASSERT_EQ(s.doc->CountUndoFiles(), 3);
    const QByteArray steps[] = {s.StepBytes(1), s.StepBytes(2), s.StepBytes(3)};
    // Something to restore: the objects move and their list changes.
    objects->GetAt(0)->m_rcPosition = {40, 40, 50, 50};
    text->m_attr.m_strText = QStringLiteral("変更");
    const QByteArray before = s.Body();

    for (const QByteArray& full : steps) {
        for (qsizetype cut = 0; cut < full.size(); ++cut) {
            s.doc->DeleteUndoFiles();
            s.WriteStep(1, full.left(cut));
            s.doc->m_nUndoStep = 1;
            EXPECT_TRUE(s.doc->RestoreUndoStep(1));
            ASSERT_EQ(s.Body(), before) << "type " << full.left(1).toHex().toStdString() << " cut " << cut;
            EXPECT_EQ(s.doc->m_nUndoStep, 1);
            EXPECT_EQ(s.doc->CountUndoFiles(), 1) << "a damaged step writes no opposite step";
        }
    }
    EXPECT_EQ(s.answers.MessageTexts(), QStringList());
}

// Random damage and hard values in the three kinds of step, for stickers
// that hold every object kind: restoring never crashes, keeps the document
// sound, and what it restored draws as the views draw it.
TEST(UndoStepFileDamaged, FuzzedStepsNeverCrashAndKeepTheDocumentSound)
{
    UndoDocument s;
    EveryKind::Fill(*s.Sticker(0)->GetObjects());
    s.Sticker(0)->GetObjects()->Add(new TestBoxObject({1, 2, 3, 4}, 0xAA));
    s.doc->SaveUndoRange(0, 2);
    s.doc->SetUndoType(1);
    s.doc->SaveUndoCurrent();
    s.doc->SetUndoType(3);
    s.doc->SaveUndoCurrent();
    const QByteArray steps[] = {s.StepBytes(1), s.StepBytes(2), s.StepBytes(3)};

    QRandomGenerator random(20261218);
    for (int round = 0; round < 150; ++round) {
        s.doc->DeleteUndoFiles();
        s.WriteStep(1, Mutation::Damage(steps[round % 3], random));
        s.doc->m_nUndoStep = 1;
        s.doc->RestoreUndoStep(1);
        ASSERT_TRUE(s.doc->m_dNol.LinksAreSound()) << round;
        for (int i = 0; i < s.doc->m_dNol.GetSize(); ++i)
            ASSERT_NE(s.Sticker(i), nullptr) << round;
        ASSERT_NE(s.doc->GetCurrentSticker(true), nullptr);
        DrawAfterLoad::DrawStickers(s.doc->m_dNol);
    }
    // Hard values over every field of the positions step (its rectangles are
    // set on the objects as they are read), the two ends of the int range in turn.
    for (qsizetype at = 0; at + 4 <= steps[1].size(); ++at) {
        const int32_t v = at % 2 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
        QByteArray damaged = steps[1];
        Mutation::Overwrite(damaged, at, &v, sizeof v);
        s.doc->DeleteUndoFiles();
        s.WriteStep(1, damaged);
        s.doc->m_nUndoStep = 1;
        s.doc->RestoreUndoStep(1);
        DrawAfterLoad::DrawObjects(*s.Sticker(0)->GetObjects());
    }
}

TEST(UndoStepFileDamaged, SnapshotWhoseListDoesNotMatchItsBodyIsRefused)
{
    UndoDocument s;
    Bytes step;
    step.i32(0).u16(2).u16(0).u16(1).u16(0).i32(1);   // two indexes, one sticker
    PlainStickerRecord(step, 0, 8, 8, 0x0000FF);
    NewArrayTrailer(step);
    s.WriteStep(1, step);
    const QByteArray before = s.Body();
    EXPECT_TRUE(s.doc->RestoreUndoStep(1));
    EXPECT_EQ(s.Body(), before);
}

TEST(UndoStepFileDamaged, PositionsThatNoLongerFitTheObjectsAreRefused)
{
    UndoDocument s;
    CObjectList* objects = s.Sticker(0)->GetObjects();
    objects->Add(new TestBoxObject({1, 2, 3, 4}, 0xAA));
    objects->Add(new TestBoxObject({5, 6, 7, 8}, 0xBB));
    s.doc->SetUndoType(1);
    s.doc->SaveUndoSticker(0);
    objects->GetAt(0)->m_rcPosition = {10, 10, 20, 20};
    objects->RemoveAt(1);   // one object fewer than the step holds
    const QByteArray before = s.Body();
    EXPECT_TRUE(s.doc->RestoreUndoStep(1));
    EXPECT_EQ(s.Body(), before);

    objects->Add(new TestBoxObject({5, 6, 7, 8}, 0xBB));
    objects->Add(new TestBoxObject({9, 9, 9, 9}, 0xCC));   // one more
    const QByteArray more = s.Body();
    EXPECT_TRUE(s.doc->RestoreUndoStep(1));
    EXPECT_EQ(s.Body(), more);
}
