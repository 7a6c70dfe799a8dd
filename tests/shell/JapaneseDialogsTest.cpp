// Every dialog the program shows speaks Japanese: Qt's own (file, colour,
// print, page set-up, print preview) through the catalogue the application
// installs, and the program's own dialogs; and no label shows the "&" of a
// key that leads nowhere.

#include "common/ColorDialog.h"
#include "common/NameInputDlg.h"
#include "document/AutoNumberDlg.h"
#include "document/CanvasExpandDlg.h"
#include "document/CddbDlgs.h"
#include "document/CsvLinkDlg.h"
#include "document/ExportImageDlg.h"
#include "document/LogFontChooser.h"
#include "document/MultiLineDlg.h"
#include "document/NewImageDlg.h"
#include "imaging/BrowseImageDlg.h"
#include "imaging/EffectDlg.h"
#include "imaging/ImagePreviewDlg.h"
#include "imaging/RotateDlgs.h"
#include "objects/ArcReferenceDlg.h"
#include "objects/FontDlg.h"
#include "objects/ImageDlg.h"
#include "objects/LineDlg.h"
#include "objects/LocationDlg.h"
#include "objects/NolImage.h"
#include "objects/NolLine.h"
#include "objects/NolShape.h"
#include "objects/RichTextData.h"
#include "objects/RichTextDlg.h"
#include "objects/ShapeDlg.h"
#include "paper/KemEditer.h"
#include "paper/NewPaperWizard.h"
#include "paper/PaperListDlg.h"
#include "paper/PaperSet.h"
#include "shell/AboutDlg.h"
#include "shell/AppPropery.h"
#include "shell/NoluApp.h"
#include "shell/PrintConfirmDlg.h"
#include "shell/PrintDetailDlg.h"
#include "shell/PrintImageDlg.h"
#include "shell/PrintRangeDlg.h"
#include "support/TempProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString Bare(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// Every text the user can read in the window.
QStringList TextsOf(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << Bare(label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << Bare(button->text());
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        texts << Bare(group->title());
    for (const QAction* action : window->findChildren<QAction*>())
        texts << Bare(action->text());
    texts.removeAll(QString());
    return texts;
}

// Words in Latin letters that are no names of formats or units.
QStringList EnglishWords(const QStringList& texts)
{
    static const QStringList allowed{"OK", "PDF", "HTML", "RGB", "CMYK", "DPI", "mm", "Nolu"};
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList found;
    for (const QString& text : texts) {
        for (auto match = word.globalMatch(text); match.hasNext();) {
            const QString w = match.next().captured();
            if (!allowed.contains(w))
                found << text;
        }
    }
    found.removeDuplicates();
    return found;
}

// The buttons every dialog box has, when they came out in English.
QStringList EnglishButtons(QWidget* window)
{
    static const QStringList english{"Cancel", "Close", "Apply", "Help", "Yes", "No", "Save", "Open", "Reset",
                                     "Discard", "Abort", "Retry", "Ignore", "Browse", "Print"};
    QStringList found;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (english.contains(Bare(button->text())))
            found << button->text();
    return found;
}

// Labels whose "&" marks a key but lead to no control: the "&" shows as it stands.
QStringList StrayAmpersands(QWidget* window)
{
    static const QRegularExpression mnemonic(QStringLiteral("&[^&\\s]"));
    QStringList found;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = QString(label->text()).remove(QStringLiteral("&&"));
        if (label->textFormat() != Qt::RichText && mnemonic.match(text).hasMatch() && !label->buddy())
            found << label->text();
    }
    return found;
}

// The application object brings Qt's Japanese texts with it.
class JapaneseDialogs : public ::testing::Test {
protected:
    TempProgramFolder folder;
    CNoluApp app;
};

TEST_F(JapaneseDialogs, QtsOwnDialogsSpeakJapanese)
{
    ASSERT_TRUE(app.HasQtTranslations()) << "Debian's qt6-translations-l10n holds qtbase_ja";
    QPrinter printer(QPrinter::HighResolution);
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"file", [] {
             auto dialog = std::make_unique<QFileDialog>();
             dialog->setOption(QFileDialog::DontUseNativeDialog);
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"save", [] {
             auto dialog = std::make_unique<QFileDialog>();
             dialog->setOption(QFileDialog::DontUseNativeDialog);
             dialog->setAcceptMode(QFileDialog::AcceptSave);
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"colour", [] {
             auto dialog = std::make_unique<QColorDialog>();
             dialog->setOption(QColorDialog::DontUseNativeDialog);
             return std::unique_ptr<QDialog>(std::move(dialog));
         }},
        {"print", [&printer] { return std::unique_ptr<QDialog>(std::make_unique<QPrintDialog>(&printer)); }},
        {"page set-up", [&printer] { return std::unique_ptr<QDialog>(std::make_unique<QPageSetupDialog>(&printer)); }},
        {"print preview", [&printer] { return std::unique_ptr<QDialog>(std::make_unique<QPrintPreviewDialog>(&printer)); }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(EnglishWords(TextsOf(dialog.get())), QStringList()) << name;
        EXPECT_EQ(StrayAmpersands(dialog.get()), QStringList()) << name;
        dialog->hide();
    }
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));
}

