#include "paper/KemEditer.h"

#include "paper/KemEditerPages.h"
#include "paper/PaperInfo.h"
#include "paper/PolyPaper.h"
#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "platform/UserPrompt.h"
#include "support/TempProgramFolder.h"

#include "paper/KemwizPages.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CPolyPaper> MakePaper(const QString& name, int blocks)
{
    auto paper = std::make_unique<CPolyPaper>();
    for (int i = 0; i < blocks; ++i) {
        auto block = std::make_unique<CPaperInfo>();
        block->m_strName = QStringLiteral("B%1").arg(i);
        block->m_nCols = 2;
        block->m_nRows = 3;
        paper->AddBlock(std::move(block), QString(), true);
    }
    paper->SetName(name);
    return paper;
}

class KemEditerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.Add(MakePaper(QStringLiteral("はがき"), 2));
        set.Add(MakePaper(QStringLiteral("A4ラベル"), 1));
    }
    // Types into a page's edit and leaves it, as the user does.
    static void Type(QWidget* page, const char* id, const QString& text)
    {
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
        emit edit->editingFinished();
    }
    TempProgramFolder folder;
    bool storeSet = (CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini")))), true);
    ScriptedAnswerer answers;
    CPaperSet set;
};

} // namespace

TEST_F(KemEditerTest, OpensOnTheNamedPaperWithItsNewestBlockCurrent)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("はがき"));
    EXPECT_EQ(editor.CurrentBlockIndex(), 1);
    auto* blocks = editor.findChild<QTreeWidget*>(QStringLiteral("1220"));
    ASSERT_EQ(blocks->topLevelItemCount(), 2);
    EXPECT_EQ(blocks->topLevelItem(0)->text(0), QStringLiteral("B1"));
    EXPECT_EQ(blocks->topLevelItem(1)->text(5), QStringLiteral("2個"));
    auto* papers = editor.findChild<QTreeWidget*>(QStringLiteral("1221"));
    ASSERT_EQ(papers->topLevelItemCount(), 2);
    EXPECT_EQ(papers->topLevelItem(0)->text(0), QStringLiteral("A4ラベル"));
}

TEST_F(KemEditerTest, EditedBlockValuesReachTheSetOnlyOnOk)
{
    for (bool ok : {false, true}) {
        CKemEditer editor(&set, QStringLiteral("はがき"));
        Type(editor.PartsPage(), "1013", QStringLiteral("5"));
        Type(editor.PartsPage(), "1011", QStringLiteral("30.5"));
        Type(editor.SpacePage(), "1020", QStringLiteral("7"));
        Type(editor.SpacePage(), "1024", QStringLiteral("-2"));
        Type(editor.MultiLinePage(), "1090", QStringLiteral("3"));
        EXPECT_EQ(editor.CurrentBlock()->m_nCols, 5);
        EXPECT_EQ(editor.CurrentPaper()->GetStickerCount(), 2 * 3 + 5 * 3);
        if (ok)
            editor.accept();
        else
            editor.reject();
        CPolyPaper* paper = set.FindByName(QStringLiteral("はがき"), false);
        ASSERT_NE(paper, nullptr);
        const CPaperInfo* block = paper->GetBlock(1);
        EXPECT_EQ(block->m_nCols, ok ? 5 : 2);
        EXPECT_FLOAT_EQ(block->m_fWidth, ok ? 30.5f : 24.f);
        EXPECT_FLOAT_EQ(block->m_fLeft, ok ? 7.f : 19.f);
        EXPECT_FLOAT_EQ(block->m_fCutTop, ok ? -2.f : 0.f);
        EXPECT_FLOAT_EQ(block->m_fLineCount, ok ? 3.f : 0.f);
        EXPECT_EQ(paper->GetStickerCount(), ok ? 21 : 12);
    }
}

TEST_F(KemEditerTest, EmptyOrOutOfRangeFieldsAreSafe)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    Type(editor.PartsPage(), "1011", QString());
    Type(editor.PartsPage(), "1014", QStringLiteral("99999"));
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fWidth, 24.f);
    EXPECT_EQ(editor.CurrentBlock()->m_nRows, 200);
}

TEST_F(KemEditerTest, PaperPageSetsNameAndSheetOfEveryBlock)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    Type(editor.PaperPage(), "1078", QStringLiteral("新はがき"));
    Type(editor.PaperPage(), "1015", QStringLiteral("210"));
    editor.accept();
    CPolyPaper* paper = set.FindByName(QStringLiteral("新はがき"), false);
    ASSERT_NE(paper, nullptr);
    EXPECT_FLOAT_EQ(paper->m_fSheetWidth, 210.f);
    for (int i = 0; i < paper->GetBlockCount(); ++i)
        EXPECT_FLOAT_EQ(paper->GetBlock(i)->m_fSheetWidth, 210.f);
}

