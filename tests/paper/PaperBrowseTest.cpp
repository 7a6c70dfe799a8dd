#include "paper/PaperBrowse.h"

#include "common/DesktopOpener.h"
#include "common/HistoryCombo.h"
#include "common/MakerAddresses.h"
#include "common/ProfileHelper.h"
#include "paper/PaperBrowseDocument.h"
#include "paper/PolyPaper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kPaper = QStringLiteral("Paper");

struct PaperSpec {
    const char* name;
    const char* maker;
    const char* use;
    int cols;
};

class FakeDocument : public CPaperBrowseDocument {
public:
    CPaperSet set;
    CPolyPaper* current = nullptr;
    int stickers = 0;
    bool loading = false;
    int previewRedraws = 0;
    int validated = 0;
    QString stickerPaperName;
    int applied = 0;
    int selectedSticker = -1;
    int editorOpened = 0;
    QString status;

    CPaperSet* GetPaperSet() override { return &set; }
    CPolyPaper* GetCurrentPaper() const override { return current; }
    void SetCurrentPaper(CPolyPaper* paper) override { current = paper; }
    void SyncStickerCount(int n) override { stickers = std::max(stickers, n); }
    bool IsLoading() const override { return loading; }
    void SetLoading(bool value) override { loading = value; }
    void RedrawPreview(bool) override { ++previewRedraws; }
    void ValidateCurrentSticker() override { ++validated; }
    void SetStickerPaperName(const QString& name) override { stickerPaperName = name; }
    void ApplyCurrentPaper() override { ++applied; }
    void SelectSticker(int index) override { selectedSticker = index; }
    void OpenPaperEditor() override { ++editorOpened; }
    void ShowStatusMessage(int, const QString& text) override { status = text; }
};

// Papers of two makers and two uses; the set order is not the name order.
const PaperSpec kPapers[] = {
    {"maker-b card", "B", "card", 2},
    {"A-one label", "A", "label", 12},
    {"A-one card", "A", "card", 10},
    {"cd small", "B", "label", 3},
};

class PaperBrowseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(folder.File(QStringLiteral("Nolu.ini"))));
        auto document = std::make_unique<FakeDocument>();
        doc = document.get();
        for (const PaperSpec& spec : kPapers) {
            auto paper = std::make_unique<CPolyPaper>();
            auto block = std::make_unique<CPaperInfo>();
            block->m_nCols = spec.cols;
            block->m_nRows = 1;
            block->m_fSheetWidth = 210;
            block->m_fSheetHeight = 297;
            paper->AddBlock(std::move(block), QString::fromUtf8(spec.name), false);
            paper->m_strMaker = QString::fromUtf8(spec.maker);
            paper->m_strUse = QString::fromUtf8(spec.use);
            doc->set.Add(std::move(paper));
        }
        browser = std::make_unique<CPaperBrowse>();
        browser->SetDocument(std::move(document));
    }

    template <class T>
    T* control(const char* id) const
    {
        return browser->findChild<T*>(QString::fromLatin1(id));
    }
    CPolyPaper* paper(const char* name) const { return doc->set.FindByName(QString::fromUtf8(name), false); }
    QStringList listedNames() const
    {
        QStringList names;
        for (int i = 0; i < browser->PaperList().GetItemCount(); ++i)
            names << browser->PaperList().GetItemText(i, 0);
        return names;
    }
    void chooseFilter(const char* comboId, const QString& text)
    {
        QComboBox* combo = control<QComboBox>(comboId);
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }
    // Searches for the text with the 検索 button; the mails the search would open.
    QList<QUrl> searchWatchingMail(const QString& text)
    {
        QList<QUrl> mails;
        DesktopOpener::SetOpener([&](const QUrl& url) { mails.append(url); });
        control<QLineEdit>("1090")->setText(text);
        control<QPushButton>("1309")->click();
        DesktopOpener::SetOpener({});
        return mails;
    }
    static void SetMakerMail(const QString& address)
    {
        CProfileHelper::WriteProfileString(QStringLiteral("Link"), QStringLiteral("MakerMail"), address);
    }
    QString lastSelected() const
    {
        return CProfileHelper::GetProfileString(kPaper, QStringLiteral("LastSelected"), QStringLiteral("<none>"));
    }

    void TearDown() override
    {
        browser.reset();
        CProfileStore::SetCurrent(nullptr);
    }

    TempProgramFolder folder;
    FakeDocument* doc = nullptr;
    std::unique_ptr<CPaperBrowse> browser;
};

