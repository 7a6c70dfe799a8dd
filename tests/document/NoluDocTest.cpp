// The document's start-up, opening, saving and questions, in a fresh program
// folder with scripted answers.

#include "document/NoluDoc.h"

#include "DocumentTestSupport.h"
#include "common/FileHelpers.h"
#include "common/ProfileHelper.h"
#include "common/RecentFileList.h"
#include "document/CsvMergeData.h"
#include "document/Sheel.h"
#include "imaging/PluginList.h"
#include "objects/NolText.h"
#include "objects/NolTextRich.h"
#include "objects/ObjectList.h"
#include "paper/PaperSet.h"
#include "platform/ScriptedAnswerer.h"
#include "support/Bytes.h"
#include "support/DocumentWindowFakes.h"
#include "support/HostileFiles.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QString kJpegWarning = QStringLiteral("SaveJPG.dllが見つかりません。開発者に連絡してください。");

using RecordingFrame = RecordingDocumentFrame;

using RecordingView = RecordingDocumentView;

QStringList WithoutJpegWarning(const ScriptedAnswerer& answers)
{
    QStringList texts = answers.MessageTexts();
    texts.removeAll(kJpegWarning);
    return texts;
}

void WritePaperFile(const QString& path, std::initializer_list<const char*> names)
{
    CPaperSet set;
    for (const char* name : names)
        set.Add(MakePaper(QString::fromUtf8(name), 2, 2, 40, 40));
    ASSERT_TRUE(set.SaveFile(path));
}

struct StartedDocument {
    SettingsFolder folder;
    ScriptedAnswerer answers;
    RecordingFrame frame;
    std::unique_ptr<CNoluDoc> doc;

    StartedDocument()
    {
        WritePaperFile(folder.File(QStringLiteral("default.kem")), {"名刺", "CD"});
        folder.WriteFile(QStringLiteral("template.knw"), "x");
        doc = std::make_unique<CNoluDoc>();
        EXPECT_EQ(doc->OnNewDocument(), 1);
        doc->SetCurrentPaper(doc->GetPaperSet().GetAt(0));
        doc->ApplyCurrentPaper();
        answers.messages.clear();
    }
};

TEST(NoluDocStartup, ReadsPaperSetAndTemplate)
{
    StartedDocument s;
    EXPECT_EQ(s.doc->GetPaperSet().GetCount(), 2);
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem")),
              s.folder.File(QStringLiteral("default.kem")));
    EXPECT_EQ(s.frame.settingsSheets, 0);
    EXPECT_EQ(s.doc->m_bSuspendPreviewRedraw, 0);
    EXPECT_EQ(s.doc->m_bKeepPaper, 0);
}

TEST(NoluDocStartup, WithoutAnyPaperFileItEnds)
{
    SettingsFolder folder;
    folder.WriteFile(QStringLiteral("template.knw"), "x");
    ScriptedAnswerer answers;
    answers.messageAnswers << IDOK << IDOK << IDOK;
    RecordingFrame frame;
    CNoluDoc doc;
    EXPECT_EQ(doc.OnNewDocument(), 0);
    EXPECT_EQ(WithoutJpegWarning(answers),
              (QStringList{QStringLiteral("用紙情報ファイルの読み込みに失敗しました。\n次に出る設定ダイアログで「default.kem」の位置を指定してください。"),
                           QStringLiteral("用紙ファイルがないと起動できません")}));
    EXPECT_EQ(frame.settingsSheets, 1);
}

TEST(NoluDocStartup, NamedPaperFileMissingFallsBackToTheProgramFolder)
{
    SettingsFolder folder;
    WritePaperFile(folder.File(QStringLiteral("default.kem")), {"A"});
    folder.WriteFile(QStringLiteral("template.knw"), "x");
    CProfileHelper::WriteProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem"), folder.File(QStringLiteral("gone.kem")));
    ScriptedAnswerer answers;
    RecordingFrame frame;
    CNoluDoc doc;
    EXPECT_EQ(doc.OnNewDocument(), 1);
    EXPECT_EQ(doc.GetPaperSet().GetCount(), 1);
    EXPECT_EQ(frame.settingsSheets, 1);
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem")),
              folder.File(QStringLiteral("default.kem")));
}

