// The wall clock the tests' times of day are read on: 2024-01-01 08:00:00
// UTC at the start of a run (the test sets TZ=UTC), so a time of day the
// program writes names one minute only.
#pragma once

#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "status_line.h"

inline const auto kWallStart = std::chrono::system_clock::time_point(std::chrono::seconds(1704096000));

// The wall clock's time at a time of the test's clock whose start is t0.
inline std::chrono::system_clock::time_point wallAt(std::int64_t at, std::int64_t t0 = 0) {
    return kWallStart + std::chrono::milliseconds(at - t0);
}

// Times of day read in UTC on that wall clock while the test's clock starts
// at 0: for a test with no program run, which ties them itself.
inline void readTimesOnTheWallClockStart() {
    qputenv("TZ", "UTC");
    tzset();
    reminder::setWallClock([](std::int64_t at) { return wallAt(at); });
}
