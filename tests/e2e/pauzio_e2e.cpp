// The unmodified program with a quick hour, for end-to-end tests: every
// interval of an hour becomes PAUZIO_E2E_HOUR_MS milliseconds (default
// 3000), and a notice's timer keeps its lead before it. PAUZIO_E2E_SPEEDUP=N
// instead runs every timer N times faster, the hour and the countdown's
// second alike (a day of use in a short soak).
// With --broken-picture the rest window gets an undecodable picture; every
// other argument is the program's own (--start, --hidden, ...).
// PAUZIO_E2E_AWAY_MS counts that much time away as a break instead of the
// settings' away_minutes; PAUZIO_E2E_HOLD_MINUTE_MS makes each minute of
// hold_limit_minutes that many milliseconds, PAUZIO_E2E_SHORT_MINUTE_MS
// each minute of short_interval_minutes.
#include <cstdlib>
#include <cstring>

#include "instance.h"
#include "launch.h"
#include "runtime.h"
#include "schedule_seams.h"
#include "start_up.h"
#include "test_seams.h"

namespace {
const unsigned char kBrokenPicture[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01};
}

int main(int argc, char** argv) {
    int hour = 3000;
    if (const char* value = std::getenv("PAUZIO_E2E_HOUR_MS")) hour = std::atoi(value);
    if (const char* value = std::getenv("PAUZIO_E2E_SPEEDUP"); value && std::atoi(value) > 0) {
        const int speedup = std::atoi(value);
        rt::testing::rewriteIntervals([speedup](int ms) { return ms / speedup > 0 ? ms / speedup : 1; });
    } else {
        // The hourly timer's interval; what comes a little before the hour
        // (the notice's lead, the break built ahead) keeps its lead before
        // the quick hour, so the quick hour must be longer than it.
        rt::testing::rewriteIntervals([hour](int ms) { return ms == 3'600'000 ? hour : ms; });
    }
    if (const char* value = std::getenv("PAUZIO_E2E_AWAY_MS")) rt::testing::overrideAwayThreshold(std::atoi(value));
    if (const char* value = std::getenv("PAUZIO_E2E_HOLD_MINUTE_MS")) rt::testing::overrideHoldMinute(std::atoi(value));
    if (const char* value = std::getenv("PAUZIO_E2E_SHORT_MINUTE_MS"))
        rt::testing::overrideShortMinute(std::atoi(value));
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--broken-picture") == 0)
            rt::testing::overridePicture(std::span<const unsigned char>(kBrokenPicture));
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    if (const auto code = reminder::handleCommandLine(kept, argv)) return *code;
    if (const auto code = reminder::handOver(reminder::launch())) return *code;
    return rt::runProgram(kept, argv, &app::startUp);
}