TEST(NoluDocStartup, MissingTemplateAsksForIt)
{
    struct Case {
        const char* what;
        bool chooseFile;
        BOOL result;
    } cases[] = {{"cancelled", false, 0}, {"chosen", true, 1}};
    for (const Case& c : cases) {
        SettingsFolder folder;
        WritePaperFile(folder.File(QStringLiteral("default.kem")), {"A"});
        folder.WriteFile(QStringLiteral("elsewhere.knw"), "x");
        ScriptedAnswerer answers;
        if (c.chooseFile)
            answers.fileAnswers.enqueue({folder.File(QStringLiteral("elsewhere.knw"))});
        CNoluDoc doc;
        EXPECT_EQ(doc.OnNewDocument(), c.result) << c.what;
        QStringList expected{QStringLiteral("用紙テンプレートファイルの読み込みに失敗しました。\n次に出るファイル選択ダイアログボックスで「template.knw」の位置を指定してください。")};
        if (!c.chooseFile)
            expected << QStringLiteral("用紙テンプレートファイルの読み込みに失敗しました。");
        EXPECT_EQ(WithoutJpegWarning(answers), expected) << c.what;
        ASSERT_EQ(answers.fileRequests.size(), 1);
        EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("ウィザードテンプレート(*.knw)|*.knw|"));
        if (c.chooseFile) {
            EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("Template")),
                      folder.File(QStringLiteral("elsewhere.knw")));
        }
    }
}

TEST(NoluDocStartup, WaitingPaperSetIsOfferedAndRemoved)
{
    for (int answer : {IDYES, IDNO}) {
        SettingsFolder folder;
        WritePaperFile(folder.File(QStringLiteral("default.kem")), {"A"});
        WritePaperFile(folder.File(QStringLiteral("default.ke2")), {"A", "B"});
        folder.WriteFile(QStringLiteral("template.knw"), "x");
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(answer);
        CNoluDoc doc;
        answers.messageAnswers.clear();
        answers.messageAnswers.enqueue(answer);
        EXPECT_EQ(doc.OnNewDocument(), 1);
        EXPECT_TRUE(WithoutJpegWarning(answers).contains(QStringLiteral("新しい用紙セットが見つかりました。更新しますか?")));
        EXPECT_EQ(doc.GetPaperSet().GetCount(), answer == IDYES ? 2 : 1);
        EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("default.ke2"))));
    }
}

// The image plug-in the build makes for the tests; its pattern follows its
// file name.
void InstallProbePlugin(const SettingsFolder& folder, const QString& name)
{
    const QString from = QDir(qEnvironmentVariable("NOLU_BIN_DIR") + QStringLiteral("/../testplugins"))
                             .filePath(QStringLiteral("probe.spi"));
    ASSERT_TRUE(QFile::copy(from, folder.File(name))) << from.toStdString();
}

TEST(NoluDocStartup, ImagePluginsAreLoadedWhenTheSettingAsksAndGiveThePictureFilter)
{
    // What the system's readers open is offered in any case; the plug-in's pattern when it is loaded.
    const QString withoutPlugins = CPluginList().GetFilter();
    QString withPlugin = withoutPlugins;
    withPlugin.replace(QStringLiteral("(*.jpg)|"), QStringLiteral("(*.xyz)(*.jpg)|"));
    withPlugin.replace(QStringLiteral("*.jpg;*.jpeg;||"), QStringLiteral("*.xyz;*.jpg;*.jpeg;||"));
    struct Case {
        const char* what;
        int readPlugin;   // -1: not set
        int plugins;
        QString filter;
    } cases[] = {
        {"by default", -1, 1, withPlugin},
        {"asked", 1, 1, withPlugin},
        {"not asked", 0, 0, withoutPlugins},
    };
    for (const Case& c : cases) {
        SettingsFolder folder;
        WritePaperFile(folder.File(QStringLiteral("default.kem")), {"A"});
        folder.WriteFile(QStringLiteral("template.knw"), "x");
        InstallProbePlugin(folder, QStringLiteral("xyz.spi"));
        if (c.readPlugin >= 0)
            CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("readPlugin"), c.readPlugin);
        ScriptedAnswerer answers;
        CPluginList plugins;
        CNoluDoc::SetPluginList(&plugins);
        CNoluDoc doc;
        EXPECT_EQ(doc.OnNewDocument(), 1) << c.what;
        EXPECT_EQ(plugins.GetCount(), c.plugins) << c.what;
        EXPECT_EQ(doc.m_strPictureFilter, c.filter) << c.what;

        // A list that already holds plug-ins is not loaded again.
        InstallProbePlugin(folder, QStringLiteral("tga.spi"));
        CNoluDoc again;
        EXPECT_EQ(again.OnNewDocument(), 1) << c.what;
        EXPECT_EQ(plugins.GetCount(), c.readPlugin == 0 ? 0 : 1) << c.what;
        EXPECT_EQ(again.m_strPictureFilter, c.filter) << c.what;  // the second document offers the same
        CNoluDoc::SetPluginList(nullptr);
    }
}

TEST(NoluDocStartup, JpegLibraryMissingIsSaidOncePerRun)
{
    SettingsFolder folder;
    ScriptedAnswerer answers;
    CNoluDoc first;
    CNoluDoc second;
    EXPECT_LE(answers.MessageTexts().count(kJpegWarning), 1);
    EXPECT_EQ(first.GetSaveJpeg(), nullptr);
}

