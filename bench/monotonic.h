#pragma once

#include <time.h>

namespace FirstPaint {

// CLOCK_MONOTONIC in nanoseconds: the parent stamps the launch with it, the child
// the moment its window is on screen, so the difference spans the whole launch
// (loader, Qt's start, the program's own work, the first paint).
inline long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

} // namespace FirstPaint
