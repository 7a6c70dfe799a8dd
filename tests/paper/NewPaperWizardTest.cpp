#include "paper/NewPaperWizard.h"

#include "common/ProfileHelper.h"
#include "paper/LayoutSample.h"
#include "paper/PaperComboBox.h"
#include "paper/PaperInfo.h"
#include "paper/PaperPreview.h"
#include "paper/PaperSet.h"
#include "paper/PolyPaper.h"
#include "paper/PropMultiLine.h"
#include "paper/PropParts.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "platform/UserPrompt.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NewPaperWizardTest : public ::testing::Test {
protected:
    static void Type(QWidget* page, const char* id, const QString& text)
    {
        auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
        emit edit->textEdited(text);
    }
    static QString Text(QWidget* page, const char* id)
    {
        return page->findChild<QLineEdit*>(QString::fromLatin1(id))->text();
    }
    // Walks to page 3/7 with the given number of groups on a 100 x 148 mm paper.
    void ToGroups(CNewPaperWizard& wizard, int groups)
    {
        wizard.Next();
        Type(wizard.Page(CNewPaperWizard::paperPage), "1078", QStringLiteral("名刺"));
        Type(wizard.Page(CNewPaperWizard::paperPage), "1015", QStringLiteral("100"));
        Type(wizard.Page(CNewPaperWizard::paperPage), "1016", QStringLiteral("148"));
        wizard.Next();
        Type(wizard.Page(CNewPaperWizard::countPage), "1090", QString::number(groups));
        answers.messageAnswers.enqueue(IDYES);
        wizard.Next();
    }
    QString Progress(CNewPaperWizard& wizard, int page)
    {
        return wizard.Page(page)->findChild<QLabel*>(QStringLiteral("1178"))->text();
    }
    TempProgramFolder folder;
    bool storeSet = (CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini")))), true);
    ScriptedAnswerer answers;
    CPaperSet known;
};

}  // namespace

TEST_F(NewPaperWizardTest, ThePagesRunOneToSevenAndBack)
{
    CNewPaperWizard wizard(&known);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("用紙作成ウィザード"));
    ToGroups(wizard, 1);
    QStringList titles;
    for (int page = CNewPaperWizard::sheelPage; page <= CNewPaperWizard::categoryPage; ++page) {
        ASSERT_EQ(wizard.CurrentPage(), page);
        titles.append(wizard.windowTitle());
        wizard.Next();
        if (page == CNewPaperWizard::categoryPage)
            break;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("用紙作成ウィザード 3/7"), QStringLiteral("用紙作成ウィザード 4/7"),
                                   QStringLiteral("用紙作成ウィザード 5/7"), QStringLiteral("用紙作成ウィザード 6/7"),
                                   QStringLiteral("用紙作成ウィザード 7/7")}));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    CNewPaperWizard again(&known);
    ToGroups(again, 1);
    for (int i = 0; i < 4; ++i)
        again.Next();
    ASSERT_EQ(again.CurrentPage(), CNewPaperWizard::categoryPage);
    EXPECT_EQ(again.findChild<QPushButton*>(QStringLiteral("12324"))->text(), QStringLiteral("作成"));
    QStringList back;
    for (int i = 0; i < 4; ++i) {
        again.Back();
        back.append(again.windowTitle());
    }
    EXPECT_EQ(back, (QStringList{QStringLiteral("用紙作成ウィザード 6/7"), QStringLiteral("用紙作成ウィザード 5/7"),
                                 QStringLiteral("用紙作成ウィザード 4/7"), QStringLiteral("用紙作成ウィザード 3/7")}));
    answers.messageAnswers.enqueue(IDYES);
    again.Back();
    EXPECT_EQ(again.windowTitle(), QStringLiteral("用紙作成ウィザード 2/7"));
    again.Back();
    EXPECT_EQ(again.windowTitle(), QStringLiteral("用紙作成ウィザード 1/7"));
    EXPECT_EQ(Text(again.Page(CNewPaperWizard::paperPage), "1078"), QStringLiteral("名刺"));
}

TEST_F(NewPaperWizardTest, EmptyNameKeepsThePaperPageWithTheFocusOnTheName)
{
    CNewPaperWizard wizard(&known);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::paperPage);
    answers.messageAnswers.enqueue(IDOK);
    wizard.Next();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::paperPage);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("用紙名を入力してください"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("1078"));
}