// A rich text as the dialog writes it: two paragraphs, a bold red run, a
// centred line and a placeholder.
CRichTextData RichSample()
{
    return {QStringLiteral("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\n"
                           "{\\colortbl ;\\red255\\green0\\blue0;}\n\\pard\\plain\\f0\\fs32 \\'83\\'6d\\'83\\'8b\\plain\\f0\\fs32\\b\\cf1 \\'83\\'4e\\par\n"
                           "\\pard\\qc\\plain\\f0\\fs40 <#year#>\\par\n}\n"),
            QStringLiteral("ノルク\r\n<#year#>"), 0};
}

// A document with pictures, objects and a CSV binding.
void FillDocument(CNoluDoc& doc, const SettingsFolder& folder)
{
    const QString picturePath = folder.File(QStringLiteral("back.png"));
    QImage picture(16, 12, QImage::Format_RGB888);
    picture.fill(QColor(200, 100, 50));
    ASSERT_TRUE(picture.save(picturePath));
    CSheel* first = doc.GetSticker(0);
    first->LoadImageFile(picturePath);
    first->SetRect({2, 2, 14, 10});
    first->GetObjects()->Add(new TestBoxObject({1, 1, 4, 4}, RGB(0, 0, 255)));
    doc.GetSticker(1)->GetObjects()->Add(new TestBoxObject({0, 0, 2, 2}, RGB(0, 255, 0)));
    auto* rich = new CNolTextRich;
    rich->m_rcPosition = {2, 3, 15, 11};
    rich->SetName(QStringLiteral("リッチテキスト1"));
    rich->SetData(RichSample());
    doc.GetSticker(1)->GetObjects()->Add(rich);
    auto* text = new CNolText(QStringLiteral("お名前 様"));
    text->m_rcPosition = {1, 1, 12, 6};
    // The text record reads its frame width back as the outline's.
    text->m_attr.m_frame.m_nWidth = text->m_attr.m_outline.m_nWidth;
    first->GetObjects()->Add(text);
    doc.m_dNol.MakeLinkCopy(0, 2);
    doc.GetSticker(3)->SetPrintFlag(0);
    doc.m_dNol.SetPaperName(doc.GetCurrentPaper()->GetName());
    doc.m_dNol.GetCsvData()->SetLabels({QStringLiteral("氏名")});
    doc.m_dNol.GetCsvData()->SetFirstDataRow(1);
    doc.m_dNol.GetCsvData()->AddLine(QStringLiteral("山田,東京"));
    doc.m_dNol.GetCsvData()->AddLine(QStringLiteral("鈴木,大阪"));
    doc.SetModifiedFlag(true);
}

QByteArray SaveAs(CNoluDoc& doc, const QString& path, const QString& tag)
{
    doc.SetSaveTag(tag);
    EXPECT_EQ(doc.OnSaveDocument(path), 1);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(NoluDocFiles, SavedDocumentsOpenBackIdentical)
{
    StartedDocument s;
    FillDocument(*s.doc, s.folder);
    for (const QString& name : {QStringLiteral("a.nlq"), QStringLiteral("a.nol")}) {
        const QString path = s.folder.File(name);
        const QString tag = name.endsWith(QLatin1String("nlq")) ? QStringLiteral("NOLU_NLQ_13") : QStringLiteral("NOLU_NOL_13");
        const QByteArray saved = SaveAs(*s.doc, path, tag);
        EXPECT_FALSE(s.doc->IsModified());
        EXPECT_EQ(s.doc->GetPathName(), path);

        CNoluDoc reopened;
        ASSERT_EQ(reopened.OnOpenDocument(path), 1) << name.toStdString();
        EXPECT_EQ(reopened.GetPathName(), path);
        ASSERT_EQ(reopened.m_dNol.GetSize(), 4);
        EXPECT_EQ(reopened.GetCurrentPaper(), reopened.GetPaperSet().FindByName(QStringLiteral("名刺"), false));
        EXPECT_TRUE(reopened.GetSticker(0)->HasImage());
        EXPECT_EQ(reopened.GetSticker(2)->GetLink(), 0);
        // Only .nol stores the print flags; .nlq prints every sticker it read.
        EXPECT_EQ(reopened.GetSticker(3)->GetPrintFlag(), name.endsWith(QLatin1String("nol")) ? 0 : 1);
        ASSERT_EQ(reopened.GetSticker(1)->GetObjects()->GetSize(), 2);
        const auto* rich = dynamic_cast<const CNolTextRich*>(reopened.GetSticker(1)->GetObjects()->GetAt(1));
        ASSERT_NE(rich, nullptr);
        EXPECT_EQ(rich->GetData().m_strRtf, RichSample().m_strRtf);
        EXPECT_EQ(rich->GetData().m_strPlain, RichSample().m_strPlain);
        EXPECT_EQ(rich->m_rcPosition, (Rect{2, 3, 15, 11}));
        ASSERT_EQ(reopened.GetSticker(0)->GetObjects()->GetSize(), 2);
        EXPECT_EQ(reopened.GetSticker(0)->GetObjects()->GetAt(1)->GetTypeTag(), QStringLiteral("NOLTEXT"));
        EXPECT_EQ(reopened.m_dNol.GetCsvData()->GetLabels(), QStringList{QStringLiteral("氏名")});
        EXPECT_EQ(reopened.m_dNol.GetCsvData()->GetLineCount(), 2);
        EXPECT_EQ(SaveAs(reopened, s.folder.File(QStringLiteral("again_") + name), tag), saved) << name.toStdString();
    }
    // Both went into the recent-document list, newest first.
    EXPECT_EQ(ReadRecentFileEntries(recentDocumentList).mid(0, 2),
              (QStringList{s.folder.File(QStringLiteral("again_a.nol")), s.folder.File(QStringLiteral("a.nol"))}));
}

TEST(NoluDocFiles, OpenStripsOnePairOfQuotes)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("q.nlq"));
    SaveAs(*s.doc, path, QStringLiteral("NOLU_NLQ_13"));
    CNoluDoc other;
    EXPECT_EQ(other.OnOpenDocument(QLatin1Char('"') + path + QLatin1Char('"')), 1);
    ScriptedAnswerer quiet;
    quiet.messageAnswers << IDOK << IDOK;
    EXPECT_EQ(other.OnOpenDocument(QLatin1Char('"') + path), 0);
}

