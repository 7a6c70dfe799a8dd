// The document's sticker, background and paper commands on a started
// document (2 x 2 stickers of 40 x 40 mm) with scripted dialogs and answers.

#include "NoluDocCommandsTestSupport.h"

#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "document/CsvMergeData.h"
#include "objects/NolImage.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <array>

namespace {

const QString kNolu = QStringLiteral("Nolu");

QString WritePicture(const TempProgramFolder& folder, const QString& name, int width, int height)
{
    const QString path = folder.File(name);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    EXPECT_TRUE(picture.save(path));
    return path;
}

// ---- new plain background -------------------------------------------------------------

TEST(NoluDocStickerCommands, NewPlainBackground)
{
    struct Case {
        const char* name;
        CNewBackgroundData answer;
        Rect background;
        Rect range;
        int bitCount;
        int objectsLeft;
    };
    CNewBackgroundData border;   // 400 x 400, keep-aspect off, margin 20: a 40-pixel border
    border.keepStickerAspect = false;
    CNewBackgroundData aspect;   // 560 x 560 around the 400-pixel print range of a square sticker
    aspect.width = aspect.height = 560;
    aspect.color = 0x0000FF;
    aspect.keepObjects = true;
    CNewBackgroundData mono = border;
    mono.monochrome = true;
    mono.width = 200;
    mono.height = 100;
    mono.marginPercent = 10;
    const Case cases[] = {
        {"border", border, {0, 0, 400, 400}, {40, 40, 360, 360}, 0, 0},
        {"sticker aspect", aspect, {0, 0, 560, 560}, {80, 80, 480, 480}, 0, 1},
        {"black and white", mono, {0, 0, 200, 100}, {55, 5, 145, 95}, 1, 0},
    };
    for (const Case& c : cases) {
        CommandDocument s;
        s.GivePicture(0, 300, 300);
        s.AddBox({1, 1, 2, 2});
        s.Settle();
        CNewBackgroundData shown;
        CDocumentDialogs::Current().newBackground = [&](CNewBackgroundData& data) {
            shown = data;
            data = c.answer;
            data.block = shown.block;
            return true;
        };
        s.doc->ExecuteStickerCommand(57600);
        EXPECT_EQ(shown.width, 400);
        EXPECT_EQ(shown.height, 400);
        EXPECT_EQ(shown.marginPercent, 20);
        EXPECT_NE(shown.block, nullptr);
        EXPECT_EQ(s.Current()->GetImageRect(), c.background) << c.name;
        EXPECT_EQ(s.Current()->GetRect(), c.range) << c.name;
        EXPECT_EQ(s.Current()->GetImageBitCount(), c.bitCount) << c.name;
        EXPECT_EQ(s.Objects()->GetSize(), c.objectsLeft) << c.name;
        EXPECT_EQ(s.Current()->GetBlank(), 0);
        EXPECT_EQ(s.Current()->GetBackColor(), c.answer.color);
        EXPECT_EQ(s.doc->m_nNewWidth, c.answer.width);
        EXPECT_EQ(s.doc->m_crNew, c.answer.color);
        EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
        EXPECT_TRUE(s.doc->IsModified());
    }
}

TEST(NoluDocStickerCommands, NewPlainBackgroundCancelledOrAfterAPaste)
{
    CommandDocument s;
    CDocumentDialogs::Current().newBackground = [](CNewBackgroundData&) { return false; };
    s.doc->OnNewPlainBackground();
    EXPECT_TRUE(s.doc->undo.isEmpty());
    EXPECT_FALSE(s.doc->IsModified());

    // The paste's background comes without the dialog and without an undo step of its own.
    s.doc->m_bShowNewBackgroundDialog = 0;
    s.doc->m_nPendingOperation = CNoluDoc::pendingCanvasExpanded;
    s.doc->m_nNewWidth = 120;
    s.doc->m_nNewHeight = 80;
    s.doc->OnNewPlainBackground();
    EXPECT_EQ(s.Current()->GetImageRect(), (Rect{0, 0, 120, 80}));
    EXPECT_TRUE(s.doc->undo.isEmpty());
    EXPECT_EQ(s.doc->m_nPendingOperation, CNoluDoc::pendingNone);
    EXPECT_EQ(s.doc->m_bShowNewBackgroundDialog, 1);
}

TEST(NoluDocStickerCommands, NewPlainBackgroundUnlinksALinkCopy)
{
    CommandDocument s;
    s.doc->m_dNol.MakeLinkCopy(0, 1);
    s.doc->SelectSticker(1);
    s.doc->OnNewPlainBackground();   // the default dialog accepts the stored values
    EXPECT_FALSE(s.Current()->IsLinked());
    EXPECT_EQ(s.Current()->GetImageRect(), (Rect{0, 0, 400, 400}));
}

// ---- pictures into stickers ------------------------------------------------------------

TEST(NoluDocStickerCommands, PicturesOpenIntoStickersFromTheCurrentOne)
{
    CommandDocument s;
    const QString a = WritePicture(s.folder, QStringLiteral("a.png"), 30, 20);
    const QString b = WritePicture(s.folder, QStringLiteral("b.png"), 50, 10);
    s.doc->SelectSticker(1);
    s.Settle();
    s.answers.fileAnswers << QStringList{a, b};
    s.doc->ExecuteStickerCommand(57601);
    EXPECT_EQ(s.doc->GetSticker(1)->GetImageSize(), (Size{30, 20}));
    EXPECT_EQ(s.doc->GetSticker(2)->GetImageSize(), (Size{50, 10}));
    EXPECT_FALSE(s.doc->GetSticker(0)->HasImage());
    EXPECT_EQ(s.doc->GetCurrentIndex(), 1);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 1 3")});
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->m_bMultiLoad, 0);
    EXPECT_EQ(CProfileHelper::GetProfileString(kNolu, QStringLiteral("path_Image")), GetFolderOf(b));
    EXPECT_EQ(s.answers.fileRequests.size(), 1);
    EXPECT_EQ(s.answers.fileRequests[0].kind, UserPrompt::FileRequest::openMany);
}

