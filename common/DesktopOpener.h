#pragma once
// Hands an address (a web page, a new mail, a local page) to the desktop's
// default program for it. Everything the program opens this way goes through
// here, so that tests replace the one opener and watch what would be opened.

#include <QUrl>

#include <functional>

namespace DesktopOpener {

void Open(const QUrl& url);

using Opener = std::function<void(const QUrl& url)>;
// An empty function puts the desktop's own back (QDesktopServices).
void SetOpener(Opener opener);

}  // namespace DesktopOpener