TEST(NoluDocFilesDamaged, AFailedOpenLeavesTheDocumentAsItWas)
{
    StartedDocument s;
    FillDocument(*s.doc, s.folder);
    const QString path = s.folder.File(QStringLiteral("d.nlq"));
    const QByteArray whole = SaveAs(*s.doc, path, QStringLiteral("NOLU_NLQ_13"));
    s.doc->SetModifiedFlag(false);
    CSheel* before = s.doc->GetSticker(0);
    RecordingView objectView(CDocumentView::objectView);
    s.doc->AddView(&objectView);
    for (qsizetype n : {qsizetype(12), whole.size() / 2, whole.size() - 1}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(whole.left(n));
        file.close();
        s.answers.messageAnswers << IDOK;
        EXPECT_EQ(s.doc->OnOpenDocument(path), 0) << n;
        EXPECT_EQ(s.doc->GetSticker(0), before);
        EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
        EXPECT_EQ(s.doc->m_bBusy, 0);
        ASSERT_FALSE(objectView.holds.isEmpty());
        EXPECT_FALSE(objectView.holds.back());
    }
    s.doc->RemoveView(&objectView);
}

// A pipe or a device handed over as a document (the command line, a drop,
// the recent-file list) opens nothing and blocks nothing; the document stays.
TEST(NoluDocFilesDamaged, APipeOrADeviceOpensNothing)
{
    StartedDocument s;
    const TestFifo fifo(s.folder.File(QStringLiteral("pipe.nlq")),
                        SaveAs(*s.doc, s.folder.File(QStringLiteral("real.nlq")), QStringLiteral("NOLU_NLQ_13")));
    ASSERT_TRUE(fifo.Made());
    const QString device = s.folder.File(QStringLiteral("device.nol"));
    ASSERT_TRUE(LinkToEndlessDevice(device));
    CSheel* before = s.doc->GetSticker(0);
    for (const QString& path : {fifo.Path(), device}) {
        s.answers.messageAnswers << IDOK << IDOK;
        EXPECT_EQ(s.doc->OnOpenDocument(path), 0) << path.toStdString();
        EXPECT_EQ(s.doc->GetSticker(0), before);
        EXPECT_FALSE(s.answers.messages.isEmpty());
        s.answers.messages.clear();
    }
}

TEST(NoluDocFiles, ForeignFileIsRefused)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("x.nol"));
    Bytes b;
    b.sjis(QStringLiteral("OTHR_NOL_13")).i32(0);
    s.folder.WriteFile(QStringLiteral("x.nol"), b);
    s.answers.messageAnswers << IDOK;
    EXPECT_EQ(s.doc->OnOpenDocument(path), 0);
    EXPECT_EQ(s.answers.MessageTexts(), QStringList{QStringLiteral("ノルク対応ファイルではありません。")});
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
}

TEST(NoluDocFiles, UnknownPaperNameKeepsTheStickers)
{
    StartedDocument s;
    s.doc->m_dNol.SetPaperName(QStringLiteral("どこにもない"));
    const QString path = s.folder.File(QStringLiteral("u.nlq"));
    SaveAs(*s.doc, path, QStringLiteral("NOLU_NLQ_13"));
    CNoluDoc other;
    ScriptedAnswerer answers;
    answers.messageAnswers << IDOK;
    EXPECT_EQ(other.OnOpenDocument(path), 1);
    EXPECT_TRUE(WithoutJpegWarning(answers).contains(
        QStringLiteral("[どこにもない]が用紙セットに見つかりません。デザインが乱れるおそれがありますので保存しないで下さい。")));
    EXPECT_EQ(other.m_dNol.GetSize(), 4);
}

