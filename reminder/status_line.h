// What the reminder waits for, said in one wording for each of its states
// wherever the program says it: the tray menu's first line and the
// settings window in the program's own language, --status and the lines a
// steering option prints in the terminal's. Times of day come through one
// wall clock, which a test can set.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "reminder.h"

namespace reminder {

// The reminder's state as a person reads it, with the time it names (on
// the runtime's clock): the next break on the grid, a postponed one, a
// break that waits for a presentation's or a call's end, a pause and its
// end, or nothing armed.
struct Outlook {
    enum class Kind { stopped, armed, postponed, held, paused };
    enum class Holder { presentation, call };
    Kind kind = Kind::stopped;
    std::optional<Millis> at;
    Holder holder = Holder::presentation;  // of a held break
    // The next short break before that, if short breaks are on.
    std::optional<Millis> shortAt = std::nullopt;
};

// Null: no reminder yet, which is stopped.
Outlook outlookOf(const Reminder* reminder);

// "下次休息 14:05", "推迟到 14:10", "演示结束后开始休息" (a call's:
// "通话结束后开始休息"), "暂停至 14:45", "提醒未开始"; with a short break
// to come first, "下次休息 15:00；短休息 14:20". In the language in use:
// "Next break 14:05", "Postponed to 14:10", "Paused until 14:45", ….
std::string outlookLine(const Outlook& outlook);

// "next break at 14:05", "next break at 14:10 (postponed)", "a break waits
// until the presentation ends" (or "the call"), "paused until 14:45",
// "stopped", in the language in use: the lines a steering option prints.
// A short break to come first is a second clause ("next break at 15:00;
// short break at 14:20"). A script reads statusFields() instead.
std::string statusWords(const Outlook& outlook);

// "14:05": the local time of day at a time of the runtime's clock, to the
// nearest minute, on the wall clock.
std::string timeOfDay(Millis at);

// The wall clock's time at a time of the runtime's clock.
std::chrono::system_clock::time_point wallTime(Millis at);

// The wall clock: its time at a time of the runtime's clock. Null puts the
// system's back (its now, and the distance from the runtime's now). A test
// gives one tied to its own clock, so a time of day never depends on the
// moment the test reads it.
using WallClock = std::function<std::chrono::system_clock::time_point(Millis at)>;
void setWallClock(WallClock wallClock);

}  // namespace reminder
