#include "common/MakerAddresses.h"

#include "common/DesktopOpener.h"
#include "common/ProfileHelper.h"
#include "platform/UserPrompt.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace MakerAddresses {
namespace {

struct AddressSetting {
    const char* section;
    const char* entry;
    const char* what;  // named in the message when it is missing
    const char* form;  // what belongs in the setting
};

const char* const kWebForm = "http:// か https:// で始まるアドレス";

// Every default is empty: there is no maker's site to point at.
const AddressSetting& SettingOf(Address address)
{
    static const AddressSetting paperSet{"Nolu", "PaperDownloadUrl", "最新の用紙セットのダウンロード先", kWebForm};
    static const AddressSetting makerPage{"Link", "MakerPage", "作者のページのアドレス", kWebForm};
    static const AddressSetting pluginAuthorPage{"Link", "PluginAuthorPage",
                                                 "Susieプラグイン形式の作者のページのアドレス", kWebForm};
    static const AddressSetting makerMail{"Link", "MakerMail", "作者のメールアドレス", "メールアドレス"};
    switch (address) {
    case Address::paperSet: return paperSet;
    case Address::makerPage: return makerPage;
    case Address::pluginAuthorPage: return pluginAuthorPage;
    case Address::makerMail: break;
    }
    return makerMail;
}

QUrl WebUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

QString BareMailAddress(QString text)
{
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        text = text.mid(7).section(QLatin1Char('?'), 0, 0);
    return text;
}

QUrl MailUrl(const QString& text, const QString& subject, const QString& body)
{
    // One plain address: nothing that would add recipients, headers or a second address.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s?&#,;:<>\"]+@[^@\\s?&#,;:<>\"/]+$"));
    const QString address = BareMailAddress(text);
    if (!plain.match(address).hasMatch())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), subject);
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), body);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

QString Section(Address address) { return QString::fromUtf8(SettingOf(address).section); }

QString Entry(Address address) { return QString::fromUtf8(SettingOf(address).entry); }

// The setting's text as it stands, read at each use.
QString Value(Address address)
{
    return CProfileHelper::GetProfileString(Section(address), Entry(address), DefaultValue(address)).trimmed();
}

}  // namespace

QString DefaultValue(Address) { return QString(); }

QUrl Url(Address address, const QString& subject, const QString& body)
{
    const QString text = Value(address);
    if (text.isEmpty())
        return {};
    return address == Address::makerMail ? MailUrl(text, subject, body) : WebUrl(text);
}

QString UnusableMessage(Address address)
{
    const AddressSetting& setting = SettingOf(address);
    const QString text = Value(address);
    const QString what = QString::fromUtf8(setting.what);
    const QString problem = text.isEmpty() ? QStringLiteral("%1が設定されていません。").arg(what)
                                           : QStringLiteral("%1「%2」は使えません。").arg(what, text);
    return problem + QStringLiteral("\n設定の [%1] セクションの %2 に、%3を書いてください。")
                         .arg(Section(address), Entry(address), QString::fromUtf8(setting.form));
}

bool Open(Address address, const QString& subject, const QString& body)
{
    const QUrl url = Url(address, subject, body);
    if (url.isEmpty()) {
        UserPrompt::MessageBox(UnusableMessage(address), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    DesktopOpener::Open(url);
    return true;
}

}  // namespace MakerAddresses