TEST(NoluDocFiles, FailedSaveKeepsTheOldFile)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("keep.nlq"));
    s.folder.WriteFile(QStringLiteral("keep.nlq"), "old contents");
    // Without a usable paper set the save is refused before any byte is written.
    QFile::remove(s.folder.File(QStringLiteral("default.kem")));
    s.answers.messageAnswers << IDOK;
    s.doc->SetSaveTag(QStringLiteral("NOLU_NLQ_13"));
    EXPECT_EQ(s.doc->OnSaveDocument(path), 0);
    EXPECT_EQ(s.folder.ReadFile(QStringLiteral("keep.nlq")), QByteArray("old contents"));
    // A folder that does not exist cannot take the file: the save says so.
    s.doc->SetSaveTag(QStringLiteral("NOLU_NLQ_13"));
    s.answers.messageAnswers << IDOK;
    EXPECT_EQ(s.doc->OnSaveDocument(s.folder.File(QStringLiteral("no/such/dir/a.nlq"))), 0);
    EXPECT_EQ(s.answers.messages.size(), 2);
    // An empty save tag writes nothing.
    EXPECT_EQ(s.doc->OnSaveDocument(path), 0);
}

TEST(NoluDocFiles, UpperCaseExtensionSavesAsNol)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("a.NOL"));
    s.doc->SetSaveTag(QStringLiteral("NOLU_NOL_13"));
    ASSERT_EQ(s.doc->OnSaveDocument(path), 1);
    QFile::remove(path);
    s.answers.messageAnswers << IDYES;
    s.doc->OnFileSave();
    EXPECT_EQ(s.answers.MessageTexts(), QStringList{QStringLiteral("上書きしますか?")});
    EXPECT_TRUE(s.folder.ReadFile(QStringLiteral("a.NOL")).startsWith(Bytes().sjis(QStringLiteral("NOLU_NOL_13")).data()));
}

TEST(NoluDocPrompts, SaveQuestion)
{
    struct Case {
        const char* what;
        bool named;
        QList<int> answers;
        QStringList files;
        int result;
        bool saved;
    } cases[] = {
        {"no", false, {IDNO}, {}, IDNO, false},
        {"cancel", false, {IDCANCEL}, {}, IDCANCEL, false},
        {"yes then dialog cancelled", false, {IDYES}, {}, IDCANCEL, false},
        {"yes into nlq", false, {IDYES}, {QStringLiteral("p.nlq")}, IDYES, true},
        {"yes into nol, confirmed", false, {IDYES, IDYES}, {QStringLiteral("p.nol")}, IDYES, true},
        {"yes into other extension", false, {IDYES}, {QStringLiteral("p.txt")}, IDCANCEL, false},
        {"yes on a named document", true, {IDYES}, {}, IDYES, true},
    };
    for (const Case& c : cases) {
        StartedDocument s;
        if (c.named) {
            s.doc->SetSaveTag(QStringLiteral("NOLU_NLQ_13"));
            ASSERT_EQ(s.doc->OnSaveDocument(s.folder.File(QStringLiteral("p.nlq"))), 1);
            QFile::remove(s.folder.File(QStringLiteral("p.nlq")));
        }
        s.doc->SetModifiedFlag(true);
        s.answers.messages.clear();
        for (int a : c.answers)
            s.answers.messageAnswers.enqueue(a);
        for (const QString& f : c.files)
            s.answers.fileAnswers.enqueue({s.folder.File(f)});
        EXPECT_EQ(s.doc->PromptSaveModified(), c.result) << c.what;
        const QString saved = c.files.isEmpty() ? QStringLiteral("p.nlq") : c.files.front();
        EXPECT_EQ(QFile::exists(s.folder.File(saved)), c.saved) << c.what;
        ASSERT_FALSE(s.answers.messages.isEmpty());
        EXPECT_EQ(s.answers.messages[0].text,
                  QStringLiteral("[%1]は変更されています。保存しますか?")
                      .arg(c.named ? s.folder.File(QStringLiteral("p.nlq")) : QStringLiteral("無題")))
            << c.what;
        EXPECT_EQ(s.doc->m_bAskToSave, 1);
    }
}