TEST(NoluDocStickerCommands, PicturesBeyondTheLastStickerAreLeftOut)
{
    CommandDocument s;
    const QString a = WritePicture(s.folder, QStringLiteral("a.png"), 30, 20);
    s.doc->SelectSticker(3);
    s.Settle();
    s.answers.fileAnswers << QStringList{a, a, a};
    s.answers.messageAnswers << IDOK;
    s.doc->OpenImagesIntoStickers(3);
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
    EXPECT_TRUE(s.doc->GetSticker(3)->HasImage());
    EXPECT_EQ(s.answers.messages.size(), 1);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 3 4")});
}

// ---- background edits -------------------------------------------------------------------

TEST(NoluDocStickerCommands, LinkCopiesRefuseExpansionAndReplacement)
{
    CommandDocument s;
    s.GivePicture(0, 100, 100);
    s.doc->m_dNol.MakeLinkCopy(0, 2);
    s.doc->SelectSticker(2);
    s.Settle();
    s.answers.messageAnswers << IDOK << IDOK;
    s.doc->OnExpandBackground();
    s.doc->OnReplaceBackground();
    EXPECT_EQ(s.answers.MessageTexts(),
              (QStringList{QStringLiteral("リンクコピーされてるシールの背景画像を変更することは出来ません"),
                           QStringLiteral("リンクコピーされているシールの背景画像を変えることは出来ません｡")}));
    EXPECT_TRUE(s.doc->undo.isEmpty());
}

