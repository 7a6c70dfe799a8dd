/*
 * Drives the paper editor dialog through its widgets, commands and keys, then checks what ends up
 * in the paper set, in saved files and in the fields. The fixture supplies a set of two papers, a
 * temporary program folder with its own profile, and answers prepared in advance: a queue for the
 * dialogs the editor opens, and a scripted answerer for message boxes and file requests. A test
 * has to queue its answers before it issues a command, because the command uses them up while it
 * runs. The editor changes a working set of its own, reached through EditedSet(), and the caller's
 * set follows only on accept(). Teardown fails a test whose dialogs were not opened exactly as
 * queued.
 */
#include "paper/KemEditer.h"

#include "common/NameInputDlg.h"
#include "common/PopupMenu.h"
#include "common/ProfileHelper.h"
#include "paper/KemEditerMenus.h"
#include "paper/LayoutSample.h"
#include "paper/NewPaperWizard.h"
#include "paper/PaperComboBox.h"
#include "paper/PaperFiles.h"
#include "paper/PaperInfo.h"
#include "paper/PaperListDlg.h"
#include "paper/PaperPreview.h"
#include "paper/PolyPaper.h"
#include "paper/PropMultiLine.h"
#include "paper/PropPaper.h"
#include "paper/PropParts.h"
#include "paper/PropSpace.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "platform/UserPrompt.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QAbstractButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Blocks are called B0, B1 and so on in the order they are added, and each holds 2 x 3 stickers,
// so a paper made with two blocks counts 12. Sizes and margins stay at the defaults of CPaperInfo;
// the tests below rely on a width of 24, a height of 17 and a left edge of 19.
std::unique_ptr<CPolyPaper> MakePaper(const QString& name, int blocks, const QString& maker = QStringLiteral("その他"))
{
    auto paper = std::make_unique<CPolyPaper>();
    for (int i = 0; i < blocks; ++i) {
        auto block = std::make_unique<CPaperInfo>();
        block->m_strName = QStringLiteral("B%1").arg(i);
        block->m_nCols = 2;
        block->m_nRows = 3;
        // The paper's name is left empty here and given by SetName once the blocks are in.
        paper->AddBlock(std::move(block), QString(), true);
    }
    paper->SetName(name);
    paper->m_strMaker = maker;
    return paper;
}

// Each row carries its paper as a plain pointer in the user data of column 0. The cast from void*
// holds only while exactly a CPolyPaper* is stored there, and the row has to exist, since
// topLevelItem gives null beyond the end.
CPolyPaper* paperOfRow(QTreeWidget* list, int row)
{
    return static_cast<CPolyPaper*>(list->topLevelItem(row)->data(0, Qt::UserRole).value<void*>());
}

// Turns a paper into the bytes of its archive, so that two states can be compared whole. That also
// catches changes in values a test does not name. The result keeps no link to the paper, so it can
// be taken before a change and compared after it.
QByteArray ArchiveBytes(const CPolyPaper& paper, const TempProgramFolder& folder, const QString& name)
{
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(SavePaperArchive(paper, folder.File(name)));
    return folder.ReadFile(name);
}

// Tests reach the members directly. The runners installed here are global to the program while the
// queues they read belong to one fixture object, so setup and teardown have to stay paired.
class KemEditerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // はがき gets index 0 of the set and A4ラベル index 1, but the paper list shows them the other
        // way round: A4ラベル in row 0 and はがき in row 1. Don't use a set index as a row.
        set.Add(MakePaper(QStringLiteral("はがき"), 2));
        set.Add(MakePaper(QStringLiteral("A4ラベル"), 1, QStringLiteral("A社")));
        // Stands in for running a dialog modally, which would wait for a user. The dialog is
        // handed over without being executed, so an answer has to do by hand whatever it needs
        // from it.
        CKemEditer::SetSubDialogRunner([this](QDialog& dialog) {
            // A dialog nobody prepared for is turned down and counted instead of failing on the
            // spot, so the editor's command can run to its end and TearDown reports the count.
            if (dialogs.empty()) {
                ++unexpectedDialogs;
                return int(QDialog::Rejected);
            }
            // The answer leaves the queue before it is called, so a further dialog opened while it
            // runs would get the next entry and not the same one again.
            auto answer = std::move(dialogs.front());
            dialogs.pop_front();
            return answer(dialog);
        });
    }
    void TearDown() override
    {
        // The dialog runner holds a pointer to this fixture, and a popup runner may hold
        // references to a test's locals. Both are cleared so that the next test can't call into
        // objects that are gone.
        CKemEditer::SetSubDialogRunner(nullptr);
        SetPopupMenuRunner(nullptr);
        // An answer left over means that a dialog the test counted on never opened. Some tests
        // have no other check that a command reached its dialog.
        EXPECT_TRUE(dialogs.empty());
        EXPECT_EQ(unexpectedDialogs, 0);
    }

    // Types into a page's field and leaves it, as the user does.
    static void Type(QWidget* page, const char* id, const QString& text)
    {
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(id));
        // This leaves only Type, not the test that called it; the test goes on with the value
        // untyped.
        ASSERT_NE(edit, nullptr) << id;
        // setText does not emit textEdited, so nothing counts as typed yet. The value is taken
        // over by the focus loss sent below.
        edit->setText(text);
        // Sending the event straight to the field works without a visible window and without the
        // field ever having had the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    static QString FieldText(QWidget* page, const char* id)
    {
        return page->findChild<QLineEdit*>(QString::fromLatin1(id))->text();
    }
    // Widgets are found by their control number used as object name. Numbers repeat between the
    // editor and its pages, such as 1090 and 1225, so a lookup has to start at the widget that is
    // meant.
    static QTreeWidget* Papers(CKemEditer& editor) { return editor.findChild<QTreeWidget*>(QStringLiteral("1221")); }
    static QTreeWidget* Blocks(CKemEditer& editor) { return editor.findChild<QTreeWidget*>(QStringLiteral("1220")); }
    // Makes one row current and reports the click by hand, because setCurrentItem does not emit
    // itemClicked. The click matters beyond the selection: it decides whether copy, paste, delete
    // and turn act on papers or on blocks. A selection of several rows shrinks to this one.
    static void ClickRow(QTreeWidget* list, int row)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
    }
    // Answers one opening of the name dialog. If the editor refuses a name and asks again, each
    // round needs its own call. The name is captured by value because the answer runs long after
    // this method has returned.
    void AnswerName(const QString& name)
    {
        dialogs.push_back([name](QDialog& dialog) {
            auto* input = dynamic_cast<CNameInputDlg*>(&dialog);
            // A wrong kind of dialog is recorded as a failure and then rejected, since the lambda
            // returns a value and can't use a fatal assertion.
            EXPECT_NE(input, nullptr);
            if (!input)
                return int(QDialog::Rejected);
            input->Edit()->setText(name);
            input->accept();
            return int(QDialog::Accepted);
        });
    }
    // Answers the turn dialog by its radio button. In the tests below 1170 gives the same result
    // as CreateRotated(1), and 1171 adds two quarter turns. Only the pointer is captured, so pass
    // a string literal or something else that outlives the command.
    void AnswerTurn(const char* radio)
    {
        dialogs.push_back([radio](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(QString::fromLatin1(radio))->setChecked(true);
            dialog.accept();
            return int(QDialog::Accepted);
        });
    }
    // Looks in the editor's working set and not in the fixture's, so it shows changes before OK. A
    // name that is not there gives null, which the tests use to check deletions.
    CPolyPaper* Find(CKemEditer& editor, const char* name)
    {
        return editor.EditedSet().FindByName(QString::fromUtf8(name), false);
    }

    // Members are built in the order they are declared. The folder has to come first, because the
    // profile store below takes its path from it.
    TempProgramFolder folder;
    // The comma expression installs the profile store while the fixture is being built, ahead of
    // the members that follow and of any editor. The bool only gives the call a place among the
    // initialisers.
    bool storeSet = (CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini")))), true);
    ScriptedAnswerer answers;
    CPaperSet set;
    // Used from the front, so entries must be queued in the order in which the command opens its
    // dialogs.
    std::deque<std::function<int(QDialog&)>> dialogs;
    int unexpectedDialogs = 0;
};

}  // namespace

