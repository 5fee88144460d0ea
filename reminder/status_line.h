// The one line that says what the reminder waits for, in the local wall
// clock's time: what pauzio --status prints, and what a steering option
// that cannot be done names.
#pragma once

#include <chrono>
#include <string>

#include "reminder.h"

namespace reminder {

// "next break at 14:05", "paused until 15:30" or "stopped" (null: no
// reminder yet). The reminder's times are on the monotonic clock whose
// now is given; the wall clock's now turns them into a time of day,
// rounded to the nearest minute.
std::string statusLine(const Reminder* reminder, Millis now, std::chrono::system_clock::time_point wallNow);

// The same at this moment, on the runtime's clock.
std::string statusLine(const Reminder* reminder);

// "14:05": the local time of day at a time of the monotonic clock whose now
// is given, to the nearest minute; the second form at this moment.
std::string timeOfDay(Millis at, Millis now, std::chrono::system_clock::time_point wallNow);
std::string timeOfDay(Millis at);

}  // namespace reminder
