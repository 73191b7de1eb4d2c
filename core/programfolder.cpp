/*
 * Gives the executable's folder, or a folder set by a test, kept in one function-local static;
 * both forms end in '/', so file() only appends a name.
 */
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridden()
{
    static QString folder;
    return folder;
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString ProgramFolder::path()
{
    // An empty override means none is set; resetPath() clears it to return to the executable's
    // folder.
    if (!overridden().isEmpty())
        return overridden();
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::file(const QString &fileName)
{
    return path() + fileName;
}

void ProgramFolder::setPathForTesting(const QString &folder)
{
    overridden() = withSeparator(QDir::fromNativeSeparators(folder));
}

void ProgramFolder::resetPath()
{
    overridden().clear();
}
