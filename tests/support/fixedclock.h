#pragma once

#include "core/clock.h"

// A clock that shows whatever the test sets.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDate date = QDate(2026, 7, 15), QTime time = QTime(10, 30))
        : m_date(date), m_time(time) {}
    QDate today() const override { return m_date; }
    QTime now() const override { return m_time; }
    void set(QDate date, QTime time) { m_date = date; m_time = time; }

private:
    QDate m_date;
    QTime m_time;
};

// Stops the program's clock for one test.
class ScopedClock : public FixedClock
{
public:
    explicit ScopedClock(QDate date = QDate(2026, 7, 15), QTime time = QTime(10, 30))
        : FixedClock(date, time) { Clock::setInstance(this); }
    ~ScopedClock() override { Clock::setInstance(nullptr); }
};