// ---- opening, pages and OK ---------------------------------------------------------------

TEST_F(KemEditerTest, OpensOnTheNamedPaperWithItsNewestBlockCurrent)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("はがき"));
    // Index 1 is B1, the block added last. The block list runs backwards: B1 stands in row 0 and
    // B0 in row 1.
    EXPECT_EQ(editor.CurrentBlockIndex(), 1);
    EXPECT_TRUE(editor.BlockListLastUsed());
    ASSERT_EQ(Blocks(editor)->topLevelItemCount(), 2);
    EXPECT_EQ(Blocks(editor)->topLevelItem(0)->text(0), QStringLiteral("B1"));
    EXPECT_EQ(Blocks(editor)->topLevelItem(1)->text(5), QStringLiteral("2個"));
    ASSERT_EQ(Papers(editor)->topLevelItemCount(), 2);
    EXPECT_EQ(Papers(editor)->topLevelItem(0)->text(0), QStringLiteral("A4ラベル"));
}

// Cancel comes first on purpose. Both rounds use the same set, so the second one starts from
// untouched defaults only if the first really left them alone; the other way round, the cancelled
// round would start from edited values.
TEST_F(KemEditerTest, EditedValuesReachTheSetOnlyOnOk)
{
    for (bool ok : {false, true}) {
        CKemEditer editor(&set, QStringLiteral("はがき"));
        Type(editor.PartsPage(), "1013", QStringLiteral("5"));
        Type(editor.PartsPage(), "1011", QStringLiteral("30.5"));
        Type(editor.SpacePage(), "1020", QStringLiteral("7"));
        Type(editor.SpacePage(), "1024", QStringLiteral("-2"));
        Type(editor.MultiLinePage(), "1090", QStringLiteral("3"));
        EXPECT_EQ(editor.CurrentBlock()->m_nCols, 5);
        // The count follows the edit at once: B0 still has 2 x 3 = 6 stickers and B1 now has 5 x 3
        // = 15, together 21 instead of 12.
        EXPECT_EQ(editor.CurrentPaper()->GetStickerCount(), 2 * 3 + 5 * 3);
        if (ok)
            editor.accept();
        else
            editor.reject();
        CPolyPaper* paper = set.FindByName(QStringLiteral("はがき"), false);
        ASSERT_NE(paper, nullptr);
        // B1 is the block the editor opened on, and so the one the typed values went to.
        const CPaperInfo* block = paper->GetBlock(1);
        EXPECT_EQ(block->m_nCols, ok ? 5 : 2);
        EXPECT_FLOAT_EQ(block->m_fWidth, ok ? 30.5f : 24.f);
        EXPECT_FLOAT_EQ(block->m_fLeft, ok ? 7.f : 19.f);
        EXPECT_FLOAT_EQ(block->m_fCutTop, ok ? -2.f : 0.f);
        EXPECT_FLOAT_EQ(block->m_fLineCount, ok ? 3.f : 0.f);
        EXPECT_EQ(paper->GetStickerCount(), ok ? 21 : 12);
    }
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(KemEditerTest, WhatTheFileKeepsSurvivesTheEditor)
{
    // These values are put on the set's paper before the editor takes it over. None of them is
    // edited below, so a copy step that forgot one would show here as a lost value.
    set.GetAt(0)->m_nOffered = 1;
    set.GetAt(0)->m_strCategory = QStringLiteral("@@@A@@@B");
    set.GetAt(0)->GetBlock(0)->m_strReserved = QStringLiteral("予約");
    CKemEditer editor(&set, QStringLiteral("はがき"));
    // One real edit makes sure that a changed paper is handed back, and not merely one that was
    // left alone.
    Type(editor.PaperPage(), "1015", QStringLiteral("150"));
    editor.accept();
    const CPolyPaper* paper = set.FindByName(QStringLiteral("はがき"), false);
    EXPECT_EQ(paper->m_nOffered, 1);
    EXPECT_EQ(paper->m_strCategory, QStringLiteral("@@@A@@@B"));
    EXPECT_EQ(paper->GetBlock(0)->m_strReserved, QStringLiteral("予約"));
}

TEST_F(KemEditerTest, OutOfRangeValuesAreRefusedNeverClamped)
{
    struct Case {
        QWidget* (*page)(CKemEditer&);
        const char* field;
        const char* typed;
        const char* message;
    };
    // The numbers lie just outside their range, for example 201 where 200 is the highest, and -1
    // where 0 is the lowest. The last case is no number at all and gets a message without a range.
    // The lambdas name QWidget* as their result so that every page fits the same function pointer.
    const Case cases[] = {
        {[](CKemEditer& e) -> QWidget* { return e.PartsPage(); }, "1014", "201", "0 から 200 までの整数を入力してください。"},
        {[](CKemEditer& e) -> QWidget* { return e.PartsPage(); }, "1011", "2000.5", "0 から 2000 までの数値を入力してください。"},
        {[](CKemEditer& e) -> QWidget* { return e.SpacePage(); }, "1019", "-1", "0 から 500 までの数値を入力してください。"},
        {[](CKemEditer& e) -> QWidget* { return e.SpacePage(); }, "1026", "501", "-500 から 500 までの数値を入力してください。"},
        {[](CKemEditer& e) -> QWidget* { return e.PaperPage(); }, "1016", "abc", "数値を入力してください。"},
    };
    for (const Case& c : cases) {
        CKemEditer editor(&set, QStringLiteral("はがき"));
        // The check of the focus widget further down needs an active window, so the editor is
        // really shown here, unlike in most other tests.
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        QWidget* page = c.page(editor);
        const QByteArray before = ArchiveBytes(*editor.CurrentPaper(), folder, QStringLiteral("before.kwa"));
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        // The answerer lives for the whole test, so messages of the previous case are dropped
        // before exactly one new message is expected.
        answers.messages.clear();
        answers.messageAnswers.enqueue(IDOK);
        Type(page, c.field, QString::fromUtf8(c.typed));
        // Runs whatever the refusal has left in the event queue, so that the focus has settled
        // before it is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(answers.MessageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.field;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed)) << "the text stays for mending";
        EXPECT_EQ(QApplication::focusWidget(), field) << c.field;
        // The whole archive is compared, so a value that was clamped and stored, or one that
        // landed in another field, would show as well.
        EXPECT_EQ(ArchiveBytes(*editor.CurrentPaper(), folder, QStringLiteral("after.kwa")), before) << c.field;
        // OK is refused as long as the value is.
        answers.messageAnswers.enqueue(IDOK);
        // Accepting checks the field once more and shows its message again, which is why a second
        // IDOK is queued. The dialog stays open, and only reject() closes it.
        editor.accept();
        EXPECT_TRUE(editor.isVisible());
        editor.reject();
    }
}

TEST_F(KemEditerTest, TypingHalfANumberSaysNothingAndEmptyFieldsKeepTheirValue)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    auto* margin = editor.SpacePage()->findChild<QLineEdit*>(QStringLiteral("1024"));
    // A lone minus sign is the first half of a negative number. An error at this point would make
    // it impossible to type one, so incomplete text is passed over in silence.
    margin->setText(QStringLiteral("-"));
    // Emitted by hand to imitate a keystroke, since setText alone does not raise it.
    emit margin->textEdited(margin->text());
    EXPECT_TRUE(answers.messages.isEmpty());
    margin->setText(QStringLiteral("-3"));
    emit margin->textEdited(margin->text());
    // The value is stored without leaving the field. This is the realtime behaviour that the
    // RealtimeUpdate entry set to 0 switches off in a later test.
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fCutTop, -3.f);
    // Leaving an empty field is no error and does not mean zero: the width stays at 24.
    Type(editor.PartsPage(), "1011", QString());
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fWidth, 24.f);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(KemEditerTest, PaperPageSetsNameAndSheetOfEveryBlock)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    Type(editor.PaperPage(), "1078", QStringLiteral("新はがき"));
    Type(editor.PaperPage(), "1015", QStringLiteral("210"));
    // The list follows the new name before OK. After OK the paper is found under that name.
    EXPECT_EQ(Papers(editor)->currentItem()->text(0), QStringLiteral("新はがき"));
    editor.accept();
    CPolyPaper* paper = set.FindByName(QStringLiteral("新はがき"), false);
    ASSERT_NE(paper, nullptr);
    EXPECT_FLOAT_EQ(paper->m_fSheetWidth, 210.f);
    // Each block keeps a sheet width of its own beside the paper's, so a change on the paper page
    // has to reach B0 and B1 as well as the paper.
    for (int i = 0; i < paper->GetBlockCount(); ++i)
        EXPECT_FLOAT_EQ(paper->GetBlock(i)->m_fSheetWidth, 210.f);
}

