#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Hands a document, a web address or a mail link to the desktop, which opens it
// with the application associated with it. A file the desktop cannot open is
// reported with the place where it is, so it can be opened by hand; a web address
// or a mail link that cannot be opened leaves the window as it was.
//
// Everything travels as a URL through the Opener seam, never through a shell, so
// no character of a path or an address can change what is run.
class TMisc
{
public:
    TMisc() = delete;

    static void Open(const QUrl &url);
    // A file beside the program (the manual, the exported list): any folder name,
    // blanks and quotes included, reaches the desktop as a file URL. When the
    // desktop cannot open it, a warning over `parent` says so and where the file is.
    static void OpenFile(QWidget *parent, const QString &path);
    static QString openFailedText(const QString &path);
    // The maker's web site.
    static void OpenWeb(const QString &address);

    // "mailto:<address>?subject=...&body=..." with subject and body
    // percent-encoded, so they arrive in the new message exactly as given.
    static QUrl mailLink(const QString &address, const QString &subject, const QString &body);
};
