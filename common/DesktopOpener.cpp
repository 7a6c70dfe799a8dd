#include "common/DesktopOpener.h"

#include <QDesktopServices>

namespace DesktopOpener {
namespace {

Opener& CurrentOpener()
{
    static Opener opener;
    return opener;
}

}  // namespace

void Open(const QUrl& url)
{
    if (const Opener& opener = CurrentOpener())
        opener(url);
    else
        QDesktopServices::openUrl(url);
}

void SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}

}  // namespace DesktopOpener