TEST_F(KemEditerTest, WithoutRealtimeTypingWaitsForFocusLoss)
{
    // Written before the editor is built, so that the setting is in place however early the editor
    // reads it.
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("RealtimeUpdate"), 0);
    CKemEditer editor(&set, QStringLiteral("はがき"));
    auto* edit = editor.PartsPage()->findChild<QLineEdit*>(QStringLiteral("1012"));
    edit->setText(QStringLiteral("40"));
    emit edit->textEdited(edit->text());
    // Typing alone leaves the default height of 17; the 40 only counts once the field loses the
    // focus.
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fHeight, 17.f);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fHeight, 40.f);
}

TEST_F(KemEditerTest, SpinButtonsStepWithinTheirRangeFromTheWarningMinimum)
{
    // The profile value becomes the lowest top margin the spin buttons will go to. From 7.5 the
    // first step down gives 6.5, the second would give 5.5 and stops at 6, and the third stays at
    // 6.
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("WARNA"), 6);
    set.GetAt(0)->GetBlock(1)->m_fTop = 7.5f;
    CKemEditer editor(&set, QStringLiteral("はがき"));
    // The list holds both buttons of the spin control despite its name. The second entry is the
    // one that steps down.
    const QList<QAbstractButton*> up =
        editor.SpacePage()->findChild<QWidget*>(QStringLiteral("spin1019"))->findChildren<QAbstractButton*>();
    ASSERT_EQ(up.size(), 2);
    QAbstractButton* down = up[1];
    down->click();
    EXPECT_EQ(FieldText(editor.SpacePage(), "1019"), QStringLiteral("6.5"));
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fTop, 6.5f);
    down->click();
    down->click();
    EXPECT_EQ(FieldText(editor.SpacePage(), "1019"), QStringLiteral("6"));
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fTop, 6.f);
}

// ---- templates and the ruled-line sample -------------------------------------------------

TEST_F(KemEditerTest, TemplatesGiveTheirSheetAndStickerSize)
{
    // The templates have to be on disk in the program folder before the editor is built, since its
    // combo boxes are filled from that file.
    CPaperSet templates;
    auto hagaki = MakePaper(QStringLiteral("はがき雛型"), 1);
    hagaki->SetSheetSize(100, 148);
    CPaperInfo* card = hagaki->GetBlock(0);
    card->m_strName = QStringLiteral("名刺");
    card->m_fWidth = 91;
    card->m_fHeight = 55;
    card->m_fCutLeft = 2;
    card->m_fCutBottom = 3;
    card->m_strShape = QStringLiteral("円形");
    templates.Add(std::move(hagaki));
    ASSERT_TRUE(templates.SaveFile(folder.File(QStringLiteral("template.knw"))));

    CKemEditer editor(&set, QStringLiteral("はがき"));
    CPaperComboBox* papers = editor.PaperPage()->Templates();
    // One entry for setting the values by hand, which comes first and is preselected, and one for
    // the saved template. Template rows therefore start at 1.
    ASSERT_EQ(papers->count(), 2);
    EXPECT_EQ(papers->itemText(0), QStringLiteral("自分で設定する"));
    EXPECT_EQ(papers->currentIndex(), 0);
    papers->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt raises only for a user's choice, so the
    // test raises it to have the template applied.
    emit papers->activated(1);
    EXPECT_FLOAT_EQ(editor.CurrentPaper()->m_fSheetHeight, 148.f);
    // As with typed sizes, the template's sheet goes to the blocks as well as to the paper.
    EXPECT_FLOAT_EQ(editor.CurrentPaper()->GetBlock(0)->m_fSheetWidth, 100.f);
    EXPECT_EQ(FieldText(editor.PaperPage(), "1016"), QStringLiteral("148"));

    CPaperComboBox* blocks = editor.PartsPage()->Templates();
    ASSERT_EQ(blocks->count(), 2);
    // The chosen row travels with the signal. The block template brings the sticker size, the cut
    // margins and the shape, and the fields are refreshed to match.
    emit blocks->activated(1);
    const CPaperInfo* block = editor.CurrentBlock();
    EXPECT_FLOAT_EQ(block->m_fWidth, 91.f);
    EXPECT_FLOAT_EQ(block->m_fCutLeft, 2.f);
    EXPECT_FLOAT_EQ(block->m_fCutBottom, 3.f);
    EXPECT_EQ(block->m_strShape, QStringLiteral("円形"));
    EXPECT_FLOAT_EQ(block->m_fLeft, 19.f) << "the origin is not the template's";
    EXPECT_EQ(FieldText(editor.PartsPage(), "1011"), QStringLiteral("91"));
    EXPECT_EQ(editor.PartsPage()->findChild<QComboBox*>(QStringLiteral("1225"))->currentText(), QStringLiteral("円形"));
}

