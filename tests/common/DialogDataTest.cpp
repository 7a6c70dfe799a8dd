/*
 * Checks the functions that move values between dialog controls and variables, in both directions:
 * UpdateDialogData saves with true and loads with false, and runs the exchange it is given.
 * Controls are looked up by number through their object names. An exchange can take a value, skip
 * it and keep the variable, or refuse the text with a message and make the whole update fail. The
 * tests tell these outcomes apart by return values, by variables with known starting values and by
 * the messages recorded.
 */
#include "common/DialogData.h"
#include "common/ResourceLookup.h"
#include "platform/ScriptedAnswerer.h"

#include <QPixmap>
#include <QPushButton>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class DialogDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog is the parent of both controls and destroys them. Their object names have to
        // be the numbers passed to the exchange functions, or the lookup finds nothing.
        edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("1090"));
        combo = new QComboBox(&dialog);
        combo->setObjectName(QStringLiteral("1225"));
    }
    // Saves the edit's text through `exchange`; false when the exchange failed.
    bool save(const QString& text, const std::function<void(CDataExchange&)>& exchange)
    {
        edit->setText(text);
        return UpdateDialogData(&dialog, true, exchange);
    }

    QDialog dialog;
    QLineEdit* edit;
    QComboBox* combo;
    // Answers message boxes in place of a user and keeps their texts for comparison.
    ScriptedAnswerer answers;
};

TEST_F(DialogDataTest, IntSkipEmpty)
{
    // Text without a number is skipped quietly, even "0abc" with its leading zero, while real
    // zeros such as "00" and " -0 " are taken. "12abc" starts with a usable number and goes on to
    // the validation, which refuses it.
    struct Case {
        const char* text;
        bool exchanged;   // the function's result
        int value;        // the variable afterwards, starting at 42
        bool failed;      // the framework's validation refused the text
    } cases[] = {
        {"", false, 42, false},     {"abc", false, 42, false}, {"0", true, 0, false},   {"00", true, 0, false},
        {" -0 ", true, 0, false},   {"17", true, 17, false},   {" -5 ", true, -5, false}, {"0abc", false, 42, false},
        {"12abc", true, 42, true},  {"+8", true, 8, false},
    };
    for (const Case& c : cases) {
        // No case contains 42, so finding it afterwards means the variable was not touched.
        int value = 42;
        bool result = false;
        bool ok = save(QString::fromLatin1(c.text), [&](CDataExchange& dx) { result = DDX_IntSkipEmpty(&dx, 1090, value); });
        EXPECT_EQ(ok, !c.failed) << c.text;
        // The function's result is compared only when the exchange went through.
        if (!c.failed) {
            EXPECT_EQ(result, c.exchanged) << c.text;
        }
        EXPECT_EQ(value, c.value) << c.text;
    }
    // One message for all ten cases: only "12abc" is reported, and skipped texts stay silent.
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("整数を入力してください。")});
}

TEST_F(DialogDataTest, IntSkipEmptyLoadsTheValue)
{
    int value = -12;
    bool result = false;
    EXPECT_TRUE(UpdateDialogData(&dialog, false, [&](CDataExchange& dx) { result = DDX_IntSkipEmpty(&dx, 1090, value); }));
    EXPECT_TRUE(result);
    EXPECT_EQ(edit->text(), "-12");
}

TEST_F(DialogDataTest, FloatAndDoubleSkipEmpty)
{
    float f = 1.5f;
    double d = 2.25;
    // Both start as true, so a false afterwards must come from the functions.
    bool rf = true, rd = true;
    EXPECT_TRUE(save("", [&](CDataExchange& dx) {
        rf = DDX_FloatSkipEmpty(&dx, 1090, f);
        rd = DDX_DoubleSkipEmpty(&dx, 1090, d);
    }));
    EXPECT_FALSE(rf);
    EXPECT_FALSE(rd);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.25);

    EXPECT_TRUE(save(" 12.5 ", [&](CDataExchange& dx) {
        rf = DDX_FloatSkipEmpty(&dx, 1090, f);
        rd = DDX_DoubleSkipEmpty(&dx, 1090, d);
    }));
    EXPECT_TRUE(rf);
    EXPECT_EQ(f, 12.5f);
    EXPECT_EQ(d, 12.5);

    // Unlike the integer version, which skips "abc", this one refuses it with a message; only
    // empty text is skipped.
    EXPECT_FALSE(save("abc", [&](CDataExchange& dx) { DDX_DoubleSkipEmpty(&dx, 1090, d); }));
    EXPECT_EQ(d, 12.5);
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("数値を入力してください。")});

    d = 0.1;
    EXPECT_TRUE(UpdateDialogData(&dialog, false, [&](CDataExchange& dx) { DDX_DoubleSkipEmpty(&dx, 1090, d); }));
    EXPECT_EQ(edit->text(), "0.1");
    f = 123.456789f;
    EXPECT_TRUE(UpdateDialogData(&dialog, false, [&](CDataExchange& dx) { DDX_FloatSkipEmpty(&dx, 1090, f); }));
    // A float is shown with six significant digits, so 123.456789 becomes 123.457.
    EXPECT_EQ(edit->text(), "123.457");
}