TEST(NoluDocStickerCommands, ExpandBackground)
{
    CommandDocument s;
    s.GivePicture(0, 100, 80);
    DialogBoxObject* box = s.AddBox({10, 10, 20, 20});
    s.Settle();
    CDocumentDialogs::Current().canvasExpand = [](CCanvasExpandData& data) {
        EXPECT_EQ(data.width, 100);
        EXPECT_EQ(data.height, 80);
        data.width = 200;
        data.height = 100;
        data.dx = 50;
        data.dy = 10;
        return true;
    };
    s.doc->ExecuteStickerCommand(32846);
    EXPECT_EQ(s.Current()->GetImageSize(), (Size{200, 100}));
    EXPECT_EQ(box->m_rcPosition, (Rect{60, 20, 70, 30}));
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());

    // Offsets beyond the new size are refused and the step is dropped.
    s.Settle();
    CDocumentDialogs::Current().canvasExpand = [](CCanvasExpandData& data) {
        data.dx = data.width + 1;
        return true;
    };
    s.doc->OnExpandBackground();
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("current 0"), QStringLiteral("discard")}));
    EXPECT_FALSE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, RotateBackgroundOfOneOrTheOthers)
{
    CommandDocument s;
    for (int i = 0; i < 4; ++i)
        s.GivePicture(i, 400, 200);
    s.Settle();
    CDocumentDialogs::Current().rotateImage = [](CRotateImageData& data) {
        data.direction = 0;
        data.target = 0;
        return true;
    };
    s.doc->ExecuteStickerCommand(32842);
    EXPECT_EQ(s.doc->GetSticker(0)->GetImageSize(), (Size{200, 400}));
    EXPECT_EQ(s.doc->GetSticker(1)->GetImageSize(), (Size{400, 200}));
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});

    s.Settle();
    CDocumentDialogs::Current().rotateImage = [](CRotateImageData& data) {
        data.direction = 1;
        data.target = 2;
        return true;
    };
    s.doc->OnRotateBackground();
    EXPECT_EQ(s.doc->GetSticker(0)->GetImageSize(), (Size{200, 400}));
    EXPECT_EQ(s.doc->GetSticker(3)->GetImageSize(), (Size{400, 200}));
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 0 4")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, BlurWritesItsStep)
{
    CommandDocument s;
    s.GivePicture(0, 30, 30);
    s.Settle();
    s.doc->ExecuteStickerCommand(32843);
    EXPECT_EQ(s.Current()->GetImageSize(), (Size{30, 30}));
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, ReplaceBackgroundKeepsObjectsAndSettings)
{
    CommandDocument s;
    s.GivePicture(0, 100, 100);
    s.AddBox({1, 1, 2, 2});
    s.Current()->SetFitMode(1);
    s.Settle();
    CDocumentDialogs::Current().choosePicture = [](std::unique_ptr<CDib>& picture, QString& path) {
        picture = MakePicture(60, 40, 0);
        path = QStringLiteral("/pictures/new.png");
        return true;
    };
    s.doc->ExecuteStickerCommand(32876);
    EXPECT_EQ(s.Current()->GetImageSize(), (Size{60, 40}));
    EXPECT_EQ(s.Current()->GetRect(), (Rect{0, 0, 60, 40}));
    EXPECT_EQ(s.Current()->GetPath(), QStringLiteral("/pictures/new.png"));
    EXPECT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_EQ(s.Current()->GetFitMode(), 1);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
}

TEST(NoluDocStickerCommands, ReplaceBackgroundThroughThePictureOnlyImageDialog)
{
    CommandDocument s;
    s.GivePicture(0, 100, 100);
    s.Settle();
    bool pictureOnly = false;
    SetImageDialogRunner([&](CImageDlgData& data) {
        pictureOnly = data.m_bPictureOnly;
        data.m_picture.CreateBlank(80, 30, 0);
        data.m_strPath = QStringLiteral("/pictures/chosen.jpg");
        return true;
    });
    s.doc->OnReplaceBackground();
    SetImageDialogRunner(nullptr);
    EXPECT_TRUE(pictureOnly);
    EXPECT_EQ(s.Current()->GetImageSize(), (Size{80, 30}));
    EXPECT_EQ(s.Current()->GetPath(), QStringLiteral("/pictures/chosen.jpg"));
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, BackgroundColourIsAnEditWithUndoAndModifiedMark)
{
    CommandDocument s;
    COLORREF started = 0;
    CDocumentDialogs::Current().colorDialog = [&](COLORREF& color) {
        started = color;
        color = 0x00AA00;
        return true;
    };
    s.Current()->SetBlank(1);
    s.doc->ExecuteStickerCommand(32938);
    EXPECT_EQ(started, COLORREF(0xFFFFFF));
    EXPECT_EQ(s.Current()->GetBackColor(), COLORREF(0x00AA00));
    EXPECT_EQ(s.Current()->GetBlank(), 0);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());

    // Cancelled: nothing changes.
    s.Settle();
    CDocumentDialogs::Current().colorDialog = [](COLORREF&) { return false; };
    s.doc->ExecuteStickerCommand(32938);
    EXPECT_TRUE(s.doc->undo.isEmpty());
    EXPECT_FALSE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, PasteBackgroundThroughThePreview)
{
    CommandDocument s;
    CDocumentDialogs::Current().pasteBackground = [](CSheel& sticker) {
        sticker.SetImage(MakePicture(70, 50, 0));
        return true;
    };
    s.doc->ExecuteStickerCommand(57637);
    EXPECT_EQ(s.Current()->GetImageSize(), (Size{70, 50}));
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("current 0")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, CopyBackgroundPutsThePrintRangeOnTheClipboard)
{
    CommandDocument s;
    s.GivePicture(0, 100, 100);
    s.Current()->SetRect({10, 10, 60, 40});
    QGuiApplication::clipboard()->clear();
    s.doc->ExecuteStickerCommand(32804);
    const QImage copied = QGuiApplication::clipboard()->image();
    if (copied.isNull())
        GTEST_SKIP() << "no clipboard on this platform";
    EXPECT_EQ(copied.size(), QSize(50, 30));
}