TEST_F(KemEditerTest, TheRuledLineSampleFollowsTheFieldWithTheFocus)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    CLayoutSample* sample = editor.MultiLinePage()->Sample();
    // The field with mode 0 comes last, after mode 4, so the test shows that the sample goes back
    // to 0 and not just that it started there.
    const std::pair<const char*, int> fields[] = {{"1091", 1}, {"1025", 2}, {"1028", 3}, {"1024", 4}, {"1090", 0}};
    for (const auto& [id, mode] : fields) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(editor.MultiLinePage()->findChild<QLineEdit*>(QString::fromLatin1(id)), &in);
        EXPECT_EQ(sample->GetMode(), mode) << id;
    }
}

// ---- commands ----------------------------------------------------------------------------

TEST_F(KemEditerTest, AddsAndDeletesPapersAndBlocks)
{
    CKemEditer editor(&set, QStringLiteral("A4ラベル"));
    // The new block goes to the end and becomes current. The block list then counts as used last,
    // so the two remove commands below ask about the block and not about the paper.
    editor.OnCommand(KemEditerMenus::addBlock);
    EXPECT_EQ(editor.CurrentPaper()->GetBlockCount(), 2);
    EXPECT_EQ(editor.CurrentBlockIndex(), 1);
    EXPECT_EQ(editor.CurrentBlock()->m_strName, QStringLiteral("新規シール"));

    // Answering no has to leave both blocks in place before the same command is tried with yes.
    answers.messageAnswers.enqueue(IDNO);
    editor.OnCommand(KemEditerMenus::remove);
    EXPECT_EQ(editor.CurrentPaper()->GetBlockCount(), 2);
    answers.messageAnswers.enqueue(IDYES);
    editor.OnCommand(KemEditerMenus::remove);
    EXPECT_EQ(editor.CurrentPaper()->GetBlockCount(), 1);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("削除してよろしいですか？"));

    // Run twice to force a clash of names. The second paper gets " (2)" added, because papers are
    // looked up by name and two equal names could not be told apart.
    editor.OnCommand(KemEditerMenus::addPaper);
    editor.OnCommand(KemEditerMenus::addPaper);
    EXPECT_EQ(editor.EditedSet().GetCount(), 4);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("新規用紙 (2)")) << "the name is the key";
    EXPECT_EQ(editor.CurrentBlock()->m_strName, QStringLiteral("新規シール"));

    // The paper list was used last: delete takes the paper, the next row becomes current.
    ClickRow(Papers(editor), 0);
    // Stops the test if another paper is in row 0, because the deletion below would then remove
    // the wrong one.
    ASSERT_EQ(editor.CurrentPaperName(), QStringLiteral("A4ラベル"));
    answers.messageAnswers.enqueue(IDYES);
    editor.OnCommand(KemEditerMenus::remove);
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
    EXPECT_EQ(Find(editor, "A4ラベル"), nullptr);
    // The row that moved up into the place of the deleted one becomes current, so the editor is
    // not left pointing at the removed paper.
    EXPECT_EQ(editor.CurrentPaper(), paperOfRow(Papers(editor), 0));

    editor.accept();
    EXPECT_EQ(set.GetCount(), 3);
    EXPECT_NE(set.FindByName(QStringLiteral("新規用紙"), false), nullptr);
    EXPECT_EQ(set.FindByName(QStringLiteral("A4ラベル"), false), nullptr);
}

TEST_F(KemEditerTest, DeletingEveryPaperLeavesNoCurrentPaperAndDisablesItsCommands)
{
    CKemEditer editor(&set, QString());
    // Row 0 is right both times, because the remaining paper moves up after the first deletion.
    for (int i = 0; i < 2; ++i) {
        ClickRow(Papers(editor), 0);
        answers.messageAnswers.enqueue(IDYES);
        editor.OnCommand(KemEditerMenus::remove);
    }
    EXPECT_EQ(editor.EditedSet().GetCount(), 0);
    EXPECT_EQ(editor.CurrentPaper(), nullptr);
    // These commands need a current paper to work on. Adding a paper does not, and it is the way
    // out of an empty set.
    for (int command : {KemEditerMenus::copy, KemEditerMenus::remove, KemEditerMenus::rotate,
                        KemEditerMenus::exportPaper, KemEditerMenus::addBlock})
        EXPECT_FALSE(editor.IsCommandEnabled(command)) << command;
    EXPECT_TRUE(editor.IsCommandEnabled(KemEditerMenus::addPaper));
    // Called directly, past the check for enabled commands, to show that the method itself copes
    // with having no current paper.
    editor.OnAddBlock();
    editor.accept();
    EXPECT_EQ(set.GetCount(), 0);
}

TEST_F(KemEditerTest, CopyThenPasteAPaperOffersItUnderANewName)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    // A click on the paper list makes copy take the whole paper. Just after opening, the block
    // list counts as used last and copy would take blocks.
    ClickRow(Papers(editor), 1);
    editor.OnCommand(KemEditerMenus::copy);
    EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("paperclip.tmp"))));

    // The paste uses three answers in turn: a name that is taken, IDOK for the message that says
    // so, and a free name.
    AnswerName(QStringLiteral("はがき"));  // still taken: asked again
    answers.messageAnswers.enqueue(IDOK);
    AnswerName(QStringLiteral("はがき2"));
    editor.OnCommand(KemEditerMenus::paste);
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("「はがき」という名前の用紙は既にあります。\n別の名前を入力してください。")});
    ASSERT_EQ(editor.EditedSet().GetCount(), 3);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("はがき2"));
    // The two papers count as equal although their names differ, so the name plays no part in this
    // comparison.
    EXPECT_TRUE(editor.CurrentPaper()->HasSameContent(*Find(editor, "はがき")));
    EXPECT_TRUE(editor.BlockListLastUsed());

    // Cancelling the name leaves the set as it was.
    dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    // After the paste the block list counts as used last again, so the paper list has to be
    // clicked before another paper can be pasted.
    ClickRow(Papers(editor), 1);
    editor.OnCommand(KemEditerMenus::paste);
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
}