TEST_F(JapaneseDialogs, TheProgramsDialogsHaveJapaneseButtonsAndNoStrayAmpersand)
{
    CPaperSet papers;
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"new background", [] { return std::unique_ptr<QDialog>(std::make_unique<CNewImageDlg>()); }},
        {"colour", [] { return std::unique_ptr<QDialog>(std::make_unique<CColorDialogEx>(0xFFFFFF, CC_FULLOPEN)); }},
        {"position", [] { return std::unique_ptr<QDialog>(std::make_unique<CLocationDlg>()); }},
        {"shape", [] { return std::unique_ptr<QDialog>(std::make_unique<CShapeDlg>(CShapeDlgData{})); }},
        {"line", [] { return std::unique_ptr<QDialog>(std::make_unique<CLineDlg>(CLineDlgData{})); }},
        {"image", [] { return std::unique_ptr<QDialog>(std::make_unique<CImageDlg>(CImageDlgData{})); }},
        {"canvas", [] { return std::unique_ptr<QDialog>(std::make_unique<CCanvasExpandDlg>()); }},
        {"export", [] { return std::unique_ptr<QDialog>(std::make_unique<CExportImageDlg>()); }},
        {"csv", [] { return std::unique_ptr<QDialog>(std::make_unique<CCsvLinkDlg>()); }},
        {"numbering", [] { return std::unique_ptr<QDialog>(std::make_unique<CAutoNumberDlg>()); }},
        {"paper list", [] { return std::unique_ptr<QDialog>(std::make_unique<CPaperListDlg>()); }},
        {"name", [] { return std::unique_ptr<QDialog>(std::make_unique<CNameInputDlg>()); }},
        {"print image", [] { return std::unique_ptr<QDialog>(std::make_unique<CPrintImageDlg>()); }},
        {"print detail", [] { return std::unique_ptr<QDialog>(std::make_unique<CPrintDetailDlg>()); }},
        {"about", [] { return std::unique_ptr<QDialog>(std::make_unique<CAboutDlg>()); }},
        {"print range", [] { return std::unique_ptr<QDialog>(std::make_unique<CPrintRangeDlg>()); }},
        {"print confirm", [] { return std::unique_ptr<QDialog>(std::make_unique<CPrintConfirmDlg>()); }},
        {"settings", [] { return std::unique_ptr<QDialog>(std::make_unique<CAppPropery>()); }},
        {"rotate picture", [] { return std::unique_ptr<QDialog>(std::make_unique<CRotateImageDlg>()); }},
        {"rotate paper", [] { return std::unique_ptr<QDialog>(std::make_unique<CRotatePaperDlg>()); }},
        {"effect", [] { return std::unique_ptr<QDialog>(std::make_unique<CEffectDlg>()); }},
        {"text", [] { return std::unique_ptr<QDialog>(std::make_unique<CFontDlg>(CFontDlgData{})); }},
        {"arc reference", [] { return std::unique_ptr<QDialog>(std::make_unique<CArcTextDlg>()); }},
        {"rich text", [] { return std::unique_ptr<QDialog>(std::make_unique<CRichTextDlg>(CRichTextData{})); }},
        {"multi-line", [] { return std::unique_ptr<QDialog>(std::make_unique<CMultiLineDlg>()); }},
        {"multi-line font", [] { return std::unique_ptr<QDialog>(std::make_unique<CLogFontChooser>(LOGFONT{}, 0)); }},
        {"cd candidates", [] { return std::unique_ptr<QDialog>(std::make_unique<CCddbCandidateDlg>()); }},
        {"cd choice", [] { return std::unique_ptr<QDialog>(std::make_unique<CCddbChoiceDlg>()); }},
        {"browse", [] { return std::unique_ptr<QDialog>(std::make_unique<CBrowseImageDlg>()); }},
        {"picture open", [] {
             return std::unique_ptr<QDialog>(std::make_unique<CImagePreviewDlg>(true, QString(), QString(), false,
                                                                                 QStringLiteral("BMP|*.bmp||")));
         }},
        {"paper editor", [&papers] { return std::unique_ptr<QDialog>(std::make_unique<CKemEditer>(&papers, QString())); }},
        {"paper wizard", [&papers] { return std::unique_ptr<QDialog>(std::make_unique<CNewPaperWizard>(&papers)); }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(EnglishButtons(dialog.get()), QStringList()) << name;
        EXPECT_EQ(StrayAmpersands(dialog.get()), QStringList()) << name;
        dialog->hide();
    }
}

TEST_F(JapaneseDialogs, TheAboutBoxShowsTheVersion)
{
    CAboutDlg about;
    const QString version = QCoreApplication::applicationVersion();
    ASSERT_FALSE(version.isEmpty());
    EXPECT_TRUE(TextsOf(&about).join(u'\n').contains(QStringLiteral("バージョン ") + version));
}

}  // namespace
