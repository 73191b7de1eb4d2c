#pragma once

#include "core/clock.h"

#include <stdexcept>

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

// A clock that fails whenever it is asked: a failure that touches no file, for
// the handlers that must show it with its own words.
class FailingClock : public Clock
{
public:
    static constexpr const char *Text = "Orologio di sistema non disponibile.";
    FailingClock() : m_previous(&Clock::instance()) { Clock::setInstance(this); }
    ~FailingClock() override { Clock::setInstance(m_previous); }
    QDate today() const override { throw std::runtime_error(Text); }
    QTime now() const override { throw std::runtime_error(Text); }

private:
    Clock *m_previous;
};
