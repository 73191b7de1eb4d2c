#include "platform/opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
Opener realOpener;
Opener *current = &realOpener;
} // namespace

void Opener::open(const QUrl &url)
{
    // The result is not used: if the desktop cannot open it, nothing happens.
    QDesktopServices::openUrl(url);
}

Opener &Opener::instance() { return *current; }

void Opener::setInstance(Opener *opener) { current = opener ? opener : &realOpener; }