TEST_F(KemEditerTest, CopiedBlocksPasteIntoAnotherPaperOnItsSheet)
{
    set.GetAt(1)->SetSheetSize(300, 400);
    CKemEditer editor(&set, QStringLiteral("はがき"));
    QTreeWidget* blocks = Blocks(editor);
    blocks->topLevelItem(0)->setSelected(true);
    blocks->topLevelItem(1)->setSelected(true);
    // The click shrinks the selection to row 0, so row 1 is selected again afterwards. Without
    // that line only one block would be copied.
    ClickRow(blocks, 0);
    blocks->topLevelItem(1)->setSelected(true);
    editor.OnCommand(KemEditerMenus::copy);
    // Blocks have a clip file of their own, apart from the one for papers.
    EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("sheelclip.tmp"))));
    const QByteArray source = ArchiveBytes(*Find(editor, "はがき"), folder, QStringLiteral("source.kwa"));

    editor.SelectPaper(editor.EditedSet().IndexOf(Find(editor, "A4ラベル")));
    editor.OnCommand(KemEditerMenus::paste);
    const CPolyPaper* target = Find(editor, "A4ラベル");
    ASSERT_EQ(target->GetBlockCount(), 3);
    // Row 0 of the list is B1, so it is pasted first and gets index 1; B0 follows at index 2 and
    // ends up current.
    EXPECT_EQ(target->GetBlock(1)->m_strName, QStringLiteral("B1")) << "taken from the top row down";
    EXPECT_EQ(target->GetBlock(2)->m_strName, QStringLiteral("B0"));
    // The pasted blocks come from a paper with another sheet, but the target keeps its own 300 x
    // 400.
    EXPECT_FLOAT_EQ(target->m_fSheetWidth, 300.f);
    EXPECT_FLOAT_EQ(target->m_fSheetHeight, 400.f);
    // One block of its own and two pasted ones, each with 2 x 3 stickers.
    EXPECT_EQ(target->GetStickerCount(), 18);
    EXPECT_EQ(editor.CurrentBlockIndex(), 2);
    // Copying and pasting must not touch the paper the blocks came from, so its archive has to
    // match the one made before the paste.
    EXPECT_EQ(ArchiveBytes(*Find(editor, "はがき"), folder, QStringLiteral("source.kwa")), source);
}

TEST_F(KemEditerTest, PasteUnderANewNameNeedsExactlyOneCopiedPaper)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    // With no clip file there is nothing to rename. The command has to stop at its message; a name
    // dialog opened all the same would be counted as unexpected.
    QFile::remove(CPaperSet::ClipFilePath());
    answers.messageAnswers.enqueue(IDOK);
    editor.OnCommand(KemEditerMenus::pasteRenamed);
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("コピーされていないか複数の用紙がコピーされています。")});

    ClickRow(Papers(editor), 1);
    editor.OnCommand(KemEditerMenus::copy);
    dialogs.push_back([](QDialog& dialog) {
        // The cast to a reference throws if another dialog turns up, so this answer can't go on
        // with a wrong one.
        auto& input = dynamic_cast<CNameInputDlg&>(dialog);
        EXPECT_EQ(input.Edit()->text(), QStringLiteral("はがき")) << "prefilled with the copied paper's name";
        input.Edit()->setText(QStringLiteral("名刺 新"));
        input.accept();
        return int(QDialog::Accepted);
    });
    editor.OnCommand(KemEditerMenus::pasteRenamed);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("名刺 新"));
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
    EXPECT_EQ(editor.CurrentBlockIndex(), 1);

    Papers(editor)->topLevelItem(0)->setSelected(true);
    Papers(editor)->topLevelItem(1)->setSelected(true);
    // The signal is raised directly here and not through ClickRow, which would undo the selection
    // of two rows.
    emit Papers(editor)->itemClicked(Papers(editor)->topLevelItem(1), 0);
    editor.OnCommand(KemEditerMenus::copy);
    answers.messageAnswers.enqueue(IDOK);
    editor.OnCommand(KemEditerMenus::pasteRenamed);
    // Two copied papers can't share one new name, so the command shows its message a second time
    // and adds nothing.
    EXPECT_EQ(answers.MessageTexts().size(), 2);
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
}

TEST_F(KemEditerTest, TurningAPaperOrItsBlocks)
{
    set.GetAt(0)->SetSheetSize(100, 148);
    set.GetAt(0)->m_nOffered = 1;
    set.GetAt(0)->m_strCategory = QStringLiteral("@@@A@@@B");
    set.GetAt(0)->GetBlock(0)->m_strReserved = QStringLiteral("予約");
    // Worked out from the untouched paper before the editor opens, as an independent result to
    // hold the command against.
    auto expected = set.GetAt(0)->CreateRotated(1);
    CKemEditer editor(&set, QStringLiteral("はがき"));
    // With the paper list used last, the turn takes the whole paper: the 100 x 148 sheet becomes
    // 148 x 100 and the blocks turn with it.
    ClickRow(Papers(editor), 1);
    AnswerTurn("1170");
    editor.OnCommand(KemEditerMenus::rotate);
    const CPolyPaper* turned = Find(editor, "はがき");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(editor.CurrentPaper(), turned);
    EXPECT_FLOAT_EQ(turned->m_fSheetWidth, 148.f);
    EXPECT_FLOAT_EQ(turned->m_fSheetHeight, 100.f);
    expected->SetName(turned->GetName());
    EXPECT_TRUE(turned->HasSameContent(*expected));
    // What only the file keeps turns with the paper.
    EXPECT_EQ(turned->m_nOffered, 1);
    EXPECT_EQ(turned->m_strCategory, QStringLiteral("@@@A@@@B"));
    EXPECT_EQ(turned->GetBlock(0)->m_strReserved, QStringLiteral("予約"));

    // After the block list only the chosen block turns, on its own corner.
    ClickRow(Blocks(editor), 0);
    // A copy and not a pointer, because the command changes the current block and the old values
    // are needed afterwards.
    const CPaperInfo before = *editor.CurrentBlock();
    AnswerTurn("1171");
    editor.OnCommand(KemEditerMenus::rotate);
    const CPaperInfo* block = editor.CurrentBlock();
    // Two quarter turns are added and wrap around at four: a rotation of 1 becomes 3, and 3
    // becomes 1.
    EXPECT_EQ(block->m_nRotation, (before.m_nRotation + 2) % 4);
    EXPECT_FLOAT_EQ(block->m_fTop, before.m_fTop);
    EXPECT_FLOAT_EQ(block->m_fLeft, before.m_fLeft);
    // Turning a block leaves the sheet as it is, so the width of 148 from the first turn stays.
    EXPECT_FLOAT_EQ(block->m_fSheetWidth, 148.f);
    // Half a turn brings the lower cut margin to the top.
    EXPECT_FLOAT_EQ(block->m_fCutTop, before.m_fCutBottom);

    // Cancelling the turn changes nothing.
    dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    editor.OnCommand(KemEditerMenus::rotate);
    EXPECT_EQ(editor.CurrentBlock()->m_nRotation, (before.m_nRotation + 2) % 4);
}

