#pragma once

#include "tests/support/fixedclock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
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

    // Makes the folder one that cannot be written, as a share mounted read-only
    // is: a read-only bind mount when running as root (whom permissions do not
    // stop), the folder's permissions otherwise. False when this machine allows
    // neither; the test then skips. Undone on destruction.
    bool makeReadOnly();
    // Every entry of the folder with its size, time and inode, to show that
    // nothing was written, replaced or added.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_locked = false;
};