TEST_F(PaperBrowseTest, SetUpSelectsTheRememberedPaperAndHandsItToTheDocument)
{
    CProfileHelper::WriteProfileString(kPaper, QStringLiteral("LastSelected"), QStringLiteral("A-one card"));
    browser->OnInitialUpdate();

    EXPECT_EQ(browser->GetSelectedPaper(), paper("A-one card"));
    EXPECT_EQ(doc->current, paper("A-one card"));
    EXPECT_EQ(doc->stickers, 10);
    EXPECT_EQ(doc->stickerPaperName, QStringLiteral("A-one card"));
    EXPECT_EQ(lastSelected(), QStringLiteral("A-one card"));
    EXPECT_EQ(doc->applied, 1);
    EXPECT_EQ(doc->selectedSticker, 0);
    EXPECT_FALSE(doc->loading);
    // The rows stay in name order whatever the set's order.
    EXPECT_EQ(listedNames(), (QStringList{"A-one card", "A-one label", "cd small", "maker-b card"}));
    QTreeWidget* list = control<QTreeWidget>("1221");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("メーカー"));
    EXPECT_EQ(list->columnWidth(0), 150);
}

TEST_F(PaperBrowseTest, AForgottenPaperNameSelectsTheFirstRow)
{
    CProfileHelper::WriteProfileString(kPaper, QStringLiteral("LastSelected"), QStringLiteral("gone"));
    browser->OnInitialUpdate();
    EXPECT_EQ(doc->current, paper("A-one card"));
    EXPECT_EQ(doc->stickers, 10);
    // Set-up choices are not remembered; only the user's are.
    EXPECT_EQ(lastSelected(), QStringLiteral("gone"));
}

TEST_F(PaperBrowseTest, ASecondSetUpDoesNothing)
{
    browser->OnInitialUpdate();
    browser->SelectPaperByName(QStringLiteral("cd small"));
    browser->OnInitialUpdate();
    EXPECT_EQ(doc->current, paper("cd small"));
    EXPECT_EQ(doc->applied, 1);
}

TEST_F(PaperBrowseTest, MakerAndUseFiltersListOnlyTheirPapers)
{
    const struct {
        QString maker;
        QString use;
        QStringList listed;
        QString savedMaker;
        QString savedUse;
    } cases[] = {
        {" 全て表示", " 全て表示", {"A-one card", "A-one label", "cd small", "maker-b card"}, "", ""},
        {"A", " 全て表示", {"A-one card", "A-one label"}, "A", ""},
        {" 全て表示", "label", {"A-one label", "cd small"}, "", "label"},
        {"B", "card", {"maker-b card"}, "B", "card"},
    };
    browser->OnInitialUpdate();
    for (const auto& c : cases) {
        chooseFilter("1225", c.maker);
        chooseFilter("1226", c.use);
        EXPECT_EQ(listedNames(), c.listed) << c.maker.toStdString() << " / " << c.use.toStdString();
        EXPECT_EQ(CProfileHelper::GetProfileString(kPaper, QStringLiteral("Maker"), {}), c.savedMaker);
        EXPECT_EQ(CProfileHelper::GetProfileString(kPaper, QStringLiteral("Use"), {}), c.savedUse);
    }
}

TEST_F(PaperBrowseTest, FilterCombosHoldShowAllFirstAndTheSavedChoiceComesBack)
{
    CProfileHelper::WriteProfileString(kPaper, QStringLiteral("Maker"), QStringLiteral("B"));
    browser->OnInitialUpdate();
    QComboBox* makers = control<QComboBox>("1225");
    ASSERT_EQ(makers->count(), 3);
    EXPECT_EQ(makers->itemText(0), QStringLiteral(" 全て表示"));
    EXPECT_EQ(makers->currentText(), QStringLiteral("B"));
    EXPECT_EQ(listedNames(), (QStringList{"cd small", "maker-b card"}));
    // No remembered name: every name contains the empty one, so the set's first paper is chosen.
    EXPECT_EQ(doc->current, paper("maker-b card"));
}

