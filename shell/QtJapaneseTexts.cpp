#include "shell/QtJapaneseTexts.h"

#include <cstring>

namespace {

struct Text {
    const char* context;
    const char* source;
    const char16_t* japanese;
};

constexpr Text kTexts[] = {
    {"QPrintSettingsOutput", "Double Sided Printing", u"両面印刷"},
    {"QPrintSettingsOutput", "Off", u"しない"},
    {"QPrintSettingsOutput", "Long side binding", u"長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", u"短辺とじ"},
    {"QPrintSettingsOutput", "Pages", u"ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     u"ページか範囲をコンマで区切って指定します。範囲は2つの数をハイフンでつなぎます。例: 3,5-7,9 は 3, 5, 6, 7, 9 ページを印刷します。"},
    {"QAbstractFileIconProvider", "Drive", u"ドライブ"},
    {"QAbstractFileIconProvider", "Folder", u"フォルダ"},
};

}  // namespace

CQtJapaneseTexts::CQtJapaneseTexts(QObject* parent) : QTranslator(parent) {}

QString CQtJapaneseTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return {};
    for (const Text& text : kTexts)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf16(text.japanese);
    return {};
}
