#include "shell/PrintSettings.h"

#include "common/ProfileHelper.h"

namespace {

struct IntKey {
    const char* name;
    int PrintSettings::*member;
    int def;
};

struct ColorKey {
    const char* name;
    COLORREF PrintSettings::*member;
    COLORREF def;
};

constexpr ColorKey colorKeys[] = {
    {"Waku", &PrintSettings::crWaku, 0x969696},
    {"Cut", &PrintSettings::crCut, 0x6464F0},
    {"Multiline", &PrintSettings::crMultiline, 0x969696},
};

constexpr IntKey intKeys[] = {
    {"bWaku", &PrintSettings::bWaku, 0},
    {"bCut", &PrintSettings::bCut, 0},
    {"bMultiline", &PrintSettings::bMultiline, 0},
    {"OnlyValid", &PrintSettings::nOnlyValid, 1},
    {"Width", &PrintSettings::nWidthLomm, 1},
    {"QulifyObject", &PrintSettings::nQulifyObject, 1},
    {"LittleHami", &PrintSettings::nLittleHami, 0},
    {"Tyotto", &PrintSettings::nTyottoLomm, 5},
    {"ExtraX", &PrintSettings::nExtraXLomm, 0},
    {"ExtraY", &PrintSettings::nExtraYLomm, 0},
    {"OnlyCorner", &PrintSettings::nOnlyCorner, 0},
    {"Mirror", &PrintSettings::nMirror, 0},
    {"nPage", &PrintSettings::nPage, 1},
    {"nIndexIncre", &PrintSettings::nIndexIncre, 0},
    {"nIncre", &PrintSettings::nIncre, 5},
};

} // namespace

PrintSettings PrintSettings::Load()
{
    PrintSettings settings;
    for (const ColorKey& key : colorKeys)
        settings.*key.member =
            COLORREF(CProfileHelper::GetProfileInt(Section(), QLatin1String(key.name), int(key.def)));
    for (const IntKey& key : intKeys)
        settings.*key.member = CProfileHelper::GetProfileInt(Section(), QLatin1String(key.name), key.def);
    return settings;
}

void PrintSettings::Save() const
{
    for (const ColorKey& key : colorKeys)
        CProfileHelper::WriteProfileInt(Section(), QLatin1String(key.name), int(this->*key.member));
    for (const IntKey& key : intKeys)
        CProfileHelper::WriteProfileInt(Section(), QLatin1String(key.name), this->*key.member);
}

int PrintSettings::StoredPageCount()
{
    return CProfileHelper::GetProfileInt(Section(), QStringLiteral("nPage"), 1);
}