TEST_F(KemEditerTest, ExportDeleteAndImportGiveTheSamePaperByteForByte)
{
    const QString archive = folder.TempPath() + QStringLiteral("はがき.kwa");
    // Papers as the program has them: read from its paper file.
    ASSERT_TRUE(set.SaveFile(folder.File(QStringLiteral("default.kem"))));
    // Reading the file back replaces the papers built in memory, so the archives compared below
    // come from papers that have already been through the file format once.
    ASSERT_EQ(set.LoadFile(folder.File(QStringLiteral("default.kem"))), PaperFileStatus::ok);
    CKemEditer editor(&set, QStringLiteral("はがき"));
    ClickRow(Papers(editor), 1);
    const QByteArray original = ArchiveBytes(*editor.CurrentPaper(), folder, QStringLiteral("original.kwa"));
    answers.fileAnswers.enqueue({archive});
    editor.OnCommand(KemEditerMenus::exportPaper);
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, UserPrompt::FileRequest::save);
    EXPECT_EQ(answers.fileRequests[0].filter, QStringLiteral("KWAファイル(*.kwa)|*.kwa||"));
    EXPECT_TRUE(answers.fileRequests[0].initialPath.endsWith(QStringLiteral("はがき")));
    // The folder of the chosen file is remembered in the profile. The import further down is then
    // expected to start from that same folder.
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("path_kemSave")), folder.TempPath());
    QFile exported(archive);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), original);

    // The paper is removed so that its name is free again. Only then can the import bring it back
    // under the old name without asking.
    answers.messageAnswers.enqueue(IDYES);
    editor.OnCommand(KemEditerMenus::remove);
    ASSERT_EQ(Find(editor, "はがき"), nullptr);
    answers.fileAnswers.enqueue({archive});
    editor.OnCommand(KemEditerMenus::importPaper);
    EXPECT_EQ(answers.fileRequests.last().filter, QStringLiteral("KWAファイル(*.kwa)|*.kwa|用紙ファイル(*.kem)|*.kem||"));
    EXPECT_EQ(answers.fileRequests.last().initialPath, folder.TempPath());
    ASSERT_NE(Find(editor, "はがき"), nullptr);
    EXPECT_EQ(editor.CurrentPaper(), Find(editor, "はがき"));
    EXPECT_EQ(ArchiveBytes(*editor.CurrentPaper(), folder, QStringLiteral("again.kwa")), original);

    // The same archive again: the name is taken, so it comes in under a new one.
    AnswerName(QStringLiteral("はがき 控え"));
    answers.fileAnswers.enqueue({archive});
    editor.OnCommand(KemEditerMenus::importPaper);
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("はがき 控え"));
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(KemEditerTest, AnImportedPaperWithoutStickersStillHasACurrentBlock)
{
    auto empty = MakePaper(QStringLiteral("空"), 1);
    empty->GetBlock(0)->m_nCols = 0;
    // Setting the columns directly does not touch the paper's sticker count, so it is worked out
    // again before the paper is saved.
    empty->RecountStickers();
    ASSERT_TRUE(SavePaperArchive(*empty, folder.File(QStringLiteral("empty.kwa"))));
    CKemEditer editor(&set, QStringLiteral("はがき"));
    answers.fileAnswers.enqueue({folder.File(QStringLiteral("empty.kwa"))});
    editor.OnCommand(KemEditerMenus::importPaper);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("空"));
    // The block is still there although it has 0 x 3 = 0 stickers. Choosing the current block by
    // its stickers would find none and leave the parts page without anything to show.
    ASSERT_NE(editor.CurrentBlock(), nullptr);
    EXPECT_EQ(FieldText(editor.PartsPage(), "1013"), QStringLiteral("0"));
}

TEST_F(KemEditerTest, ImportFromAPaperFileTakesThePapersChosenInTheList)
{
    CPaperSet file;
    file.Add(MakePaper(QStringLiteral("X"), 1));
    file.Add(MakePaper(QStringLiteral("A4ラベル"), 2));
    file.Add(MakePaper(QStringLiteral("Y"), 1));
    ASSERT_TRUE(file.SaveFile(folder.File(QStringLiteral("other.kem"))));
    CKemEditer editor(&set, QStringLiteral("はがき"));
    dialogs.push_back([](QDialog& dialog) {
        auto& list = dynamic_cast<CPaperListDlg&>(dialog);
        // The dialog is not executed by the runner, so its setup is started by hand before the
        // rows are read.
        EXPECT_TRUE(list.OnInitDialog());
        auto* rows = list.findChild<QTreeWidget*>(QStringLiteral("1308"));
        // The last paper of the file stands in the top row.
        EXPECT_EQ(rows->topLevelItem(0)->text(1), QStringLiteral("Y"));
        // Rows 0 and 1 are Y and A4ラベル, the last two papers of the file; X in row 2 stays
        // unselected and must not be imported.
        rows->topLevelItem(0)->setSelected(true);
        rows->topLevelItem(1)->setSelected(true);
        list.accept();
        return int(QDialog::Accepted);
    });
    // Queued after the answer for the list, because the name is asked for only once papers are
    // chosen. One name is enough: A4ラベル is taken, Y is free.
    AnswerName(QStringLiteral("A4ラベル 2"));
    answers.fileAnswers.enqueue({folder.File(QStringLiteral("other.kem"))});
    editor.OnCommand(KemEditerMenus::importPaper);
    EXPECT_EQ(editor.EditedSet().GetCount(), 4);
    EXPECT_NE(Find(editor, "Y"), nullptr);
    EXPECT_EQ(Find(editor, "X"), nullptr);
    ASSERT_NE(Find(editor, "A4ラベル 2"), nullptr);
    EXPECT_EQ(Find(editor, "A4ラベル 2")->GetBlockCount(), 2);
    EXPECT_EQ(Find(editor, "A4ラベル")->GetBlockCount(), 1) << "the user's paper stays as it was";

    // A file without papers shows no list.
    ASSERT_TRUE(CPaperSet().SaveFile(folder.File(QStringLiteral("none.kem"))));
    answers.fileAnswers.enqueue({folder.File(QStringLiteral("none.kem"))});
    // No answer is queued for a dialog, so an empty list that opened all the same would be counted
    // and fail the test in TearDown.
    editor.OnCommand(KemEditerMenus::importPaper);
    EXPECT_EQ(editor.EditedSet().GetCount(), 4);
}