TEST(NoluDocPrompts, PendingSkipAndUnmodified)
{
    StartedDocument s;
    s.doc->SetModifiedFlag(true);
    s.doc->m_nPendingOperation = CNoluDoc::pendingSkipSavePrompt;
    EXPECT_EQ(s.doc->PromptSaveModified(), -1);
    EXPECT_EQ(s.doc->m_nPendingOperation, 0);
    s.doc->SetModifiedFlag(false);
    s.doc->m_nPendingOperation = CNoluDoc::pendingSkipPaperSave;
    EXPECT_EQ(s.doc->PromptSaveModified(), -1);
    EXPECT_EQ(s.doc->m_nPendingOperation, CNoluDoc::pendingSkipPaperSave);
    s.doc->m_bAskToSave = 0;
    s.doc->SetModifiedFlag(true);
    EXPECT_EQ(s.doc->PromptSaveModified(), -1);
    EXPECT_EQ(s.doc->m_bAskToSave, 1);
    EXPECT_TRUE(s.answers.messages.isEmpty());
}

TEST(NoluDocPrompts, CancelledSaveDialogKeepsUnsavedWork)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("o.nlq"));
    {
        CNoluDoc other;
        ASSERT_EQ(other.OnNewDocument(), 1);
        other.m_dNol.SetPaperName(QStringLiteral("名刺"));
        SaveAs(other, path, QStringLiteral("NOLU_NLQ_13"));
    }
    s.doc->GetSticker(0)->SetBackColor(RGB(1, 1, 1));
    s.doc->SetModifiedFlag(true);
    s.answers.messageAnswers << IDYES;  // save it, then the save dialog is cancelled
    EXPECT_EQ(s.doc->OnOpenDocument(path), 0);
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->GetSticker(0)->GetBackColor(), RGB(1, 1, 1));
    s.answers.messageAnswers << IDYES;
    EXPECT_EQ(s.doc->CanCloseFrame(), 0);
    s.answers.messageAnswers << IDNO;
    EXPECT_EQ(s.doc->CanCloseFrame(), 1);
}

TEST(NoluDocFiles, PictureOpensIntoTheCurrentSticker)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("pic.png"));
    QImage picture(8, 6, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    s.doc->SelectSticker(2);
    EXPECT_EQ(s.doc->OnOpenDocument(path), 1);
    EXPECT_TRUE(s.doc->IsModified());
    EXPECT_EQ(s.doc->GetSticker(2)->GetImageSize(), (Size{8, 6}));
    EXPECT_EQ(s.doc->GetSticker(2)->GetIndex(), 2);
    EXPECT_TRUE(s.doc->GetPathName().isEmpty());
    EXPECT_EQ(ReadRecentFileEntries(recentPictureList).value(0), path);
    EXPECT_TRUE(ReadRecentFileEntries(recentDocumentList).isEmpty());
}

TEST(NoluDocPaper, SelectingStickers)
{
    StartedDocument s;
    RecordingView edit(CDocumentView::editView);
    RecordingView preview(CDocumentView::preView);
    s.doc->AddView(&edit);
    s.doc->AddView(&preview);
    s.doc->SelectSticker(2);
    EXPECT_EQ(s.doc->GetCurrentIndex(), 2);
    s.doc->SelectSticker(4);
    EXPECT_EQ(s.doc->GetCurrentIndex(), 2);
    const int editBefore = edit.redraws;
    const int previewBefore = preview.redraws;
    s.doc->SelectSticker(-3);
    EXPECT_EQ(s.doc->GetCurrentIndex(), 0);
    EXPECT_GT(edit.redraws, editBefore);
    EXPECT_GT(preview.redraws, previewBefore);
    EXPECT_EQ(s.doc->GetViewByKind(4), nullptr);
    EXPECT_EQ(s.doc->GetViewByKind(1), &edit);
}

TEST(NoluDocPaper, TurnedPaperIsOneCopyUntilSomethingChanges)
{
    StartedDocument s;
    EXPECT_EQ(s.doc->GetOrientedPaper(), s.doc->GetCurrentPaper());
    s.doc->SetPaperRotated(true, 0);
    CPolyPaper* first = s.doc->GetOrientedPaper();
    EXPECT_NE(first, s.doc->GetCurrentPaper());
    EXPECT_EQ(s.doc->GetOrientedPaper(), first);
    s.doc->SetPaperRotated(true, 2);
    EXPECT_NE(s.doc->GetOrientedPaper(), nullptr);
    s.doc->SetCurrentPaper(s.doc->GetPaperSet().GetAt(1));
    EXPECT_EQ(s.doc->GetOrientedPaper()->GetName(), QStringLiteral("CD"));
}

TEST(NoluDocPaper, ValidateCurrentStickerFillsThePaper)
{
    StartedDocument s;
    s.doc->m_dNol.RemoveAll();
    s.doc->SetCurrentPaper(s.doc->GetPaperSet().GetAt(0));
    s.doc->ValidateCurrentSticker();
    ASSERT_EQ(s.doc->m_dNol.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.doc->GetSticker(i)->GetIndex(), i);
        EXPECT_EQ(s.doc->GetSticker(i)->GetImageSize(), (Size{560, 560}));
    }
}