TEST_F(DialogDataTest, RangeCheckFailsAndFocusesTheEdit)
{
    // The dialog is shown and the focus put on the combo first, so that finding it on the edit
    // proves the failed check moved it.
    dialog.show();
    combo->setFocus();
    int value = 0;
    EXPECT_FALSE(save("500", [&](CDataExchange& dx) {
        // 500 is a valid integer and is read without complaint; the range check then refuses it.
        // The check names no control, so it has to follow the exchange of the edit it belongs to.
        DDX_Text(&dx, 1090, value);
        DDV_MinMaxInt(&dx, value, 0, 360);
    }));
    EXPECT_EQ(answers.MessageTexts(), QStringList{QStringLiteral("0 から 360 までの整数を入力してください。")});
    EXPECT_EQ(dialog.focusWidget(), edit);
}

TEST_F(DialogDataTest, IntWrapped)
{
    // Values are brought into 0 to 360 by whole turns: 370 - 360 = 10 and -10 + 360 = 350. Empty
    // text changes nothing. "abc" holds no number, so the variable keeps its 400, which is then
    // wrapped to 40. The wrapped value is also written back to the edit.
    struct Case {
        const char* text;
        int start;
        bool result;
        int value;
        const char* textAfter;
    } cases[] = {
        {"", 30, false, 30, ""},      {"370", 30, true, 10, "10"}, {"-10", 30, true, 350, "350"},
        {"90", 30, true, 90, "90"},   {"abc", 400, true, 40, "40"},
    };
    for (const Case& c : cases) {
        int value = c.start;
        bool result = false;
        EXPECT_TRUE(save(QString::fromLatin1(c.text), [&](CDataExchange& dx) { result = DDX_IntWrapped(&dx, 1090, value, 0, 360); }));
        EXPECT_EQ(result, c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(edit->text(), QLatin1String(c.textAfter)) << c.text;
    }
    // Loading shows the wrapped value and leaves the variable as it is.
    int value = 725;
    edit->setText(QStringLiteral("1"));
    EXPECT_TRUE(UpdateDialogData(&dialog, false, [&](CDataExchange& dx) { DDX_IntWrapped(&dx, 1090, value, 0, 360); }));
    // 725 - 2 * 360 = 5.
    EXPECT_EQ(edit->text(), "5");
    EXPECT_EQ(value, 725);
}

TEST_F(DialogDataTest, ComboSelectText)
{
    combo->setEditable(true);
    combo->addItems({QStringLiteral("エーワン"), QStringLiteral("コクヨ"), QStringLiteral("エレコム")});
    struct Case {
        const char* value;
        int index;
        const char* text;
    } cases[] = {
        {"コクヨ", 1, "コクヨ"},
        {"エ", 2, "エ"},   // the search starts after the first item
        {"エーワン", 0, "エーワン"},
        {"ヒサゴ", 0, "ヒサゴ"},   // no match: selection kept, the text shown
    };
    // The cases share one combo and depend on their order: the last finds no match and expects
    // index 0 only because the case before it selected that item.
    for (const Case& c : cases) {
        QString value = QString::fromUtf8(c.value);
        EXPECT_TRUE(UpdateDialogData(&dialog, false, [&](CDataExchange& dx) { DDX_ComboSelectText(&dx, 1225, value); }));
        // A beginning is enough to select an item, yet the edit shows the given value: "エ" selects
        // item 2 but is not completed to its full name.
        EXPECT_EQ(combo->currentIndex(), c.index) << c.value;
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.text)) << c.value;
    }
    combo->setEditText(QStringLiteral("新しいメーカー"));
    QString saved;
    EXPECT_TRUE(UpdateDialogData(&dialog, true, [&](CDataExchange& dx) { DDX_ComboSelectText(&dx, 1225, saved); }));
    // Text typed by the user is saved as it is, whether or not the list contains it.
    EXPECT_EQ(saved, "新しいメーカー");
}

TEST_F(DialogDataTest, MissingControlIsSkipped)
{
    int value = 3;
    bool result = true;
    // No control has this number. That is no failure of the update: the function returns false and
    // the variable stays.
    EXPECT_TRUE(UpdateDialogData(&dialog, true, [&](CDataExchange& dx) { result = DDX_IntSkipEmpty(&dx, 9999, value); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(value, 3);
}

TEST_F(DialogDataTest, SetButtonIconTakesTheIconResource)
{
    auto* button = new QPushButton(&dialog);
    button->setObjectName(QStringLiteral("1301"));
    // Only 139 yields a picture, so an icon on the button shows that the right number reached the
    // loader.
    SetIconResourceLoader([](int id) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        return id == 139 ? QIcon(pixmap) : QIcon();
    });
    SetButtonIcon(&dialog, 1301, 139);
    // The loader is shared by the whole program, so it is reset for later tests. The button keeps
    // the icon it was given.
    SetIconResourceLoader(nullptr);
    EXPECT_FALSE(button->icon().isNull());
    SetButtonIcon(&dialog, 4242, 139);   // no such button: nothing happens
}

}  // namespace