// ---- all stickers ---------------------------------------------------------------------------

TEST(NoluDocStickerCommands, CopyToAllStickersAsLinks)
{
    CommandDocument s;
    s.GivePicture(2, 100, 100);
    s.AddBox({1, 1, 2, 2}, 2);
    s.doc->SelectSticker(2);
    s.Settle();
    s.answers.messageAnswers << IDYES;
    s.doc->ExecuteStickerCommand(32821);
    ASSERT_EQ(s.doc->m_dNol.GetSize(), 4);
    EXPECT_TRUE(s.doc->GetSticker(0)->HasImage());
    EXPECT_EQ(s.doc->GetSticker(0)->GetObjects()->GetSize(), 1);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(s.doc->GetSticker(i)->GetLink(), 0) << i;
        EXPECT_EQ(s.doc->m_dNol.GetEffective(i), s.doc->GetSticker(0));
    }
    EXPECT_EQ(s.doc->GetCurrentIndex(), 0);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 0 4")});
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->m_bBusy, 0);
}

TEST(NoluDocStickerCommands, CopyToAllStickersAsFullCopies)
{
    CommandDocument s;
    CProfileHelper::WriteProfileInt(QStringLiteral("Edit"), QStringLiteral("bLinkCopy"), 0);
    s.GivePicture(1, 100, 100);
    s.doc->SelectSticker(1);
    s.Settle();
    s.answers.messageAnswers << IDYES;
    s.doc->OnCopyToAllStickers();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(s.doc->GetSticker(i)->IsLinked()) << i;
        EXPECT_EQ(s.doc->GetSticker(i)->GetImageSize(), (Size{100, 100})) << i;
    }
    EXPECT_EQ(s.doc->GetCurrentIndex(), 3);
}

TEST(NoluDocStickerCommands, CopyToAllStickersNeedsAPrintRangeAndAYes)
{
    CommandDocument s;
    s.doc->SetDocNol(new CSheel, 0);   // no print range
    s.Settle();
    s.answers.messageAnswers << IDOK;
    s.doc->OnCopyToAllStickers();
    EXPECT_EQ(s.answers.MessageTexts(), QStringList{QStringLiteral("印刷範囲を選択してください")});
    EXPECT_TRUE(s.doc->undo.isEmpty());

    CommandDocument t;
    t.answers.messageAnswers << IDNO;
    t.doc->OnCopyToAllStickers();
    EXPECT_TRUE(t.doc->undo.isEmpty());
    EXPECT_FALSE(t.doc->GetSticker(1)->IsLinked());
}