TEST_F(PaperBrowseTest, ChoosingARowReachesTheDocument)
{
    browser->OnInitialUpdate();
    const int redraws = doc->previewRedraws;
    QTreeWidget* list = control<QTreeWidget>("1221");
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(doc->current, paper("A-one label"));
    EXPECT_EQ(doc->stickers, 12);
    EXPECT_EQ(doc->stickerPaperName, QStringLiteral("A-one label"));
    EXPECT_EQ(lastSelected(), QStringLiteral("A-one label"));
    EXPECT_EQ(doc->previewRedraws, redraws + 1);

    // While the document reads a file the choice is not remembered nor drawn.
    doc->loading = true;
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_EQ(doc->current, paper("cd small"));
    EXPECT_EQ(lastSelected(), QStringLiteral("A-one label"));
    EXPECT_EQ(doc->previewRedraws, redraws + 1);
}

TEST_F(PaperBrowseTest, DoubleClickOpensTheEditorOnThatPaper)
{
    browser->OnInitialUpdate();
    QTreeWidget* list = control<QTreeWidget>("1221");
    list->setCurrentItem(list->topLevelItem(3));
    emit list->itemDoubleClicked(list->topLevelItem(3), 0);
    EXPECT_EQ(doc->editorOpened, 1);
    EXPECT_EQ(doc->current, paper("maker-b card"));
}

TEST_F(PaperBrowseTest, AFavouriteOfAnotherMakerClearsTheFiltersAndIsSelected)
{
    browser->OnInitialUpdate();
    chooseFilter("1225", QStringLiteral("A"));
    ASSERT_EQ(listedNames().size(), 2);
    browser->SelectPaperByName(QStringLiteral("A-one card"));

    // Add the current paper, then a paper of maker B, as favourites.
    CHistoryCombo* favourites = control<CHistoryCombo>("1023");
    control<QPushButton>("1227")->click();
    doc->current = paper("maker-b card");
    control<QPushButton>("1227")->click();
    ASSERT_EQ(favourites->count(), 3);
    EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("PaperFavorite.hst"))));

    const int index = favourites->findText(QStringLiteral("210 × 297 : maker-b card"));
    ASSERT_GT(index, 0);
    favourites->setCurrentIndex(index);
    emit favourites->activated(index);
    EXPECT_EQ(listedNames().size(), 4);
    EXPECT_EQ(control<QComboBox>("1225")->currentIndex(), 0);
    EXPECT_EQ(browser->GetSelectedPaper(), paper("maker-b card"));
    EXPECT_EQ(doc->current, paper("maker-b card"));
    EXPECT_EQ(doc->stickerPaperName, QStringLiteral("maker-b card"));

    // Deleting never takes the fixed first item.
    favourites->setCurrentIndex(1);
    control<QPushButton>("1228")->click();
    EXPECT_EQ(favourites->count(), 2);
    EXPECT_EQ(favourites->currentIndex(), 0);
    control<QPushButton>("1228")->click();
    EXPECT_EQ(favourites->count(), 2);
}

TEST_F(PaperBrowseTest, AFavouriteNoPaperCarriesDeselectsButKeepsTheDocumentsPaper)
{
    browser->OnInitialUpdate();
    CHistoryCombo* favourites = control<CHistoryCombo>("1023");
    favourites->AddEntry(QStringLiteral("no such paper"), 1, 1, 0xFFFFFF);
    CPolyPaper* before = doc->current;
    favourites->setCurrentIndex(1);
    emit favourites->activated(1);
    EXPECT_EQ(browser->GetSelectedPaper(), nullptr);
    EXPECT_EQ(listedNames().size(), 4);
    EXPECT_EQ(doc->current, before);
}

