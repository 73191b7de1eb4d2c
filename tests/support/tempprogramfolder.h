#pragma once

#include "platform/clock.h"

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

// Stops the program's clock for one test.
class ScopedClock : public FixedClock
{
public:
    explicit ScopedClock(QDate date = QDate(2026, 7, 15), QTime time = QTime(10, 30))
        : FixedClock(date, time) { Clock::setInstance(this); }
    ~ScopedClock() override { Clock::setInstance(nullptr); }
};
