#pragma once
// The addresses the program reaches outside itself: the maker's web page,
// the maker's mail address (the paper notifications, the difference file,
// the Help menu and the About box all write to it), the newest paper set to
// download, and the page of the image plug-in format's author.
//
// This program has no maker's site of its own, so each address is a setting
// whose default is empty: whoever runs or installs it fills them in. Each is
// read at the moment it is used, so a change applies at once. An address
// that is not set, or is no address of its kind, is never opened: the user
// is told which setting to fill in.

#include <QString>
#include <QUrl>

namespace MakerAddresses {

enum class Address {
    paperSet,          // Nolu/PaperDownloadUrl: http(s) address of the newest paper file
    makerPage,         // Link/MakerPage: http(s) address
    pluginAuthorPage,  // Link/PluginAuthorPage: http(s) address
    makerMail,         // Link/MakerMail: a mail address ("mailto:" in front is allowed)
};

// The value the setting has until it is written: the same for every use.
QString DefaultValue(Address address);

// The address ready to open or fetch; the mail with the subject and body
// when given. Empty when the setting is empty or holds no address of its kind.
QUrl Url(Address address, const QString& subject = {}, const QString& body = {});

// What the user is told when Url() is empty: what is missing and where to set it.
QString UnusableMessage(Address address);

// Opens the address with the desktop (a new mail for the mail address). When
// it cannot be used, tells the user instead and returns false.
bool Open(Address address, const QString& subject = {}, const QString& body = {});

}  // namespace MakerAddresses