TEST_F(PaperBrowseTest, FavouritesOnlyListsTheFavouritesAndNothingWithoutAny)
{
    browser->OnInitialUpdate();
    QCheckBox* onlyFavourites = control<QCheckBox>("1324");
    onlyFavourites->click();
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_EQ(browser->GetSelectedPaper(), nullptr);
    EXPECT_EQ(CProfileHelper::GetProfileInt(kPaper, QStringLiteral("OnlyFav"), -1), 1);

    control<CHistoryCombo>("1023")->AddEntry(QStringLiteral("cd small"), 210, 297, 0xFFFFFF);
    // The favourite's name must match whole: "cd" alone lists nothing.
    control<CHistoryCombo>("1023")->AddEntry(QStringLiteral("cd"), 210, 297, 0xFFFFFF);
    onlyFavourites->click();
    onlyFavourites->click();
    EXPECT_EQ(listedNames(), QStringList{"cd small"});
}

TEST_F(PaperBrowseTest, SearchIsBlindToCaseAndFiltersWithinTheResult)
{
    browser->OnInitialUpdate();
    control<QLineEdit>("1090")->setText(QStringLiteral("ONE"));
    control<QPushButton>("1309")->click();
    EXPECT_EQ(listedNames(), (QStringList{"A-one card", "A-one label"}));
    EXPECT_EQ(browser->FilterSet()->GetCount(), 2);
    EXPECT_EQ(doc->current, paper("A-one label"));  // the result's first paper

    chooseFilter("1226", QStringLiteral("card"));
    EXPECT_EQ(listedNames(), QStringList{"A-one card"});

    control<QPushButton>("1310")->click();
    EXPECT_EQ(browser->FilterSet(), nullptr);
    EXPECT_EQ(listedNames(), (QStringList{"A-one card", "maker-b card"}));
}

TEST_F(PaperBrowseTest, SearchForAMissingPaperAsksAndOnNoChangesNothing)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDNO);
    SetMakerMail(QStringLiteral("maker@127.0.0.1"));
    browser->OnInitialUpdate();
    CPolyPaper* before = doc->current;
    EXPECT_TRUE(searchWatchingMail(QStringLiteral("zz")).isEmpty());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.MessageTexts().first().contains(QStringLiteral("[zz]")));
    EXPECT_EQ(doc->current, before);
    EXPECT_EQ(listedNames().size(), 4);
    EXPECT_EQ(browser->FilterSet(), nullptr);
}

TEST_F(PaperBrowseTest, SearchForAMissingPaperOnYesWritesTheMailToTheSetAddressAndThanks)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDYES);
    answers.messageAnswers.enqueue(IDOK);
    SetMakerMail(QStringLiteral("maker@127.0.0.1"));
    browser->OnInitialUpdate();
    const QList<QUrl> mails = searchWatchingMail(QStringLiteral("zz&cc=x"));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mails[0].path(), QStringLiteral("maker@127.0.0.1"));
    // The search text stays inside the body: it adds no header of its own.
    const QUrlQuery query(mails[0]);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("追加希望"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("zz&cc=xがないよ～。"));
    EXPECT_EQ(answers.MessageTexts().last(), QStringLiteral("御協力ありがとうございました。"));
}

TEST_F(PaperBrowseTest, SearchForAMissingPaperOnYesWithoutAnAddressSaysWhereToSetIt)
{
    ScriptedAnswerer answers;
    answers.messageAnswers.enqueue(IDYES);
    answers.messageAnswers.enqueue(IDOK);
    browser->OnInitialUpdate();
    EXPECT_TRUE(searchWatchingMail(QStringLiteral("zz")).isEmpty());
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, MakerAddresses::UnusableMessage(MakerAddresses::Address::makerMail));
    EXPECT_EQ(answers.unexpected, 0);
}