TEST(NoluDocStickerCommands, ClearAllStickers)
{
    CommandDocument s;
    s.GivePicture(1, 100, 100);
    s.AddBox({1, 1, 2, 2}, 3);
    s.doc->SelectSticker(2);
    s.Settle();
    s.answers.messageAnswers << IDNO << IDYES;
    s.doc->ExecuteStickerCommand(32822);
    EXPECT_TRUE(s.doc->GetSticker(1)->HasImage());
    EXPECT_TRUE(s.doc->undo.isEmpty());
    s.doc->ExecuteStickerCommand(32822);
    EXPECT_FALSE(s.doc->GetSticker(1)->HasImage());
    EXPECT_EQ(s.doc->GetSticker(3)->GetObjects()->GetSize(), 0);
    EXPECT_EQ(s.doc->GetCurrentIndex(), 0);
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 0 4")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, PrintAllToFullIsToggled)
{
    CommandDocument s;
    bool enabled = false, checked = true;
    s.doc->ExecuteStickerCommand(32826);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.doc->GetSticker(i)->GetFitMode(), 1);
    ASSERT_TRUE(s.doc->UpdateStickerCommandState(32826, enabled, checked));
    EXPECT_TRUE(checked);
    s.doc->ExecuteStickerCommand(32826);
    EXPECT_EQ(s.doc->GetSticker(2)->GetFitMode(), 0);
    EXPECT_EQ(s.doc->undo, (QStringList{QStringLiteral("range 0 4"), QStringLiteral("range 0 4")}));
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, PrintDetailSpreadsTheSettings)
{
    CommandDocument s;
    for (int i = 0; i < 4; ++i) {
        s.doc->GetSticker(i)->SetPath(QStringLiteral("/p%1.png").arg(i));
        s.doc->GetSticker(i)->SetRect({i, i, 100 + i, 100 + i});
    }
    s.doc->GetSticker(1)->SetPrintFlag(0);
    s.doc->SelectSticker(3);
    s.Settle();
    CDocumentDialogs::Current().printDetail = [](CSheel& sticker, const CPaperInfo* block) {
        EXPECT_NE(block, nullptr);
        sticker.SetFitMode(1);
        sticker.SetPrintAlign(-2);
        sticker.SetUsePosition(1);
        sticker.SetPrintValues(3, 4, 5, 6);
        sticker.SetUseSize(1);
        sticker.SetScale(1.5f, 0.5f);
        return true;
    };
    s.doc->ExecuteStickerCommand(32829);
    for (int i = 0; i < 4; ++i) {
        const CSheel* sticker = s.doc->GetSticker(i);
        int top = 0, left = 0, v3 = 0, v4 = 0;
        sticker->GetPrintValues(top, left, v3, v4);
        EXPECT_EQ(sticker->GetFitMode(), 1) << i;
        EXPECT_EQ(sticker->GetPrintAlign(), -2) << i;
        EXPECT_EQ(sticker->GetUsePosition(), 1) << i;
        EXPECT_EQ(sticker->GetUseSize(), 1) << i;
        EXPECT_EQ((std::array<int, 4>{top, left, v3, v4}), (std::array<int, 4>{3, 4, 5, 6})) << i;
        EXPECT_FLOAT_EQ(sticker->GetScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(sticker->GetScaleY(), 0.5f);
        EXPECT_EQ(sticker->GetPath(), QStringLiteral("/p%1.png").arg(i));
        EXPECT_EQ(sticker->GetRect(), (Rect{i, i, 100 + i, 100 + i}));
        EXPECT_EQ(sticker->GetIndex(), i);
    }
    EXPECT_EQ(s.doc->GetSticker(1)->GetPrintFlag(), 0);
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 0 4")});
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, PrintDetailCancelledRestoresTheSticker)
{
    CommandDocument s;
    s.AddBox({1, 1, 2, 2});
    CDocumentDialogs::Current().printDetail = [](CSheel& sticker, const CPaperInfo*) {
        sticker.SetFitMode(1);
        sticker.SetScale(3.0f, 3.0f);
        return false;
    };
    s.doc->OnPrintDetail();
    EXPECT_EQ(s.Current()->GetFitMode(), 0);
    EXPECT_FLOAT_EQ(s.Current()->GetScaleX(), 1.0f);
    EXPECT_EQ(s.Objects()->GetSize(), 1);
    EXPECT_TRUE(s.doc->undo.isEmpty());
}

// ---- the paper -------------------------------------------------------------------------------

TEST(NoluDocStickerCommands, RotatingThePaperAndBack)
{
    CommandDocument s;
    for (int i = 0; i < 4; ++i)
        s.GivePicture(i, 400, 200);
    s.Settle();
    CDocumentDialogs::Current().rotatePaper = [](CRotatePaperData& data) {
        EXPECT_EQ(data.mode, 0);
        data.mode = 1;
        data.rotateContents = true;
        return true;
    };
    s.answers.messageAnswers << IDYES;
    s.doc->ExecuteStickerCommand(32820);
    EXPECT_TRUE(s.doc->IsPaperRotated());
    EXPECT_EQ(s.doc->GetRotationMode(), 1);
    EXPECT_EQ(s.doc->m_dNol.GetRotationRecord(), 1);
    EXPECT_EQ(CProfileHelper::GetProfileInt(kNolu, QStringLiteral("PaperRotate"), 9), 1);
    EXPECT_EQ(s.answers.MessageTexts(), QStringList{QStringLiteral("背景やオブジェクトも一緒に回転させますか?")});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.doc->GetSticker(i)->GetImageSize(), (Size{200, 400})) << i;
    EXPECT_EQ(s.doc->undo, QStringList{QStringLiteral("range 0 4")});
    bool enabled = false, checked = false;
    s.doc->UpdateStickerCommandState(32820, enabled, checked);
    EXPECT_TRUE(checked);

    // Back: a turn of 270 degrees, here seen on a picture made square-free again.
    s.GivePicture(0, 300, 100);
    s.answers.messages.clear();
    s.answers.messageAnswers << IDYES;
    s.doc->OnRotatePaper();
    EXPECT_FALSE(s.doc->IsPaperRotated());
    EXPECT_EQ(s.doc->m_dNol.GetRotationRecord(), -1);
    EXPECT_EQ(s.answers.MessageTexts(), QStringList{QStringLiteral("背景やオブジェクトも回転させますか?")});
    EXPECT_EQ(s.doc->GetSticker(0)->GetImageSize(), (Size{100, 300}));
    EXPECT_EQ(s.doc->GetSticker(1)->GetImageSize(), (Size{400, 200}));
}

