/*
 * Static helpers that build URLs and pass them to the Opener instance. Only OpenFile checks the
 * result and turns a failure into a warning that gives the file's location.
 */
#include "platform/misc.h"

#include "platform/messages.h"
#include "platform/opener.h"

#include <QDir>

void TMisc::Open(const QUrl &url)
{
    // The result is ignored, so a failed web or mail open shows nothing.
    Opener::instance().open(url);
}

void TMisc::OpenFile(QWidget *parent, const QString &path)
{
    if (!Opener::instance().open(QUrl::fromLocalFile(path)))
        Messages::warning(parent, openFailedText(path));
}

QString TMisc::openFailedText(const QString &path)
{
    // The path is written with the platform's separators, so it can be found in the file manager.
    return QStringLiteral("Attenzione: il sistema non è riuscito ad aprire il file con il programma associato.\r\n\r\n"
                          "Il file si trova in %1: aprirlo a mano.")
        .arg(QDir::toNativeSeparators(path));
}

void TMisc::OpenWeb(const QString &address)
{
    Open(QUrl(address, QUrl::StrictMode));
}

// Example: the subject "a b&c" becomes "subject=a%20b%26c", since toPercentEncoding leaves only
// letters, digits and "-._~" unencoded.
QUrl TMisc::mailLink(const QString &address, const QString &subject, const QString &body)
{
    // Every character outside the unreserved set is percent-encoded, '+', '&' and
    // '=' included, so the mail program gets subject and body back letter for letter.
    const QString query = QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
        + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // The query is already encoded, so StrictMode keeps it exactly as built.
    url.setQuery(query, QUrl::StrictMode);
    return url;
}
