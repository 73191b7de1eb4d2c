#pragma once

#include <QDate>
#include <QTime>

// Today's date and the time of day, behind a seam so that tests can stop the clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDate today() const;
    virtual QTime now() const;

    static Clock &instance();
    // Installs a clock for tests; nullptr puts the system clock back. Not owned.
    static void setInstance(Clock *clock);
};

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