TEST_F(NewPaperWizardTest, TwoGroupsAreWalkedInTurnAndMakeThePaper)
{
    CNewPaperWizard wizard(&known);
    ToGroups(wizard, 2);
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    EXPECT_EQ(Progress(wizard, CNewPaperWizard::sheelPage), QStringLiteral("現在、2グループ中、1個目のシールグループを作成中"));
    Type(wizard.Page(CNewPaperWizard::sheelPage), "1013", QStringLiteral("3"));
    Type(wizard.Page(CNewPaperWizard::sheelPage), "1014", QStringLiteral("4"));
    EXPECT_EQ(wizard.Paper()->GetStickerCount(), 12 + 1);
    wizard.Next();
    Type(wizard.Page(CNewPaperWizard::cutPage), "1019", QStringLiteral("8"));
    wizard.Next();
    Type(wizard.Page(CNewPaperWizard::confirmPage), "1026", QStringLiteral("-1.5"));
    wizard.Next();
    Type(wizard.Page(CNewPaperWizard::linePage), "1090", QStringLiteral("4"));
    answers.messageAnswers.enqueue(IDYES);
    wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    EXPECT_EQ(wizard.CurrentGroup(), 1);
    EXPECT_EQ(Progress(wizard, CNewPaperWizard::confirmPage), QStringLiteral("現在、2グループ中、2個目のシールグループを作成中"));
    EXPECT_EQ(Text(wizard.Page(CNewPaperWizard::sheelPage), "1013"), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        wizard.Next();
    const int questions = answers.messages.size();
    wizard.Next();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::categoryPage);
    EXPECT_EQ(answers.messages.size(), questions);
    wizard.Next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    std::unique_ptr<CPolyPaper> paper = wizard.TakePaper();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetName(), QStringLiteral("名刺"));
    ASSERT_EQ(paper->GetBlockCount(), 2);
    const CPaperInfo* first = paper->GetBlock(0);
    EXPECT_FLOAT_EQ(first->m_fTop, 8.f);
    EXPECT_FLOAT_EQ(first->m_fCutBottom, -1.5f);
    EXPECT_FLOAT_EQ(first->m_fLineCount, 4.f);
    EXPECT_EQ(first->m_strShape, QStringLiteral("四角形"));
    EXPECT_EQ(paper->GetStickerCount(), 12 + 1);
    EXPECT_FLOAT_EQ(paper->m_fSheetHeight, 148.f);
    EXPECT_TRUE(wizard.Category().isEmpty());
    EXPECT_EQ(CProfileHelper::GetProfileString(QStringLiteral("Paper"), QStringLiteral("LastPaper")), QStringLiteral("名刺"));
    EXPECT_EQ(CProfileHelper::GetProfileInt(QStringLiteral("Paper"), QStringLiteral("LastY"), 0), 148);
}

TEST_F(NewPaperWizardTest, ARefusedValueKeepsThePage)
{
    CNewPaperWizard wizard(&known);
    ToGroups(wizard, 1);
    wizard.Next();
    const int before = answers.messages.size();
    Type(wizard.Page(CNewPaperWizard::cutPage), "1020", QStringLiteral("600"));
    EXPECT_EQ(answers.messages.size(), before) << "typing says nothing";
    answers.messageAnswers.enqueue(IDOK);
    wizard.Next();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::cutPage);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("0 から 500 までの数値を入力してください。"));
    EXPECT_FLOAT_EQ(wizard.Paper()->GetBlock(0)->m_fLeft, 0.f);
}

TEST_F(NewPaperWizardTest, GoingBackClearsTheGroupsButKeepsThePaper)
{
    CNewPaperWizard wizard(&known);
    ToGroups(wizard, 2);
    answers.messageAnswers.enqueue(IDNO);
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    answers.messageAnswers.enqueue(IDYES);
    wizard.Back();
    EXPECT_EQ(wizard.CurrentPage(), CNewPaperWizard::countPage);
    EXPECT_EQ(wizard.Paper()->GetStickerCount(), 0);
    Type(wizard.Page(CNewPaperWizard::countPage), "1090", QStringLiteral("3"));
    answers.messageAnswers.enqueue(IDYES);
    wizard.Next();
    EXPECT_EQ(wizard.Paper()->GetBlockCount(), 3);
    EXPECT_EQ(wizard.Paper()->GetStickerCount(), 3);
    EXPECT_EQ(wizard.Paper()->GetName(), QStringLiteral("名刺"));
    EXPECT_FLOAT_EQ(wizard.Paper()->GetBlock(2)->m_fSheetWidth, 100.f);
}