TEST(NoluDocStickerCommands, RotatingThePaperWithoutTurningTheStickers)
{
    CommandDocument s;
    s.GivePicture(0, 400, 200);
    CDocumentDialogs::Current().rotatePaper = [](CRotatePaperData& data) {
        data.mode = 2;
        data.rotateContents = false;
        return true;
    };
    s.doc->OnRotatePaper();
    EXPECT_TRUE(s.doc->IsPaperRotated());
    EXPECT_EQ(s.doc->GetSticker(0)->GetImageSize(), (Size{400, 200}));
    EXPECT_TRUE(s.answers.messages.isEmpty());
    EXPECT_TRUE(s.doc->undo.isEmpty());
}

TEST(NoluDocStickerCommands, RotationModeCommands)
{
    CommandDocument s;
    const std::pair<int, int> modes[] = {{32837, 0}, {32836, 1}, {32838, 2}};
    for (auto [command, mode] : modes) {
        s.doc->ExecuteStickerCommand(command);
        EXPECT_EQ(s.doc->GetRotationMode(), mode);
        for (auto [other, otherMode] : modes) {
            bool enabled = false, checked = false;
            ASSERT_TRUE(s.doc->UpdateStickerCommandState(other, enabled, checked));
            EXPECT_EQ(checked, otherMode == mode) << other;
        }
    }
}

TEST(NoluDocStickerCommands, NegativeMarginsBecomeZero)
{
    CommandDocument s;
    CPaperInfo* block = s.doc->GetPaperSet().GetAt(1)->GetBlock(0);
    block->m_fCutLeft = -2;
    block->m_fCutTop = -0.5f;
    block->m_fCutRight = 3;
    s.doc->ExecuteStickerCommand(32903);
    EXPECT_EQ(block->m_fCutLeft, 0.0f);
    EXPECT_EQ(block->m_fCutTop, 0.0f);
    EXPECT_EQ(block->m_fCutRight, 3.0f);
}

TEST(NoluDocStickerCommands, SettingsWithAnotherPaperFile)
{
    CommandDocument s;
    const QString other = s.folder.File(QStringLiteral("other.kem"));
    {
        CPaperSet set;
        set.Add(MakePaper(QStringLiteral("はがき"), 3, 1, 30, 30));
        ASSERT_TRUE(set.SaveFile(other));
    }
    s.doc->SelectSticker(2);
    CDocumentDialogs::Current().settingsSheet = [&] {
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("DefaultKem"), other);
        return true;
    };
    s.answers.messageAnswers << IDNO << IDNO;
    s.doc->ExecuteStickerCommand(32781);
    ASSERT_EQ(s.doc->GetPaperSet().GetCount(), 1);
    EXPECT_EQ(s.doc->GetPaperSet().GetAt(0)->GetName(), QStringLiteral("はがき"));
    EXPECT_EQ(CProfileHelper::GetProfileString(kNolu, QStringLiteral("DefaultKem")), other);
    EXPECT_EQ(s.doc->GetCurrentIndex(), 0);
}