TEST(NoluDocPaper, ReopenedLinkCopiesKeepWhatTheyShow)
{
    // A link copy is read back with nothing of its own; filling the paper
    // must not give it a white background of the default size in place of
    // the colour and print range it was saved with.
    StartedDocument s;
    CSheel* source = s.doc->GetSticker(0);
    source->SetBlankBackground(300, 200, RGB(255, 240, 200));
    source->SetRect({20, 30, 280, 170});
    source->SetBlank(0);
    source->GetObjects()->Add(new TestBoxObject({40, 40, 80, 80}, RGB(0, 0, 255)));
    s.doc->m_dNol.MakeLinkCopy(0, 1);
    s.doc->m_dNol.SetPaperName(s.doc->GetCurrentPaper()->GetName());
    const QString path = s.folder.File(QStringLiteral("linked.nlq"));
    const QByteArray saved = SaveAs(*s.doc, path, QStringLiteral("NOLU_NLQ_13"));

    CNoluDoc reopened;
    ASSERT_EQ(reopened.OnOpenDocument(path), 1);
    reopened.ApplyCurrentPaper();
    reopened.ValidateCurrentSticker();
    const CSheel* copy = reopened.GetSticker(1);
    ASSERT_EQ(copy->GetLink(), 0);
    EXPECT_EQ(copy->GetBackColor(), RGB(255, 240, 200));
    EXPECT_EQ(copy->GetRect(), (Rect{20, 30, 280, 170}));
    EXPECT_EQ(copy->GetImageSize(), (Size{300, 200}));
    // Stickers that really are empty still get their plain background.
    EXPECT_EQ(reopened.GetSticker(2)->GetImageSize(), (Size{560, 560}));
    EXPECT_EQ(SaveAs(reopened, s.folder.File(QStringLiteral("again.nlq")), QStringLiteral("NOLU_NLQ_13")), saved);
}

TEST(NoluDocFiles, SetDocNolChecksItsArguments)
{
    StartedDocument s;
    s.doc->SetDocNol(nullptr, 0);
    s.doc->SetDocNol(new CSheel, 9);
    EXPECT_EQ(s.doc->SetDocNolFromFile(QString(), 0), 0);
    EXPECT_EQ(s.answers.MessageTexts(),
              (QStringList{QStringLiteral("内部エラー　SetDocNol  nol==NULLです"),
                           QStringLiteral("内部エラー　SetDocNolFromFile  index<0 || index>m_dNol.GetSize()です"),
                           QStringLiteral("内部エラー　SetDocNolFromFile  filename==_T()です")}));
}

} // namespace

namespace {

TEST(NoluDocPaper, EditZoomOfIndex)
{
    SettingsFolder folder;
    ScriptedAnswerer answers;
    CNoluDoc doc;
    const std::pair<int, double> cases[] = {{0, 1.0}, {-1, 0.75}, {-3, 0.25}, {-5, 1.0}, {-9, 1.0}, {15, 4.75}, {-4, 1.0}};
    for (auto [index, factor] : cases) {
        doc.m_nEditZoom = index;
        EXPECT_DOUBLE_EQ(doc.GetEditZoom(), factor) << index;
    }
}

} // namespace

namespace {

TEST(NoluDocRecent, NewestFirstWithoutDuplicatesAndBounded)
{
    SettingsFolder folder;
    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("recentNolu"), 3);
    ScriptedAnswerer answers;
    CNoluDoc doc;
    for (const char* path : {"/a.nol", "/b.nol", "/a.nol", "/c.nlq", "/d.nol"})
        doc.AddToRecentList(QString::fromLatin1(path), QStringLiteral("NOLU_NOL"));
    EXPECT_EQ(ReadRecentFileEntries(recentDocumentList),
              (QStringList{QStringLiteral("/d.nol"), QStringLiteral("/c.nlq"), QStringLiteral("/a.nol")}));
    EXPECT_EQ(CNoluDoc::FindInList(QStringLiteral("x"), {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("x")}), 2);
    EXPECT_EQ(CNoluDoc::FindInList(QStringLiteral("z"), {QStringLiteral("x")}), -1);
}

TEST(NoluDocRecent, EntryThatNoLongerOpensLeavesTheList)
{
    StartedDocument s;
    const QString kept = s.folder.File(QStringLiteral("kept.nlq"));
    SaveAs(*s.doc, kept, QStringLiteral("NOLU_NLQ_13"));
    s.doc->AddToRecentList(s.folder.File(QStringLiteral("gone.nol")), QStringLiteral("NOLU_NOL"));
    ASSERT_EQ(ReadRecentFileEntries(recentDocumentList).size(), 2);
    s.answers.messageAnswers << IDOK;
    EXPECT_EQ(s.doc->OnOpenRecentFile(15000), 0);
    EXPECT_EQ(ReadRecentFileEntries(recentDocumentList), QStringList{kept});
    EXPECT_EQ(s.doc->OnOpenRecentFile(15005), 0);
}

} // namespace

