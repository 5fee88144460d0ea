// The history of breaks as a file: one CSV line per break, under a header
// line, that a spreadsheet opens as it is. Lines are only ever added whole
// (one write each), and those due more than a year ago are dropped at
// start. The program sees no Qt type here.
//
//   due,kind,outcome,seconds,postponed,held_minutes,held_by
//   2024-01-01T09:00:00+01:00,long,taken,300,0,0,
//   2024-01-01T10:00:00+01:00,long,ended_early,42,2,0,
//   2024-01-01T11:00:00+01:00,long,skipped,0,0,12,fullscreen
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reminder {

inline constexpr std::string_view kHistoryHeader = "due,kind,outcome,seconds,postponed,held_minutes,held_by";

struct BreakRow {
    // Up to its end; closed by the person (Escape) or by the program's
    // exit; skipped; not opened because time away already was the break.
    enum class Outcome { taken, endedEarly, skipped, away };
    std::string due;  // local time with its offset, to the second: 2024-01-01T09:00:00+01:00
    Outcome outcome = Outcome::taken;
    int seconds = 0;      // how long the break was up; for away, how long the person was
    int postponed = 0;    // times it was put off before it came
    int heldMinutes = 0;  // minutes it waited for a presentation or do-not-disturb
    std::string heldBy;   // "fullscreen", "do_not_disturb", or empty
    friend bool operator==(const BreakRow&, const BreakRow&) = default;
};

// The ISO 8601 local time of a moment, with its offset from UTC.
std::string localIsoTime(std::chrono::system_clock::time_point at);
// "2024-01-01": the local date of a moment.
std::string localDate(std::chrono::system_clock::time_point at);

// One line of the file, with its newline; and back (nothing for a line that
// is not a row: the header, a line damaged by hand).
std::string historyLine(const BreakRow& row);
std::optional<BreakRow> parseHistoryLine(std::string_view line);

// The text without the rows due before the date (YYYY-MM-DD); nothing when
// no row goes. Every other line, the header and lines that are no row
// included, is kept as it is.
std::optional<std::string> historyWithout(std::string_view text, std::string_view before);

// One day of the history, counted by the local date each break was due.
struct HistoryDay {
    std::string date;  // YYYY-MM-DD
    int taken = 0, endedEarly = 0, skipped = 0, postponed = 0, held = 0, away = 0;
    // Taken as a break: to its end, or as time away.
    int rested() const { return taken + away; }
    // Not taken: skipped or ended early.
    int missed() const { return skipped + endedEarly; }
};

// The last `days` days up to today (YYYY-MM-DD), oldest first, each there
// even with no break. postponed and held count breaks, not times.
std::vector<HistoryDay> historyDays(std::string_view text, std::string_view today, int days);

// "2024-01-01 taken=3 ended_early=1 skipped=0 postponed=2 held=0 away=1":
// what pauzio --history --script prints for a day, the same in every
// language.
std::string historyDayLine(const HistoryDay& day);
// The same line in the language in use ("2024-01-01 完成 3 次，…"), what
// pauzio --history prints.
std::string historyDayWords(const HistoryDay& day);

// The file at path: its rows added (the header first when the file is new
// or empty), its whole text, and the rows due before a date dropped. An
// empty string is no error; otherwise one line saying what went wrong.
std::string appendHistory(const std::string& path, const BreakRow& row);
std::optional<std::string> readHistory(const std::string& path);
// Whether there is a file at path (one that readHistory cannot read is
// there but unreadable).
bool historyThere(const std::string& path);
std::string trimHistory(const std::string& path, std::string_view before);

// The date a year before a date (the 29th of February goes to the 28th).
std::string yearBefore(std::string_view date);

}  // namespace reminder
