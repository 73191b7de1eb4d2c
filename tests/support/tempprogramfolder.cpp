#include "tests/support/tempprogramfolder.h"

#include "core/programfolder.h"

#include <QFile>

TempProgramFolder::TempProgramFolder()
{
    ProgramFolder::setPathForTesting(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    ProgramFolder::resetPath();
}

QString TempProgramFolder::path() const { return ProgramFolder::path(); }

QString TempProgramFolder::file(const QString &name) const { return path() + name; }

void TempProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempProgramFolder::exists(const QString &name) const { return QFile::exists(file(name)); }
