// The status line: monotonic times turned into the local time of day.
#include "status_line.h"

#include <ctime>

namespace reminder {

std::string timeOfDay(Millis at, Millis now, std::chrono::system_clock::time_point wallNow) {
    using namespace std::chrono;
    const auto wall = wallNow + milliseconds(at - now) + seconds(30);
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(wall));
    char text[8] = "";
    if (const std::tm* local = std::localtime(&seconds)) std::strftime(text, sizeof text, "%H:%M", local);
    return text;
}

std::string timeOfDay(Millis at) { return timeOfDay(at, rt::now(), std::chrono::system_clock::now()); }

std::string statusLine(const Reminder* reminder, Millis now, std::chrono::system_clock::time_point wallNow) {
    if (!reminder) return "stopped";
    switch (reminder->state()) {
        case Reminder::State::armed:
            if (const auto next = reminder->nextBreak()) return "next break at " + timeOfDay(*next, now, wallNow);
            break;
        case Reminder::State::paused:
            if (const auto until = reminder->pausedUntil()) return "paused until " + timeOfDay(*until, now, wallNow);
            break;
        case Reminder::State::stopped:
            break;
    }
    return "stopped";
}

std::string statusLine(const Reminder* reminder) {
    return statusLine(reminder, rt::now(), std::chrono::system_clock::now());
}

}  // namespace reminder
