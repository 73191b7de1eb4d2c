#include "platform/misc.h"

#include "platform/opener.h"

void TMisc::Open(const QUrl &url)
{
    Opener::instance().open(url);
}

void TMisc::OpenFile(const QString &path)
{
    Open(QUrl::fromLocalFile(path));
}

void TMisc::OpenWeb(const QString &address)
{
    Open(QUrl(address, QUrl::StrictMode));
}

QUrl TMisc::mailLink(const QString &address, const QString &subject, const QString &body)
{
    // Every character outside the unreserved set is percent-encoded, '+', '&' and
    // '=' included, so the mail program gets subject and body back letter for letter.
    const QString query = QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
        + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    url.setQuery(query, QUrl::StrictMode);
    return url;
}