TEST(NoluDocStickerCommands, SettingsWithAPaperFileThatCannotBeMade)
{
    CommandDocument s;
    const QString impossible = s.folder.File(QStringLiteral("no/such/folder/x.kem"));
    CDocumentDialogs::Current().settingsSheet = [&] {
        CProfileHelper::WriteProfileString(kNolu, QStringLiteral("DefaultKem"), impossible);
        return true;
    };
    s.answers.messageAnswers << IDYES << IDOK;
    s.doc->OnSettings();
    EXPECT_EQ(s.answers.MessageTexts(),
              (QStringList{QStringLiteral("このファイルは存在しません。\n新しく作りますか?"), QStringLiteral("ファイル操作に失敗しました。")}));
    EXPECT_EQ(s.doc->GetPaperSet().GetCount(), 2);
}

TEST(NoluDocStickerCommands, PaperEditorCancelledReadsThePaperFileAgain)
{
    CommandDocument s;
    s.doc->SetModifiedFlag(true);
    CDocumentDialogs::Current().paperEditor = [](CPaperEditorData& data) {
        EXPECT_EQ(data.paperName, QStringLiteral("名刺"));
        data.set->Add(MakePaper(QStringLiteral("途中"), 1, 1, 10, 10));
        return false;
    };
    s.doc->ExecuteStickerCommand(32780);
    EXPECT_EQ(s.doc->GetPaperSet().GetCount(), 2);
    EXPECT_EQ(s.doc->GetCurrentPaper()->GetName(), QStringLiteral("名刺"));
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->m_bSuspendPreviewRedraw, 0);
    // Unsaved work is still asked about.
    s.answers.messageAnswers << IDCANCEL;
    EXPECT_EQ(s.doc->PromptSaveModified(), IDCANCEL);
}

TEST(NoluDocStickerCommands, PaperEditorKeepsItsChangesAndTheChosenPaper)
{
    CommandDocument s;
    CDocumentDialogs::Current().paperEditor = [](CPaperEditorData& data) {
        data.set->Add(MakePaper(QStringLiteral("新しい紙"), 3, 3, 10, 10));
        data.paperName = QStringLiteral("新しい紙");
        return true;
    };
    s.doc->OnPaperEditor();
    EXPECT_EQ(s.doc->GetCurrentPaper()->GetName(), QStringLiteral("新しい紙"));
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 9);
    CPaperSet reread;
    ASSERT_EQ(reread.LoadFile(s.folder.File(QStringLiteral("default.kem"))), PaperFileStatus::ok);
    EXPECT_EQ(reread.GetCount(), 3);
    EXPECT_FALSE(s.doc->IsModified());
}

// ---- refresh, CSV, new label, information ---------------------------------------------------------

TEST(NoluDocStickerCommands, RefreshSelectsTheFirstSticker)
{
    CommandDocument s;
    s.doc->SelectSticker(3);
    int refreshed = 0;
    CDocumentDialogs::Current().refreshMainWindow = [&] { ++refreshed; };
    s.doc->ExecuteStickerCommand(32847);
    EXPECT_EQ(s.doc->GetCurrentIndex(), 0);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(s.doc->m_bPreviewFullRedraw, 1);
}

