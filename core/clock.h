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