TEST_F(KemEditerTest, MergingAPaperFileAddsNewPapersAndRenamesChangedOnes)
{
    CPaperSet file;
    file.Add(set.GetAt(0)->ExactCopy());                     // the same paper: nothing to do
    file.Add(MakePaper(QStringLiteral("A4ラベル"), 3));      // same name, other layout
    file.Add(MakePaper(QStringLiteral("新しい用紙"), 1));
    ASSERT_TRUE(file.SaveFile(folder.File(QStringLiteral("merge.kem"))));
    CKemEditer editor(&set, QStringLiteral("はがき"));
    answers.fileAnswers.enqueue({folder.File(QStringLiteral("merge.kem"))});
    AnswerName(QStringLiteral("A4ラベル 新"));
    answers.messageAnswers.enqueue(IDOK);
    editor.OnCommand(KemEditerMenus::mergeFile);
    EXPECT_EQ(answers.fileRequests.last().filter, QStringLiteral("KEMファイル(*.kem)|*.kem||"));
    // Merging remembers its folder under a key of its own, apart from the one used for export.
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Nolu"), QStringLiteral("PaperMutualPerfectize")),
              folder.Path());
    // Of the three papers in the file two are reported, each name followed by a line break. The
    // identical one is neither counted nor asked about.
    EXPECT_EQ(answers.MessageTexts(),
              QStringList{PaperMergedMessage(2, QStringLiteral("A4ラベル 新\n新しい用紙\n"))});
    EXPECT_EQ(editor.EditedSet().GetCount(), 4);
    EXPECT_EQ(Find(editor, "A4ラベル")->GetBlockCount(), 1);
    EXPECT_EQ(Find(editor, "A4ラベル 新")->GetBlockCount(), 3);

    // A file that can't be read gives a message and leaves the four papers as they were.
    folder.WriteFile(QStringLiteral("junk.kem"), "junk");
    answers.fileAnswers.enqueue({folder.File(QStringLiteral("junk.kem"))});
    answers.messageAnswers.enqueue(IDOK);
    editor.OnCommand(KemEditerMenus::mergeFile);
    EXPECT_EQ(answers.MessageTexts().last(), QStringLiteral("用紙ファイルのオープンに失敗しました。"));
    EXPECT_EQ(editor.EditedSet().GetCount(), 4);
}

TEST_F(KemEditerTest, TheSupportedPaperListsAreWrittenInCodePage932)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    editor.OnCommand(KemEditerMenus::paperLists);
    const QByteArray byMaker = folder.ReadFile(QStringLiteral("対応用紙リスト.txt"));
    const QByteArray byUse = folder.ReadFile(QStringLiteral("対応用紙リスト(用途別).txt"));
    // "[その他]" and "はがき" in Shift-JIS.
    EXPECT_TRUE(byMaker.contains("[\x82\xBB\x82\xCC\x91\xBC]\r\n\x82\xCD\x82\xAA\x82\xAB,\r\n"));
    EXPECT_TRUE(byUse.startsWith("\x91\xCE\x89\x9E\x97\x70\x8E\x86\x83\x8A\x83\x58\x83\x67(\x97\x70\x93\x72\x95\xCA) "));
    // In UTF-8 each of the three characters of はがき starts with these two bytes, so finding them
    // would mean that the text was written in the wrong encoding.
    EXPECT_FALSE(byMaker.contains("\xE3\x81")) << "no UTF-8";
}

TEST_F(KemEditerTest, SearchSelectsByExactThenPartialNameAndShowsFilteredPapers)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    auto* makers = editor.findChild<QComboBox*>(QStringLiteral("1225"));
    // The filter leaves only はがき in the list, so the search below has to find a paper that is
    // hidden at the moment.
    makers->setCurrentIndex(makers->findText(QStringLiteral("その他")));
    ASSERT_EQ(Papers(editor)->topLevelItemCount(), 1);
    auto* search = editor.findChild<QLineEdit*>(QStringLiteral("1090"));
    search->setText(QStringLiteral("A4"));
    // No paper is called exactly A4, so the partial match decides. The maker filter is then set
    // back to showing everything; otherwise the current paper would have no row.
    editor.OnSearch();
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("A4ラベル"));
    EXPECT_EQ(Papers(editor)->topLevelItemCount(), 2);
    EXPECT_EQ(makers->currentText(), QStringLiteral(" 全て表示"));
    search->setText(QStringLiteral("ない"));
    // A search without a result asks a question. No keeps the current paper, and the next test
    // answers yes.
    answers.messageAnswers.enqueue(IDNO);
    editor.OnSearch();
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("A4ラベル"));
    EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("[ない]で検索しましたが")));
}

TEST_F(KemEditerTest, MissingSearchAnsweredYesRunsTheWizardWhosePaperIsAdded)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    editor.findChild<QLineEdit*>(QStringLiteral("1090"))->setText(QStringLiteral("ない"));
    answers.messageAnswers.enqueue(IDYES);
    dialogs.push_back([](QDialog& dialog) {
        auto& wizard = dynamic_cast<CNewPaperWizard&>(dialog);
        // The answer fills the wizard's paper directly instead of going through its pages.
        // Returning Accepted is what makes the editor add it.
        wizard.Paper()->SetName(QStringLiteral("ない"));
        wizard.Paper()->CreateBlocks(2, true);
        return int(QDialog::Accepted);
    });
    editor.OnSearch();
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("ない"));
    EXPECT_EQ(editor.CurrentPaper()->m_strCategory, QString());
    // Two blocks were created, and as on opening the last one, with index 1, is current.
    EXPECT_EQ(editor.CurrentBlockIndex(), 1);
}

// ---- menus, keys and popups --------------------------------------------------------------

TEST_F(KemEditerTest, TheMenuBarEnablesEveryCommandButTheFolderOnes)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    QList<int> enabled, disabled;
    for (QAction* popup : editor.MenuBar()->actions()) {
        // The signal is raised by hand before the states are read, as opening the menu would do,
        // so that the entries can be brought up to date.
        emit popup->menu()->aboutToShow();
        for (QAction* action : popup->menu()->actions())
            if (!action->isSeparator())
                (action->isEnabled() ? enabled : disabled).append(action->data().toInt());
    }
    // Sorted so that the comparison does not depend on the order of the entries in the menus.
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, (QList<int>{32863, 32864, 32865, 32866, 32868, 32870, 32871, 32872, 32873, 32911, 32957, 32962}));
    std::sort(disabled.begin(), disabled.end());
    EXPECT_EQ(disabled, (QList<int>{32874, 32890, 32891}));
}