TEST(NoluDocStickerCommands, CsvBindingIsCopiedBack)
{
    CommandDocument s;
    s.doc->m_dNol.GetCsvData()->SetLabels({QStringLiteral("名前")});
    int shownCount = 0;
    CDocumentDialogs::Current().csvLink = [&](CCsvLinkData& data) {
        shownCount = data.stickerCount;
        EXPECT_EQ(data.labels, QStringList{QStringLiteral("名前")});
        data.firstRow = 3;
        data.labels = {QStringLiteral("住所"), QStringLiteral("電話")};
        return true;
    };
    s.doc->ExecuteStickerCommand(32966);
    EXPECT_EQ(shownCount, 4);
    EXPECT_EQ(s.doc->m_dNol.GetCsvData()->GetFirstDataRow(), 3);
    EXPECT_EQ(s.doc->m_dNol.GetCsvData()->GetLabels(), (QStringList{QStringLiteral("住所"), QStringLiteral("電話")}));
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, NewLabelEmptiesTheStickersAndKeepsThePaper)
{
    CommandDocument s;
    s.GivePicture(1, 100, 100);
    s.doc->SetModifiedFlag(true);
    s.answers.messageAnswers << IDCANCEL;
    s.doc->ExecuteStickerCommand(32972);
    EXPECT_TRUE(s.doc->GetSticker(1)->HasImage());

    s.answers.messageAnswers << IDNO;
    s.doc->OnNewLabel();
    EXPECT_FALSE(s.doc->GetSticker(1)->HasImage());
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
    EXPECT_EQ(s.doc->GetPaperSet().GetCount(), 2);
    EXPECT_EQ(s.doc->m_bKeepPaper, 0);
    EXPECT_FALSE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, PrintAreaFromAnObject)
{
    CommandDocument s;
    s.GivePicture(0, 400, 400);
    s.AddBox({-5, 10, 100, 100});
    s.AddBox({20, 30, 220, 130});
    s.Settle();
    s.answers.messageAnswers << IDOK;
    s.doc->SetPrintAreaToObject(0);
    EXPECT_EQ(s.answers.MessageTexts(),
              QStringList{QStringLiteral("オブジェクトがキャンバス上にありません。キャンバス上にあるオブジェクトを選択してください。")});
    EXPECT_EQ(s.Current()->GetRect(), (Rect{0, 0, 400, 400}));
    s.doc->SetPrintAreaToObject(1);
    EXPECT_EQ(s.Current()->GetRect(), (Rect{20, 30, 220, 130}));
    EXPECT_TRUE(s.doc->IsModified());
}

TEST(NoluDocStickerCommands, PictureInformationAndPrintImage)
{
    CommandDocument s;
    s.doc->SelectSticker(2);
    s.answers.messageAnswers << IDOK;
    s.doc->ExecuteStickerCommand(32793);
    ASSERT_EQ(s.answers.messages.size(), 1);
    EXPECT_TRUE(s.answers.messages[0].text.startsWith(QStringLiteral("シール番号 2")));
    int shown = -1;
    const CPaperInfo* block = nullptr;
    CDocumentDialogs::Current().printImage = [&](int sticker, const CPaperInfo* b) {
        shown = sticker;
        block = b;
    };
    s.doc->ExecuteStickerCommand(32775);
    EXPECT_EQ(shown, 2);
    EXPECT_NE(block, nullptr);
}

TEST(NoluDocStickerCommands, CommandStates)
{
    CommandDocument s;
    s.GivePicture(0, 100, 100);
    s.doc->m_dNol.MakeLinkCopy(0, 1);
    struct Case {
        int sticker;
        int command;
        bool enabled;
    };
    const Case cases[] = {
        {0, 32804, true}, {0, 32846, true}, {0, 32842, true}, {0, 32876, true},
        {1, 32804, true},                  // the link source has a picture
        {1, 32846, false}, {1, 32876, false}, {1, 32842, false},
        {2, 32804, false}, {2, 32846, false},
        {2, 57600, true}, {2, 57601, true}, {2, 32780, true}, {2, 57607, true}, {2, 32777, true},
        {2, 32938, true}, {2, 32843, true},
    };
    for (const Case& c : cases) {
        s.doc->SelectSticker(c.sticker);
        bool enabled = !c.enabled, checked = true;
        ASSERT_TRUE(s.doc->UpdateStickerCommandState(c.command, enabled, checked)) << c.command;
        EXPECT_EQ(enabled, c.enabled) << c.sticker << " " << c.command;
    }
    // Without the paper file the paper commands are off.
    QFile::remove(s.folder.File(QStringLiteral("default.kem")));
    bool enabled = true, checked = false;
    s.doc->UpdateStickerCommandState(57600, enabled, checked);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(s.doc->UpdateStickerCommandState(12345, enabled, checked));
    EXPECT_FALSE(CNoluDoc::HandlesStickerCommand(32777));
}

} // namespace
