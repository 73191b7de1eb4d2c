/*
 * Clock::instance returns the system clock unless setInstance installed another; passing null
 * restores the system clock.
 */
#include "core/clock.h"

namespace {
Clock systemClock;
Clock *current = &systemClock;
} // namespace

QDate Clock::today() const { return QDate::currentDate(); }
QTime Clock::now() const { return QTime::currentTime(); }

Clock &Clock::instance() { return *current; }

void Clock::setInstance(Clock *clock) { current = clock ? clock : &systemClock; }
