#pragma once

#include <QString>
#include <QUrl>

// Hands a document, a web address or a mail link to the desktop, which opens it
// with the application associated with it. Nothing is reported either way: if the
// desktop cannot open it, the calling window simply stays as it was.
//
// Everything travels as a URL through the Opener seam, never through a shell, so
// no character of a path or an address can change what is run.
class TMisc
{
public:
    TMisc() = delete;

    static void Open(const QUrl &url);
    // A file beside the program (the manual, the exported list): any folder name,
    // blanks and quotes included, reaches the desktop as a file URL.
    static void OpenFile(const QString &path);
    // The maker's web site.
    static void OpenWeb(const QString &address);

    // "mailto:<address>?subject=...&body=..." with subject and body
    // percent-encoded, so they arrive in the new message exactly as given.
    static QUrl mailLink(const QString &address, const QString &subject, const QString &body);
};