TEST_F(KemEditerTest, AddsAndDeletesPapersAndBlocks)
{
    CKemEditer editor(&set, QStringLiteral("A4ラベル"));
    editor.OnAddBlock();
    EXPECT_EQ(editor.CurrentPaper()->GetBlockCount(), 2);
    EXPECT_EQ(editor.CurrentBlockIndex(), 1);
    EXPECT_EQ(editor.CurrentBlock()->m_strName, QStringLiteral("新規シール"));

    answers.messageAnswers.enqueue(IDNO);
    editor.OnDelete(true);
    EXPECT_EQ(editor.CurrentPaper()->GetBlockCount(), 2);
    answers.messageAnswers.enqueue(IDYES);
    editor.OnDelete(true);
    EXPECT_EQ(editor.CurrentPaper()->GetBlockCount(), 1);
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("削除してよろしいですか？"));

    editor.OnAddPaper();
    EXPECT_EQ(editor.EditedSet().GetCount(), 3);
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("新規用紙"));
    EXPECT_EQ(editor.CurrentBlock()->m_strName, QStringLiteral("新規シール"));

    editor.SelectPaper(editor.EditedSet().IndexOf(editor.EditedSet().FindByName(QStringLiteral("はがき"), false)));
    answers.messageAnswers.enqueue(IDYES);
    editor.OnDelete(false);
    EXPECT_EQ(editor.EditedSet().GetCount(), 2);
    EXPECT_EQ(editor.EditedSet().FindByName(QStringLiteral("はがき"), false), nullptr);
    EXPECT_NE(editor.CurrentPaper(), nullptr);

    editor.accept();
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_NE(set.FindByName(QStringLiteral("新規用紙"), false), nullptr);
    EXPECT_EQ(set.FindByName(QStringLiteral("はがき"), false), nullptr);
}

TEST_F(KemEditerTest, DeletingEveryPaperLeavesNoCurrentPaper)
{
    CKemEditer editor(&set, QString());
    for (int i = 0; i < 3; ++i) {
        answers.messageAnswers.enqueue(IDYES);
        editor.OnDelete(false);
    }
    EXPECT_EQ(editor.EditedSet().GetCount(), 0);
    EXPECT_EQ(editor.CurrentPaper(), nullptr);
    editor.OnAddBlock();
    editor.accept();
    EXPECT_EQ(set.GetCount(), 0);
}

TEST_F(KemEditerTest, WithoutRealtimeTypingWaitsForFocusLoss)
{
    CProfileHelper::WriteProfileInt(QStringLiteral("Paper"), QStringLiteral("RealtimeUpdate"), 0);
    CKemEditer editor(&set, QStringLiteral("はがき"));
    auto* edit = editor.PartsPage()->findChild<QLineEdit*>(QStringLiteral("1012"));
    edit->setText(QStringLiteral("40"));
    emit edit->textEdited(edit->text());
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fHeight, 17.f);
    emit edit->editingFinished();
    EXPECT_FLOAT_EQ(editor.CurrentBlock()->m_fHeight, 40.f);
}

TEST_F(KemEditerTest, SearchSelectsByExactThenPartialName)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    auto* search = editor.findChild<QLineEdit*>(QStringLiteral("1090"));
    search->setText(QStringLiteral("A4"));
    editor.OnSearch();
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("A4ラベル"));
    search->setText(QStringLiteral("ない"));
    answers.messageAnswers.enqueue(IDNO);
    editor.OnSearch();
    EXPECT_EQ(editor.CurrentPaperName(), QStringLiteral("A4ラベル"));
    EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("[ない]で検索しましたが")));
}

TEST_F(KemEditerTest, MissingSearchAnsweredYesOpensTheWizard)
{
    CKemEditer editor(&set, QStringLiteral("はがき"));
    editor.findChild<QLineEdit*>(QStringLiteral("1090"))->setText(QStringLiteral("ない"));
    answers.messageAnswers.enqueue(IDYES);
    bool wizardShown = false;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&wizardShown] {
        if (auto* wizard = qobject_cast<CNewPaperWizard*>(QApplication::activeModalWidget())) {
            wizardShown = true;
            wizard->reject();
        }
    });
    closer.start();
    editor.OnSearch();
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(editor.EditedSet().GetCount(), 2);
}