TEST_F(KemEditerTest, KeysActOnTheEditorsOwnControlsOnly)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    ClickRow(Papers(editor), 1);
    QTest::keyClick(Papers(editor), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(CPaperSet::ClipFilePath()));
    // Removed so that the check after the next two keys can tell whether one of them copied again.
    QFile::remove(CPaperSet::ClipFilePath());

    // On the lists a bare letter can be a command, as R is below. In a text field it has to stay
    // text: this C ends up in the search box and copies nothing.
    QTest::keyClick(editor.findChild<QLineEdit*>(QStringLiteral("1090")), Qt::Key_C);
    QTest::keyClick(editor.PaperPage()->findChild<QLineEdit*>(QStringLiteral("1078")), Qt::Key_C);
    EXPECT_FALSE(QFile::exists(CPaperSet::ClipFilePath()));
    EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("1090"))->text(), QStringLiteral("c"));

    answers.messageAnswers.enqueue(IDNO);
    QTest::keyClick(Blocks(editor), Qt::Key_Delete);
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("削除してよろしいですか？")});
    // R and Shift+W are checked through the queue: if a key did nothing, its answer would be left
    // over and TearDown would fail.
    AnswerTurn("1169");
    QTest::keyClick(Blocks(editor), Qt::Key_R);
    dialogs.push_back([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CNewPaperWizard*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(Papers(editor), Qt::Key_W, Qt::ShiftModifier);
}

TEST_F(KemEditerTest, ContextMenusFollowTheRowUnderTheClick)
{
    CKemEditer editor(&set, QStringLiteral("A4ラベル"));
    editor.resize(1000, 760);
    editor.show();
    // The positions of rows and empty areas are only meaningful once the window is laid out, so
    // the test waits for it to appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QList<QList<int>> shown;
    // The runner below sees this variable by reference, so changing it later changes what is
    // picked. At 0 no entry matches, and the menu closes without a choice.
    int choose = 0;
    SetPopupMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
        QList<int> commands;
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            commands.append(action->data().toInt());
            if (action->data().toInt() == choose)
                chosen = action;
        }
        shown.append(commands);
        return chosen;
    });
    QTreeWidget* blocks = Blocks(editor);
    QTreeWidget* papers = Papers(editor);
    emit blocks->customContextMenuRequested(blocks->visualItemRect(blocks->topLevelItem(0)).center());
    // A point near the lower edge lies below the rows. There the block list offers only paste, and
    // the paper list in the next call opens no menu at all.
    emit blocks->customContextMenuRequested(QPoint(5, blocks->viewport()->height() - 5));
    emit papers->customContextMenuRequested(QPoint(5, papers->viewport()->height() - 5));
    choose = KemEditerMenus::copy;
    emit papers->customContextMenuRequested(papers->visualItemRect(papers->topLevelItem(1)).center());
    // Four requests give three menus, because the one on the empty part of the paper list shows
    // nothing.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], (QList<int>{32863, 32865, 32866}));
    EXPECT_EQ(shown[1], (QList<int>{32864}));
    EXPECT_EQ(shown[2], (QList<int>{32863, 32864, 32865, 32866, 32868, 32962}));
    // The paper under the click became current and was copied as a paper.
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("はがき"));
    CPaperSet clip;
    // Read back from the clip file to show that a paper was copied, although the block list was
    // the one in use when the editor opened.
    ASSERT_TRUE(clip.PasteFromClipFile());
    ASSERT_EQ(clip.GetCount(), 1);
    EXPECT_EQ(clip.GetAt(0)->GetName(), QStringLiteral("はがき"));
}

// ---- the preview and the block drag -------------------------------------------------------

TEST_F(KemEditerTest, DraggingABlockMovesItAndARightClickPutsItBack)
{
    CPaperSet one;
    auto paper = std::make_unique<CPolyPaper>();
    paper->AddBlock(std::make_unique<CPaperInfo>(10, 10, 0, 0, 1, 1, 80, 80, 100, 100, QStringLiteral("大"), 0, 0, 0, 0,
                                                 0, 0, 0, 0, 0, CPaperInfo::RectangleShape(), 0),
                    QStringLiteral("正方形"), true);
    one.Add(std::move(paper));
    QList<int> prompts;
    CKemEditer editor(&one, QStringLiteral("正方形"));
    editor.SetStatusPrompt([&prompts](int id) { prompts.append(id); });
    editor.resize(1000, 760);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    CPaperPreview* preview = editor.Preview();
    // The top 40 pixels belong to the band, so this is the middle of the area beneath it. With a
    // height of 440 that is y = 240.
    const QPoint centre(preview->width() / 2, (preview->height() + 40) / 2);

    // The pointer first goes to a corner away from the block and then onto it, so that each move
    // brings a prompt of its own and the last two can be compared.
    QTest::mouseMove(preview, QPoint(2, preview->height() - 2));
    QTest::mouseMove(preview, centre);
    ASSERT_GE(prompts.size(), 2);
    EXPECT_EQ(prompts[prompts.size() - 2], 61480);
    EXPECT_EQ(prompts.last(), 61447);

    for (bool undo : {false, true}) {
        const CPaperInfo* block = editor.CurrentBlock();
        // Kept as numbers, because the drag changes the block itself. The second round starts from
        // where the first one left it.
        const float top = block->m_fTop, left = block->m_fLeft;
        QTest::mousePress(preview, Qt::LeftButton, {}, centre);
        // The block follows while the button is still down: 12 pixels right and 3 up give left +
        // 12 and top - 3. The field on the space page follows too.
        QTest::mouseMove(preview, centre + QPoint(12, -3));
        EXPECT_EQ(prompts.last(), 61448);
        EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fLeft, left + 12);
        EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fTop, top - 3);
        EXPECT_EQ(FieldText(editor.SpacePage(), "1020"), QString::number(left + 12));
        if (undo)
            QTest::mousePress(preview, Qt::RightButton, {}, centre + QPoint(12, -3));
        // The left button is let go after the right click as well. That release must not put the
        // cancelled move back in force.
        QTest::mouseRelease(preview, Qt::LeftButton, {}, centre + QPoint(12, -3));
        EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fLeft, undo ? left : left + 12);
        EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fTop, undo ? top : top - 3);
    }
    EXPECT_TRUE(editor.BlockListLastUsed());
}

TEST_F(KemEditerTest, ThePreviewShowsThePaperUnderItsBand)
{
    CKemEditer editor(&set, QStringLiteral("A4ラベル"));
    editor.resize(1000, 760);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    CPaperPreview* preview = editor.Preview();
    QImage image(preview->size(), QImage::Format_RGB32);
    preview->render(&image);
    // The current block's stickers are outlined in blue.
    int blue = 0;
    // Counting starts at row 40 to leave out the band, so that only the drawing of the paper is
    // searched for pure blue.
    for (int y = 40; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixel(x, y) == qRgb(0, 0, 255);
    // A lower limit is enough to show that outlines are drawn; the exact number depends on the
    // size at which the paper is painted.
    EXPECT_GT(blue, 100);
    // The band: white along its top edge, black along its bottom edge.
    EXPECT_EQ(image.pixel(20, 0), qRgb(255, 255, 255));
    // The band takes up rows 0 to 37, which puts its lower edge just above the area searched for
    // blue.
    EXPECT_EQ(image.pixel(20, 37), qRgb(0, 0, 0));
}