TEST_F(PaperBrowseTest, ClosingHidesAndCallingUpShowsAgain)
{
    browser->OnInitialUpdate();
    browser->show();
    browser->close();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(browser->GetDisplayMode(), CPaperBrowse::hidden);
    browser->UpdateFold();
    EXPECT_TRUE(browser->isVisible());
    // The radio buttons kept "always shown", and that is what goes to the settings.
    EXPECT_TRUE(control<QRadioButton>("1311")->isChecked());
    browser.reset();
    EXPECT_EQ(CProfileHelper::GetProfileInt(kPaper, QStringLiteral("DispWay"), -1), 0);
}

TEST_F(PaperBrowseTest, DisplayModeButtonsFoldHideAndAreRemembered)
{
    browser->OnInitialUpdate();
    browser->show();
    const int redraws = doc->previewRedraws;
    control<QRadioButton>("1313")->click();
    EXPECT_EQ(browser->GetDisplayMode(), CPaperBrowse::folded);
    EXPECT_EQ(browser->AutoHide().m_bEnabled, 1);
    EXPECT_EQ(browser->height(), CAutoHide::RolledHeight());
    browser->UpdateFold();
    EXPECT_EQ(browser->height(), browser->AutoHide().m_nFullHeight);

    control<QRadioButton>("1314")->click();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(browser->AutoHide().m_bEnabled, 0);
    EXPECT_EQ(doc->previewRedraws, redraws + 2);
    browser.reset();
    EXPECT_EQ(CProfileHelper::GetProfileInt(kPaper, QStringLiteral("DispWay"), -1), 2);

    // The next browser starts folded when that was chosen.
    CProfileHelper::WriteProfileInt(kPaper, QStringLiteral("DispWay"), 1);
    CPaperBrowse next;
    EXPECT_EQ(next.GetDisplayMode(), CPaperBrowse::folded);
    EXPECT_TRUE(next.findChild<QRadioButton*>(QStringLiteral("1313"))->isChecked());
}

}  // namespace

TEST_F(PaperBrowseTest, AFilterThatHidesTheDocumentsPaperLeavesThePaperAlone)
{
    CProfileHelper::WriteProfileString(kPaper, QStringLiteral("LastSelected"), QStringLiteral("A-one card"));
    browser->OnInitialUpdate();
    ASSERT_EQ(doc->current, paper("A-one card"));
    const int redraws = doc->previewRedraws;
    const QString lastChosen = lastSelected();

    // Only labels: the card is not listed, and no other paper takes its place.
    chooseFilter("1226", QStringLiteral("label"));
    EXPECT_EQ(listedNames(), (QStringList{"A-one label", "cd small"}));
    EXPECT_EQ(doc->current, paper("A-one card"));
    EXPECT_EQ(doc->stickers, 10);
    EXPECT_EQ(doc->stickerPaperName, QStringLiteral("A-one card"));
    EXPECT_EQ(browser->GetSelectedPaper(), nullptr);
    EXPECT_EQ(doc->previewRedraws, redraws);
    EXPECT_EQ(lastSelected(), lastChosen);

    // Back to everything: the document's paper is selected again.
    chooseFilter("1226", QStringLiteral(" 全て表示"));
    EXPECT_EQ(browser->GetSelectedPaper(), paper("A-one card"));
    EXPECT_EQ(doc->current, paper("A-one card"));
}

TEST_F(PaperBrowseTest, TheChosenRowIsDrawnHighlighted)
{
    browser->OnInitialUpdate();
    browser->SelectPaperByName(QStringLiteral("cd small"));
    browser->show();
    browser->resize(330, 420);   // unfolded
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
    QApplication::processEvents();
    QTreeWidget* list = control<QTreeWidget>("1221");
    const int row = browser->PaperList().FindItemData(quintptr(paper("cd small")));
    ASSERT_GE(row, 0);
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QApplication::processEvents();
    QImage image(list->viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    list->viewport()->render(&image);
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = list->palette().color(QPalette::Inactive, QPalette::Highlight);
    int highlighted = 0;
    for (int x = rect.left() + 2; x < rect.right() - 2; ++x) {
        const QColor pixel = image.pixelColor(x, rect.center().y());
        highlighted += pixel == highlight || pixel == inactive;
    }
    // Most of the row shows the selection colour, not white on white.
    EXPECT_GT(highlighted, rect.width() / 2);
}
