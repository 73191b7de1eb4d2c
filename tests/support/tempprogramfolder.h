#pragma once

#include "tests/support/fixedclock.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder for one test: the data files the code under test
// reads and writes land here. The real folder comes back on destruction.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString path() const;                       // with trailing '/'
    QString file(const QString &name) const;    // path() + name
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
