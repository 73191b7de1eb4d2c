/*
 * Sends URLs to QDesktopServices; setInstance swaps in another Opener, and nullptr restores this
 * one.
 */
#include "platform/opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
Opener realOpener;
Opener *current = &realOpener;
} // namespace

bool Opener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

Opener &Opener::instance() { return *current; }

void Opener::setInstance(Opener *opener) { current = opener ? opener : &realOpener; }