namespace {

TEST(NoluDocFiles, PaperFileSavedAndOpenedThroughTheDocument)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("copy.kem"));
    s.doc->m_nPendingOperation = CNoluDoc::pendingSkipPaperSave;
    EXPECT_EQ(s.doc->OpenOrSavePaperFile(path, QStringLiteral("s")), 1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(s.doc->m_nPendingOperation, 0);
    EXPECT_EQ(s.doc->OpenOrSavePaperFile(path, QStringLiteral("s")), 1);
    CPaperSet written;
    ASSERT_EQ(written.LoadFile(path), PaperFileStatus::ok);
    EXPECT_EQ(written.GetCount(), 2);
    // Saving a paper file does not rename the document.
    EXPECT_TRUE(s.doc->GetPathName().isEmpty());

    WritePaperFile(path, {"X", "Y", "Z"});
    EXPECT_EQ(s.doc->OpenOrSavePaperFile(path, QStringLiteral("o")), 1);
    EXPECT_EQ(s.doc->GetPaperSet().GetCount(), 3);
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("DefaultKem")), path);
    EXPECT_EQ(s.doc->m_dNol.GetSize(), 4);
    EXPECT_EQ(s.doc->OpenOrSavePaperFile(path, QStringLiteral("x")), 1);
}

} // namespace

namespace {

TEST(NoluDocPrompts, SaveAsAsksBeforeNolAndOffersTheDialogAgain)
{
    StartedDocument s;
    s.answers.fileAnswers.enqueue({s.folder.File(QStringLiteral("x.nol"))});
    s.answers.messageAnswers.enqueue(IDNO);
    s.answers.fileAnswers.enqueue({s.folder.File(QStringLiteral("x.NLQ"))});
    s.doc->OnFileSaveAs();
    ASSERT_EQ(s.answers.fileRequests.size(), 2);
    EXPECT_EQ(s.answers.fileRequests[0].filter, QStringLiteral("NLQファイル(*.nlq)|*.nlq|NOLファイル(*.nol)|*.nol||"));
    EXPECT_EQ(s.answers.MessageTexts(),
              QStringList{QStringLiteral("NOLファイルは画像ファイルのパスを保存するため、ファイルに保存されていない画像の情報が保存されません。\nNOLファイルで保存しますか?（NLQファイルならすべて保存されます）")});
    EXPECT_FALSE(QFile::exists(s.folder.File(QStringLiteral("x.nol"))));
    EXPECT_TRUE(s.folder.ReadFile(QStringLiteral("x.NLQ")).startsWith(Bytes().sjis(QStringLiteral("NOLU_NLQ_13")).data()));
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("path_noluSave")), s.folder.Path());

    CProfileHelper::WriteProfileInt(QStringLiteral("Nolu"), QStringLiteral("ConfirmAtNol"), 0);
    s.answers.messages.clear();
    s.answers.fileAnswers.enqueue({s.folder.File(QStringLiteral("y.nol"))});
    s.doc->OnFileSaveAs();
    EXPECT_TRUE(s.answers.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(s.folder.File(QStringLiteral("y.nol"))));
    EXPECT_EQ(s.doc->GetPathName(), s.folder.File(QStringLiteral("y.nol")));
}

TEST(NoluDocFiles, OpenCommandRemembersTheFolder)
{
    StartedDocument s;
    const QString path = s.folder.File(QStringLiteral("open.nlq"));
    SaveAs(*s.doc, path, QStringLiteral("NOLU_NLQ_13"));
    CNoluDoc other;
    s.answers.fileAnswers.enqueue({path});
    other.OnFileOpenDocument();
    EXPECT_EQ(other.GetPathName(), path);
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("path_noluOpen")), s.folder.Path());
    EXPECT_EQ(s.answers.fileRequests.back().filter,
              QStringLiteral("ノルクファイル(*.nol *.nlq)|*.nol;*.nlq|NOLファイル(*.nol)|*.nol|NLQファイル(*.nlq)|*.nlq||"));
}

} // namespace

namespace {

TEST(NoluDocCommands, TheDocumentTakesItsCommands)
{
    for (int id : {32771, 32772, 32841, 32797, 32851, 15000, 15115})
        EXPECT_TRUE(CNoluDoc::HandlesCommand(id)) << id;
    for (int id : {14999, 15116, 32773, 57600})
        EXPECT_FALSE(CNoluDoc::HandlesCommand(id)) << id;
    StartedDocument s;
    s.doc->ExecuteCommand(32797);  // taken and dropped
    s.doc->ExecuteCommand(32772);  // the save dialog, cancelled
    EXPECT_EQ(s.answers.fileRequests.size(), 1);
}

} // namespace
