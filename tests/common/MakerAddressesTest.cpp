#include "common/MakerAddresses.h"

#include "common/DesktopOpener.h"
#include "common/ProfileHelper.h"
#include "platform/IniProfileStore.h"
#include "platform/ProfileStore.h"
#include "platform/ScriptedAnswerer.h"
#include "support/TempProgramFolder.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using MakerAddresses::Address;

namespace {

// A program folder with settings of its own, and the opener watched.
class AddressSettings : public TempProgramFolder {
public:
    AddressSettings()
    {
        CProfileStore::SetCurrent(std::make_unique<CIniProfileStore>(File(QStringLiteral("Nolu.ini"))));
        DesktopOpener::SetOpener([this](const QUrl& url) { opened.append(url); });
    }
    ~AddressSettings() { DesktopOpener::SetOpener({}); }

    static void Set(const char* section, const char* entry, const QString& value)
    {
        CProfileHelper::WriteProfileString(QString::fromLatin1(section), QString::fromLatin1(entry), value);
    }

    QList<QUrl> opened;
};

}  // namespace

TEST(MakerAddresses, NoAddressIsSetUntilTheUserSetsIt)
{
    AddressSettings settings;
    for (Address address : {Address::paperSet, Address::makerPage, Address::pluginAuthorPage, Address::makerMail}) {
        EXPECT_EQ(MakerAddresses::DefaultValue(address), QString());
        EXPECT_TRUE(MakerAddresses::Url(address).isEmpty());
        EXPECT_TRUE(MakerAddresses::UnusableMessage(address).contains(QStringLiteral("設定されていません。")));
    }
}

TEST(MakerAddresses, EachSettingGivesOnlyAnAddressOfItsKind)
{
    struct Case {
        Address address;
        const char* section;
        const char* entry;
        const char* value;
        const char* url;  // empty: refused
    };
    const Case cases[] = {
        {Address::paperSet, "Nolu", "PaperDownloadUrl", "http://127.0.0.1:8080/archive/default.kem",
         "http://127.0.0.1:8080/archive/default.kem"},
        {Address::paperSet, "Nolu", "PaperDownloadUrl", "ftp://127.0.0.1/default.kem", ""},
        {Address::makerPage, "Link", "MakerPage", "  https://127.0.0.1/maker/  ", "https://127.0.0.1/maker/"},
        {Address::makerPage, "Link", "MakerPage", "file:///usr/bin/xterm", ""},
        {Address::makerPage, "Link", "MakerPage", "javascript:alert(1)", ""},
        {Address::makerPage, "Link", "MakerPage", "127.0.0.1/maker", ""},
        {Address::pluginAuthorPage, "Link", "PluginAuthorPage", "http://127.0.0.1/susie/", "http://127.0.0.1/susie/"},
        {Address::makerMail, "Link", "MakerMail", "maker@127.0.0.1", "mailto:maker@127.0.0.1"},
        {Address::makerMail, "Link", "MakerMail", "mailto:maker@127.0.0.1", "mailto:maker@127.0.0.1"},
        // What follows the address in a stored mailto: is dropped, so it adds no recipient.
        {Address::makerMail, "Link", "MakerMail", "MAILTO:maker@127.0.0.1?cc=other@127.0.0.1", "mailto:maker@127.0.0.1"},
        {Address::makerMail, "Link", "MakerMail", "maker@127.0.0.1, other@127.0.0.1", ""},
        {Address::makerMail, "Link", "MakerMail", "maker@127.0.0.1?bcc=other@127.0.0.1", ""},
        {Address::makerMail, "Link", "MakerMail", "https://127.0.0.1/", ""},
        {Address::makerMail, "Link", "MakerMail", "maker", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AddressSettings settings;
        AddressSettings::Set(c.section, c.entry, QString::fromUtf8(c.value));
        EXPECT_EQ(MakerAddresses::Url(c.address), QUrl(QString::fromUtf8(c.url)));
        ScriptedAnswerer answers;
        answers.messageAnswers.enqueue(IDOK);
        const bool opened = MakerAddresses::Open(c.address);
        EXPECT_EQ(opened, *c.url != '\0');
        if (opened) {
            EXPECT_EQ(settings.opened, QList<QUrl>{QUrl(QString::fromUtf8(c.url))});
            EXPECT_TRUE(answers.messages.isEmpty());
        } else {
            // Never opened; the user is told what is wrong and where to put it right.
            EXPECT_TRUE(settings.opened.isEmpty());
            ASSERT_EQ(answers.messages.size(), 1);
            const QString text = answers.messages[0].text;
            EXPECT_TRUE(text.contains(QStringLiteral("「%1」は使えません").arg(QString::fromUtf8(c.value).trimmed())));
            EXPECT_TRUE(text.contains(QStringLiteral("[%1] セクションの %2").arg(QLatin1String(c.section), QLatin1String(c.entry))));
        }
    }
}

TEST(MakerAddresses, TheMailCarriesItsSubjectAndBodyAsTheyAre)
{
    AddressSettings settings;
    AddressSettings::Set("Link", "MakerMail", QStringLiteral("maker@127.0.0.1"));
    const QString body = QStringLiteral("A4 12面 & to=x?#がないよ～。");
    const QUrl url = MakerAddresses::Url(Address::makerMail, QStringLiteral("追加希望"), body);
    EXPECT_EQ(url.path(), QStringLiteral("maker@127.0.0.1"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("追加希望"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    EXPECT_TRUE(url.fragment().isEmpty());
}