TEST_F(NewPaperWizardTest, TemplatesShapesAndTheSampleOnTheirPages)
{
    CPaperSet templates;
    auto photo = std::make_unique<CPolyPaper>();
    photo->AddBlock(std::make_unique<CPaperInfo>(0, 0, 0, 0, 1, 1, 89, 127, 89, 127, QStringLiteral("L判"), 1, 2, 3, 4, 0,
                                                 0, 0, 0, 0, QStringLiteral("円形"), 0),
                    QStringLiteral("L判"), false);
    templates.Add(std::move(photo));
    ASSERT_TRUE(templates.SaveFile(folder.File(QStringLiteral("template.knw"))));
    known.Add(std::make_unique<CPolyPaper>());
    known.GetAt(0)->m_strMaker = QStringLiteral("ヒサゴ");

    CNewPaperWizard wizard(&known);
    wizard.Next();
    QWidget* paperPage = wizard.Page(CNewPaperWizard::paperPage);
    auto* makers = paperPage->findChild<QComboBox*>(QStringLiteral("1225"));
    EXPECT_NE(makers->findText(QStringLiteral("ヒサゴ")), -1);
    auto* sheets = paperPage->findChild<CPaperComboBox*>(QStringLiteral("1114"));
    ASSERT_EQ(sheets->count(), 2);
    emit sheets->activated(1);
    EXPECT_EQ(Text(paperPage, "1015"), QStringLiteral("89"));
    Type(paperPage, "1078", QStringLiteral("写真"));
    wizard.Next();
    answers.messageAnswers.enqueue(IDYES);
    wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::sheelPage);
    QWidget* sheelPage = wizard.Page(CNewPaperWizard::sheelPage);
    auto* sizes = sheelPage->findChild<CPaperComboBox*>(QStringLiteral("1115"));
    ASSERT_EQ(sizes->count(), 2);
    emit sizes->activated(1);
    const CPaperInfo* group = wizard.Paper()->GetBlock(0);
    EXPECT_FLOAT_EQ(group->m_fWidth, 89.f);
    EXPECT_FLOAT_EQ(group->m_fCutTop, 4.f);
    EXPECT_EQ(group->m_strShape, QStringLiteral("円形"));
    EXPECT_EQ(Text(sheelPage, "1012"), QStringLiteral("127"));
    auto* shape = sheelPage->findChild<QComboBox*>(QStringLiteral("1225"));
    shape->setCurrentIndex(2);
    emit shape->activated(2);
    EXPECT_EQ(group->m_strShape, QStringLiteral("CDラベル"));

    for (int i = 0; i < 3; ++i)
        wizard.Next();
    ASSERT_EQ(wizard.CurrentPage(), CNewPaperWizard::linePage);
    auto* sample = wizard.Page(CNewPaperWizard::linePage)->findChild<CLayoutSample*>(QStringLiteral("1240"));
    ASSERT_NE(sample, nullptr);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(wizard.Page(CNewPaperWizard::linePage)->findChild<QLineEdit*>(QStringLiteral("1028")), &in);
    EXPECT_EQ(sample->GetMode(), CLayoutSample::lineLength);
}

TEST_F(NewPaperWizardTest, ThePreviewCentresTheSheetAtOnePixelPerMillimetre)
{
    CNewPaperWizard wizard(&known);
    ToGroups(wizard, 1);
    auto* preview = wizard.findChild<CPaperPreview*>(QStringLiteral("4096"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->size(), QSize(450, 410));
    QImage image(preview->size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    preview->render(&image);
    // The sunken frame of a 100 x 148 sheet: its top-left corner dark at the centre less half the size.
    const int left = 225 - 50, top = 205 - 74;
    const QRgb background = image.pixel(10, 10);
    EXPECT_NE(image.pixel(left, top + 10), background);
    EXPECT_NE(image.pixel(left + 50, top), background);
    EXPECT_EQ(image.pixel(left - 3, top + 10), background);
    EXPECT_EQ(image.pixel(left + 50, top - 3), background);
    EXPECT_EQ(image.pixel(0, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(449, 5), qRgb(255, 255, 255));
}
